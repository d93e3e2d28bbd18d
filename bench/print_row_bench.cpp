// PrintRow of the device engine at the width of the device (15,120 dots per
// row: 320 mm at 1,200 dpi), for error diffusion, the Bayer screen and the two
// stochastic screens, one and two bits per dot, ink sets 0 (4 planes) and 5
// (8 planes); and the row encoding alone (trim, pack, PackBits).
//
// Anchors, measured in the same run on the same bytes:
// - "x_memcpy": our time over a memcpy of the bytes the step reads (every
//   plane row for PrintRow, one row of dot levels for the encoding);
// - "x_libtiff": our time over libtiff's PackBits encoder (compression 32773
//   through TIFFWriteEncodedStrip into a discarding in-memory TIFF) on the
//   same packed rows the engine sends.
// "sent_dots/s" counts the dots of the row the pass sends (one plane per
// row: the engine halftones only what its passes need).
#include <benchmark/benchmark.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/output_channel.h"
#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/print_core/halftone/halftone.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::int32_t kWidth = 15120;
constexpr int kRows = 64;  // distinct source rows cycled through

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts and drops the device stream.
class DiscardChannel final : public kv::OutputChannel {
 public:
  bool Open(std::int32_t, std::string_view) override { return true; }
  bool StartDoc(std::string_view, std::string_view) override { return true; }
  bool StartPage() override { return true; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override {
    bytes_ += bytes.size();
    return bytes.size();
  }
  bool EndPage() override { return true; }
  bool EndDoc() override { return true; }
  bool Close() override { return true; }
  bool Failed() const override { return false; }
  std::int32_t LastErrorCode() const override { return 0; }
  std::string LastErrorText() const override { return {}; }

 private:
  std::size_t bytes_ = 0;
};

// Device values of plane p in source row r: a ramp across the row (every
// tone from full ink to none) shifted per plane and row, with some texture.
std::uint8_t Tone(int r, int p, std::int32_t x) {
  const int ramp = static_cast<int>(std::int64_t{x} * 256 / kWidth);
  return static_cast<std::uint8_t>((ramp + 37 * p + 5 * r + ((x * 13) & 15)) & 255);
}

std::vector<std::vector<std::uint8_t>> SourcePlanes(int r, int planes) {
  std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(planes));
  for (int p = 0; p < planes; ++p) {
    rows[p].resize(kWidth);
    for (std::int32_t x = 0; x < kWidth; ++x) rows[p][x] = Tone(r, p, x);
  }
  return rows;
}

// An engine prepared for a job the way the job code prepares it.
std::unique_ptr<kv::TPrintEngine_Multi> MakeEngine(std::int32_t method, std::int32_t bits,
                                                   std::int32_t inkSet) {
  auto e = std::make_unique<kv::TPrintEngine_Multi>();
  e->DotStyle = bits == 2 ? 3 : 0;
  e->SetInkSet(inkSet);
  kv::LoadScreens(method, kv::ScreenSearch{});
  e->SetHalftoneMethod(method);
  e->ImageWidth = kWidth;
  e->ImageLength = 1000;
  e->AllocateBuffers(e->PlaneCount, e->BitsPerDot, method == 0, kWidth);
  e->SetupPlanes();
  e->SetScreenAngles(std::array<double, 8>{15, 75, 0, 45, 15, 75, 0, 45});
  e->SetOutputChannel(std::make_unique<DiscardChannel>());
  e->OpenPrinter(-1, "bench", "");
  e->StartDoc();
  e->StartPage();
  return e;
}

// Halftoned dot levels of plane 3 (the first pass's plane) for kRows rows.
std::vector<std::vector<std::uint8_t>> HalftonedRows(std::int32_t bits) {
  auto e = MakeEngine(2, bits, 0);
  std::vector<std::vector<std::uint8_t>> rows;
  for (int r = 0; r < kRows; ++r) {
    const auto src = SourcePlanes(r, e->PlaneCount);
    for (int p = 0; p < e->PlaneCount; ++p) {
      std::memcpy(e->Buffers->PlaneRows[p].data(), src[p].data(), kWidth);
    }
    e->TPrintEngine_Generic::PrintRow(*e->Buffers);
    rows.emplace_back(e->Buffers->PlaneRows[3].begin(), e->Buffers->PlaneRows[3].end());
  }
  return rows;
}

std::vector<std::vector<std::uint8_t>> PackedRows(std::int32_t bits) {
  auto rows = HalftonedRows(bits);
  for (auto &row : rows) row.resize(kv::device::PackRow(row.data(), kWidth, bits));
  return rows;
}

// Seconds per memcpy of n bytes (best of several rounds).
double MemcpySeconds(std::size_t n) {
  std::vector<std::uint8_t> a(n, 1), b(n);
  double best = 1e9;
  constexpr int kReps = 2000;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < kReps; ++i) {
      a[static_cast<std::size_t>(i) % n] = static_cast<std::uint8_t>(i);
      std::memcpy(b.data(), a.data(), n);
      benchmark::DoNotOptimize(b.data());
      benchmark::ClobberMemory();
    }
    best = std::min(best, Seconds(start) / kReps);
  }
  return best;
}

// A TIFF that encodes and discards: libtiff compresses each strip and hands
// the result to the write procedure below.
struct NullFile {
  toff_t offset = 0;
  toff_t size = 0;
};
tmsize_t NullRead(thandle_t, void *, tmsize_t) {
  return 0;
}
tmsize_t NullWrite(thandle_t h, void *, tmsize_t n) {
  auto *f = static_cast<NullFile *>(h);
  f->offset += static_cast<toff_t>(n);
  f->size = std::max(f->size, f->offset);
  return n;
}
toff_t NullSeek(thandle_t h, toff_t off, int whence) {
  auto *f = static_cast<NullFile *>(h);
  if (whence == SEEK_SET) f->offset = off;
  if (whence == SEEK_CUR) f->offset += off;
  if (whence == SEEK_END) f->offset = f->size + off;
  return f->offset;
}
int NullClose(thandle_t) {
  return 0;
}
toff_t NullSize(thandle_t h) {
  return static_cast<NullFile *>(h)->size;
}
int NullMap(thandle_t, void **, toff_t *) {
  return 0;
}
void NullUnmap(thandle_t, void *, toff_t) {}

// Seconds per row for libtiff's PackBits on the packed rows (best of rounds).
double LibtiffSeconds(std::vector<std::vector<std::uint8_t>> packed, std::int32_t bits) {
  NullFile file;
  TIFFSetErrorHandler(nullptr);
  TIFFSetWarningHandler(nullptr);
  TIFF *tif = TIFFClientOpen("bench", "w", &file, NullRead, NullWrite, NullSeek, NullClose,
                             NullSize, NullMap, NullUnmap);
  if (tif == nullptr) return 0;
  const std::size_t bytes = packed.front().size();
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(bytes * 8 / bits));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1u);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, static_cast<std::uint16_t>(bits));
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, static_cast<std::uint16_t>(1));
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1u);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  double best = 1e9;
  constexpr int kReps = 1000;
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (int i = 0; i < kReps; ++i) {
      // With the native fill order libtiff leaves the row as it is.
      auto &src = packed[static_cast<std::size_t>(i) % packed.size()];
      TIFFWriteEncodedStrip(tif, 0, src.data(), static_cast<tmsize_t>(bytes));
    }
    best = std::min(best, Seconds(start) / kReps);
  }
  TIFFClose(tif);
  return best;
}

// The packed rows have their trimmed lengths; libtiff encodes rows of one
// fixed length, so pad them to the full width (as the untrimmed rows).
std::vector<std::vector<std::uint8_t>> FullLengthPacked(std::int32_t bits) {
  auto rows = PackedRows(bits);
  const std::size_t full = bits == 2 ? (kWidth + 3) / 4 : (kWidth + 7) / 8;
  for (auto &row : rows) row.resize(full, 0);
  return rows;
}

double LibtiffRowSeconds(std::int32_t bits) {
  static const std::array<double, 3> seconds = [] {
    std::array<double, 3> s{};
    s[1] = LibtiffSeconds(FullLengthPacked(1), 1);
    s[2] = LibtiffSeconds(FullLengthPacked(2), 2);
    return s;
  }();
  return seconds[bits];
}

void BM_PrintRow(benchmark::State &state) {
  const auto method = static_cast<std::int32_t>(state.range(0));
  const auto bits = static_cast<std::int32_t>(state.range(1));
  const auto inkSet = static_cast<std::int32_t>(state.range(2));
  auto e = MakeEngine(method, bits, inkSet);
  const int planes = e->PlaneCount;
  std::vector<std::vector<std::vector<std::uint8_t>>> sources;
  for (int r = 0; r < kRows; ++r) sources.push_back(SourcePlanes(r, planes));
  double total = 0;
  int r = 0;
  for (auto _ : state) {
    // The job refills the planes before every row; that copy is not timed.
    for (int p = 0; p < planes; ++p) {
      std::memcpy(e->Buffers->PlaneRows[p].data(), sources[r][p].data(), kWidth);
    }
    e->Buffers->Direction = -e->Buffers->Direction;
    const auto start = Clock::now();
    e->PrintRow(*e->Buffers);
    const double s = Seconds(start);
    state.SetIterationTime(s);
    total += s;
    r = (r + 1) % kRows;
  }
  const double perRow = total / static_cast<double>(state.iterations());
  state.counters["sent_dots/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kWidth, benchmark::Counter::kIsRate);
  state.counters["x_memcpy"] = perRow / MemcpySeconds(static_cast<std::size_t>(kWidth) * planes);
  state.counters["x_libtiff"] = perRow / LibtiffRowSeconds(bits);
  state.SetLabel(std::string(method == 0   ? "diffusion"
                             : method == 1 ? "bayer"
                             : method == 2 ? "dispersed stochastic"
                                           : "clustered stochastic") +
                 ", " + std::to_string(bits) + " bit, ink set " + std::to_string(inkSet));
}
BENCHMARK(BM_PrintRow)
    ->ArgNames({"method", "bits", "inkset"})
    ->ArgsProduct({{0, 1, 2, 4}, {1, 2}, {0, 5}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Trim, pack and PackBits of one halftoned row, as PrintRow does for the
// plane it sends.
void BM_RowEncoding(benchmark::State &state) {
  const auto bits = static_cast<std::int32_t>(state.range(0));
  const auto rows = HalftonedRows(bits);
  std::vector<std::uint8_t> work(kWidth + 8);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(kv::OutBufferSize(kWidth, bits)));
  double total = 0;
  std::size_t bytes = 0;
  int r = 0;
  for (auto _ : state) {
    std::memcpy(work.data(), rows[r].data(), work.size());
    const auto start = Clock::now();
    const std::size_t packed = kv::device::PackRow(work.data(), kWidth, bits);
    const std::size_t n = kv::device::PackBitsEncode({work.data(), packed}, out);
    benchmark::DoNotOptimize(out.data());
    const double s = Seconds(start);
    state.SetIterationTime(s);
    total += s;
    bytes += n;
    r = (r + 1) % kRows;
  }
  const double perRow = total / static_cast<double>(state.iterations());
  state.counters["dots/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kWidth,
                                                benchmark::Counter::kIsRate);
  state.counters["bytes/row"] =
      static_cast<double>(bytes) / static_cast<double>(state.iterations());
  state.counters["x_memcpy"] = perRow / MemcpySeconds(kWidth);
  state.counters["x_libtiff"] = perRow / LibtiffRowSeconds(bits);
}
BENCHMARK(BM_RowEncoding)
    ->ArgName("bits")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// PackBits alone on the full-length packed rows: the same input libtiff's
// encoder gets.
void BM_PackBitsOnly(benchmark::State &state) {
  const auto bits = static_cast<std::int32_t>(state.range(0));
  const auto rows = FullLengthPacked(bits);
  std::vector<std::uint8_t> out(kv::device::PackBitsBound(rows.front().size()));
  double total = 0;
  int r = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(kv::device::PackBitsEncode(rows[r], out));
    const double s = Seconds(start);
    state.SetIterationTime(s);
    total += s;
    r = (r + 1) % kRows;
  }
  const double perRow = total / static_cast<double>(state.iterations());
  state.counters["x_libtiff"] = perRow / LibtiffRowSeconds(bits);
}
BENCHMARK(BM_PackBitsOnly)
    ->ArgName("bits")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

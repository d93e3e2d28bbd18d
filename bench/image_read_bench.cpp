// kvhost's image readers, row by row as a print job reads them (once per
// ribbon pass), against reading the same file's bytes with fread in the
// same run (x_fread: our time over that). 7,560 x 2,000 pixels: binary PPM
// with one and two bytes per sample (the per-sample scaling), an
// uncompressed TIFF, and a PNG (zlib's default level; its inflate is most of
// the time).
#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/kvhost/image_source.h"

namespace {

namespace fs = std::filesystem;
// Every writer and the Mpixels/s figure use this size: 7,560 x 2,000 is 15.12 million pixels per
// read.
constexpr std::uint32_t kWidth = 7560, kHeight = 2000;

// The sum of a ramp, row and channel offsets and a 4-bit texture wraps at 256. For x = 100, y =
// 20, c = 2 it is 3 + 140 + 170 + 0 = 313, stored as 57.
std::uint8_t Sample(std::uint32_t x, std::uint32_t y, int c) {
  return static_cast<std::uint8_t>((x * 255 / kWidth + y * 7 + c * 85 + ((x * 31 + y * 17) & 15)) &
                                   255);
}

// An unset or empty TMPDIR falls back to /tmp.
fs::path Folder() {
  const char *tmp = std::getenv("TMPDIR");
  fs::path dir = fs::path(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") / "kv-bench-images";
  fs::create_directories(dir);
  return dir;
}

// Takes 1 or 2 bytes per sample and returns the path, or an empty string when the file can't be
// created, which ReadImage turns into a skipped benchmark.
std::string WritePpm(int bytes) {
  const fs::path path = Folder() / ("rows-" + std::to_string(bytes) + ".ppm");
  // A file from an earlier run is reused by name alone, so delete the folder after changing Sample
  // or the image size.
  if (fs::exists(path)) return path.string();
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return {};
  // In a binary PPM a maximum above 255 is what makes each sample two bytes wide.
  std::fprintf(f, "P6\n%u %u\n%d\n", kWidth, kHeight, bytes == 2 ? 65535 : 255);
  std::vector<std::uint8_t> row(kWidth * 3 * bytes);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::uint8_t v = Sample(x, y, c);
        if (bytes == 2) {
          // PPM stores the high byte first. At x = 300, c = 1 the pair starts at (900 + 1) * 2 =
          // 1802, and its low byte is 300 mod 256 = 44.
          row[(x * 3 + c) * 2] = v;
          row[(x * 3 + c) * 2 + 1] = static_cast<std::uint8_t>(x);
        } else {
          row[x * 3 + c] = v;
        }
      }
    std::fwrite(row.data(), 1, row.size(), f);
  }
  std::fclose(f);
  return path.string();
}

std::string WriteTiff() {
  const fs::path path = Folder() / "rows.tif";
  if (fs::exists(path)) return path.string();
  TIFF *t = TIFFOpen(path.c_str(), "w");
  if (t == nullptr) return {};
  // The tags must be set before the first scanline, which fixes the layout.
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, kHeight);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // 2,000 rows make 125 strips.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
  std::vector<std::uint8_t> row(kWidth * 3);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = Sample(x, y, c);
    TIFFWriteScanline(t, row.data(), y, 0);
  }
  // Closing flushes the last strip and writes the directory, without which the file can't be read.
  TIFFClose(t);
  return path.string();
}

std::string WritePng() {
  const fs::path path = Folder() / "rows.png";
  if (fs::exists(path)) return path.string();
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return {};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here, so this must come before the calls that write.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return {};
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<std::uint8_t> row(kWidth * 3);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x)
      for (int c = 0; c < 3; ++c) row[x * 3 + c] = Sample(x, y, c);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return path.string();
}

double FreadSeconds(const std::string &path) {
  std::vector<char> block(1 << 20);
  const auto start = std::chrono::steady_clock::now();
  std::FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return 0;
  // A short read ends the loop: the 8-bit PPM takes 43 full blocks of 1 MiB and a partial one.
  while (std::fread(block.data(), 1, block.size(), f) == block.size()) {
  }
  std::fclose(f);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReadImage(benchmark::State &state, const std::string &path) {
  if (path.empty()) {
    state.SkipWithError("the test image could not be written");
    return;
  }
  std::vector<std::uint8_t> p0(kWidth), p1(kWidth), p2(kWidth), p3(kWidth);
  double ours = 0, anchor = 0;
  for (auto _ : state) {
    // Runs before the clock below starts, so the anchor stays out of the reported time.
    anchor += FreadSeconds(path);
    const auto start = std::chrono::steady_clock::now();
    auto image = kvhost::OpenImage(path);
    // ReadRow gets no row number; successive calls walk down the image, overwriting the same four
    // buffers.
    for (std::uint32_t y = 0; y < image->height(); ++y) image->ReadRow(p0, p1, p2, p3);
    benchmark::DoNotOptimize(p0.data());
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Counts only because the registrations below ask for UseManualTime.
    state.SetIterationTime(s);
    ours += s;
  }
  state.counters["Mpixels/s"] =
      static_cast<double>(state.iterations()) * kWidth * kHeight / ours / 1e6;
  // Both sums cover the same iterations, so their count cancels out: 90 ms against 30 ms gives 3.
  state.counters["x_fread"] = ours / anchor;
}

// The file is written before the timed loop, so generating it costs nothing in the result.
void BM_ReadPpm8(benchmark::State &state) {
  ReadImage(state, WritePpm(1));
}
void BM_ReadPpm16(benchmark::State &state) {
  ReadImage(state, WritePpm(2));
}
void BM_ReadTiff(benchmark::State &state) {
  ReadImage(state, WriteTiff());
}
void BM_ReadPng(benchmark::State &state) {
  ReadImage(state, WritePng());
}
BENCHMARK(BM_ReadPpm8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPpm16)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTiff)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPng)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

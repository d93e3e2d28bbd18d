// Halftoning per core against its anchors, measured in the same run on the
// same rows (15,120 dots: 320 mm at 1,200 dpi).
//
// Anchor: a plain textbook Floyd-Steinberg (weights 7, 3, 5, 1 of 16, one
// int error row, serpentine, threshold at 128) that packs its dots eight to
// a byte as it goes, in the style of Ghostscript's Floyd-Steinberg printer
// drivers. Ghostscript's own loop is not available as a library, so this
// stands in for it; it is written here, in the bench, for the comparison
// only.
//
// - BM_DiffusionPacked/K: the engine's diffusion of K plane rows in one
//   loop (a pass that still carries K planes), then the packing of the one
//   row the pass sends. "sent_dots/s" counts the sent row only;
//   "plane_dots/s" every diffused dot. x_anchor_sent = our sent-dot rate
//   over the anchor's (target >= 2), x_anchor_plane the same per diffused
//   dot.
// - BM_ScreenPacked: one screened row and its packing, the work a screened
//   pass does per row; x_target_1G = dot rate over 10^9 (target >= 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/halftone/diffuse_planes.h"
#include "Drivers/print_core/halftone/halftone.h"
#include "Drivers/print_core/halftone/screen_row_fast.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kDots = 15120;
constexpr int kRows = 16;

// Rows that change from dot to dot like a photograph.
std::vector<std::vector<std::uint8_t>> SourceRows(int plane) {
  std::vector<std::vector<std::uint8_t>> rows(kRows, std::vector<std::uint8_t>(kDots + 8));
  kv::RandomGenerator g{static_cast<std::uint32_t>(plane * 7919 + 1)};
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kDots; ++x)
      rows[y][x] =
          static_cast<std::uint8_t>((x * 255 / kDots + 40 * plane + 3 * y + g.Next(32)) & 255);
  return rows;
}

// The textbook form: one error row of int, the error of the dot before in a
// local, dots packed into `out` as they are decided.
void TextbookFloydSteinbergPacked(const std::uint8_t *in, std::int32_t *err, std::uint8_t *out,
                                  int width, bool reverse) {
  int right = 0;  // error carried to the next dot (sixteenths)
  std::memset(out, 0, static_cast<std::size_t>(width + 7) / 8);
  for (int i = 0; i < width; ++i) {
    const int x = reverse ? width - 1 - i : i;
    const int e = x + 1;  // err has a slot on either side
    const int value = in[x] + (right + err[e] + 8) / 16;
    const bool dot = value < 128;
    const int q = value - (dot ? 0 : 255);
    if (dot) out[x >> 3] = static_cast<std::uint8_t>(out[x >> 3] | (0x80 >> (x & 7)));
    const int step = reverse ? -1 : 1;
    err[e - step] += 3 * q;
    err[e] = 5 * q;
    err[e + step] += q;
    right = 7 * q;
  }
}

double AnchorSecondsPerRow() {
  static const double seconds = [] {
    const auto rows = SourceRows(0);
    std::vector<std::int32_t> err(kDots + 2, 0);
    std::vector<std::uint8_t> out(kDots / 8 + 1);
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
      const auto start = Clock::now();
      for (int y = 0; y < 200; ++y) {
        TextbookFloydSteinbergPacked(rows[y % kRows].data(), err.data(), out.data(), kDots,
                                     (y & 1) != 0);
        benchmark::DoNotOptimize(out.data());
      }
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / 200);
    }
    return best;
  }();
  return seconds;
}

void BM_TextbookFloydSteinbergPackedAnchor(benchmark::State &state) {
  const auto rows = SourceRows(0);
  std::vector<std::int32_t> err(kDots + 2, 0);
  std::vector<std::uint8_t> out(kDots / 8 + 1);
  int y = 0;
  for (auto _ : state) {
    TextbookFloydSteinbergPacked(rows[y % kRows].data(), err.data(), out.data(), kDots,
                                 (y & 1) != 0);
    benchmark::DoNotOptimize(out.data());
    ++y;
  }
  state.counters["sent_dots/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kDots, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TextbookFloydSteinbergPackedAnchor);

void BM_DiffusionPacked(benchmark::State &state) {
  const int planes = static_cast<int>(state.range(0));
  auto &h = kv::Halftone();
  kv::SetNoise(5);
  kv::BuildLevelTables(false, 1, 2);
  kv::SelectLevelTables(kv::LevelPair::Plain);
  std::vector<std::vector<std::vector<std::uint8_t>>> sources;
  for (int p = 0; p < planes; ++p) sources.push_back(SourceRows(p));
  std::vector<std::vector<std::uint8_t>> work(planes, std::vector<std::uint8_t>(kDots + 8));
  std::vector<std::vector<std::int32_t>> errors(planes, std::vector<std::int32_t>(kDots + 8, 0));
  const double anchor = AnchorSecondsPerRow();
  std::array<kv::DiffusionInput, kv::kInterleavedRows> in{};
  int y = 0;
  int direction = 1;
  double total = 0;
  for (auto _ : state) {
    for (int p = 0; p < planes; ++p)
      std::memcpy(work[p].data(), sources[p][y % kRows].data(), kDots);
    direction = -direction;
    const auto start = Clock::now();
    for (int p = 0; p < planes; ++p) {
      in[p].levels = &h.PlainLevels;
      in[p].noise = h.NoiseTable.data();
      in[p].noiseStart = static_cast<std::uint8_t>(h.Rng.Next(256));
      in[p].source = work[p].data();
      in[p].destination = work[p].data();
      in[p].errorRow = errors[p].data();
    }
    kv::DiffusePlanes({in.data(), static_cast<std::size_t>(planes)}, kDots, direction);
    benchmark::DoNotOptimize(kv::device::PackRow(work[0].data(), kDots, 1));
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    total += s;
    ++y;
  }
  const double perRow = total / static_cast<double>(state.iterations());
  state.counters["sent_dots/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kDots, benchmark::Counter::kIsRate);
  state.counters["plane_dots/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kDots * planes, benchmark::Counter::kIsRate);
  state.counters["x_anchor_sent"] = anchor / perRow;
  state.counters["x_anchor_plane"] = anchor * planes / perRow;
}
BENCHMARK(BM_DiffusionPacked)->ArgName("planes")->DenseRange(1, 4)->UseManualTime();

// Args: method (1 Bayer, 2 dispersed, 3 clustered dot), angle in degrees.
void BM_ScreenPacked(benchmark::State &state) {
  auto &h = kv::Halftone();
  kv::SetNoise(5);
  kv::LoadScreens(static_cast<int>(state.range(0)), kv::ScreenSearch{});
  kv::BuildLevelTables(true, 1, 2);
  kv::SelectLevelTables(kv::LevelPair::Plain);
  const kv::ScreenStep step = kv::ScreenStepsForAngle(static_cast<double>(state.range(1)));
  const auto sources = SourceRows(1);
  std::vector<std::uint8_t> row(kDots + 8);
  std::int32_t phaseA = 0, phaseB = 0;
  int y = 0;
  double total = 0;
  for (auto _ : state) {
    std::memcpy(row.data(), sources[y % kRows].data(), kDots);
    const auto start = Clock::now();
    phaseA += step.SineStep;
    phaseB += step.CosineStep;
    kv::SetScreenPhases(phaseA, phaseB);
    // The form the engine uses for the row a pass sends.
    kv::ScreenRowFast(kv::StartScreenRow(h, kDots, step.SineStep), row.data(), row.data(), kDots,
                      step.SineStep, step.CosineStep);
    benchmark::DoNotOptimize(kv::device::PackRow(row.data(), kDots, 1));
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    total += s;
    ++y;
  }
  const double rate = static_cast<double>(state.iterations()) * kDots / total;
  state.counters["sent_dots/s"] = rate;
  state.counters["x_target_1G"] = rate / 1e9;
}
BENCHMARK(BM_ScreenPacked)
    ->ArgNames({"method", "angle"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({2, 15})
    ->Args({3, 45})
    ->UseManualTime();

}  // namespace

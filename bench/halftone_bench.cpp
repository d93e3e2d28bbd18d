// Row halftoning at the engine's row width: 15,120 dots (320 mm at 1,200
// dpi) per plane row. The anchor is a memcpy of the same row; compare the
// "dots" rates (or the times) against BM_RowCopyAnchor.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Drivers/print_core/halftone/halftone.h"

namespace {

constexpr int kDots = 15120;

// A row that changes from dot to dot like a photograph: a gradient with a
// ripple, so the level and threshold decisions are not predictable.
std::vector<std::uint8_t> SourceRow() {
  std::vector<std::uint8_t> row(kDots);
  kv::RandomGenerator g;
  for (int x = 0; x < kDots; ++x) {
    row[x] = static_cast<std::uint8_t>((x * 255 / kDots + g.Next(32)) % 256);
  }
  return row;
}

void Report(benchmark::State &state) {
  state.counters["dots"] = benchmark::Counter(static_cast<double>(state.iterations()) * kDots,
                                              benchmark::Counter::kIsRate);
}

void BM_RowCopyAnchor(benchmark::State &state) {
  const auto source = SourceRow();
  std::vector<std::uint8_t> row(kDots + 8);
  for (auto _ : state) {
    std::memcpy(row.data(), source.data(), kDots);
    benchmark::DoNotOptimize(row.data());
    benchmark::ClobberMemory();
  }
  Report(state);
}
BENCHMARK(BM_RowCopyAnchor);

// Arg: levels per dot (1 = one bit, 3 = two bits).
void BM_DiffuseRow(benchmark::State &state) {
  auto &h = kv::Halftone();
  kv::SetNoise(5);
  kv::BuildLevelTables(false, static_cast<int>(state.range(0)), 2 * state.range(0));
  kv::SelectLevelTables(kv::LevelPair::Plain);
  const auto source = SourceRow();
  std::vector<std::uint8_t> row(kDots + 8);
  std::vector<std::int32_t> error(kDots + 8, 0);
  int direction = 1;
  for (auto _ : state) {
    std::memcpy(row.data(), source.data(), kDots);
    direction = -direction;
    kv::DiffuseRow(h, row.data(), row.data(), error.data(), kDots, direction);
    benchmark::DoNotOptimize(row.data());
  }
  Report(state);
}
BENCHMARK(BM_DiffuseRow)->Arg(1)->Arg(3);

// Args: method (1 Bayer, 2 dispersed, 3 clustered dot, 4 clustered
// stochastic through the missing-file fallback), screen angle in degrees,
// levels per dot.
void BM_ScreenRow(benchmark::State &state) {
  auto &h = kv::Halftone();
  kv::SetNoise(5);
  kv::LoadScreens(static_cast<int>(state.range(0)), kv::ScreenSearch{});
  kv::BuildLevelTables(true, static_cast<int>(state.range(2)), 2 * state.range(2));
  kv::SelectLevelTables(kv::LevelPair::Plain);
  const kv::ScreenStep step = kv::ScreenStepsForAngle(static_cast<double>(state.range(1)));
  const auto source = SourceRow();
  std::vector<std::uint8_t> row(kDots + 8);
  std::int32_t phaseA = 0;
  std::int32_t phaseB = 0;
  for (auto _ : state) {
    std::memcpy(row.data(), source.data(), kDots);
    phaseA += step.SineStep;
    phaseB += step.CosineStep;
    kv::SetScreenPhases(phaseA, phaseB);
    kv::ScreenRow(h, row.data(), row.data(), kDots, step.SineStep, step.CosineStep);
    benchmark::DoNotOptimize(row.data());
  }
  Report(state);
}
BENCHMARK(BM_ScreenRow)
    ->ArgNames({"method", "angle", "levels"})
    ->Args({1, 0, 1})
    ->Args({1, 45, 1})
    ->Args({2, 0, 1})
    ->Args({2, 15, 1})
    ->Args({3, 45, 3})
    ->Args({4, 75, 1});

}  // namespace

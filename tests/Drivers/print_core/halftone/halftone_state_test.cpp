#include "Drivers/print_core/halftone/halftone_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Drivers/print_core/halftone/bayer.h"
#include "Drivers/print_core/halftone/diffuse_row.h"
#include "Drivers/print_core/halftone/halftone_method.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/screen_row.h"
#include "Drivers/print_core/halftone/screens.h"

namespace {

TEST(HalftoneState, LibraryLoadState) {
  kv::HalftoneState s;
  // SetNoise(2) drew the first 256 numbers.
  EXPECT_EQ(s.Rng.Seed, 1962516224u);
  EXPECT_EQ(s.NoiseLevel, 2);
  EXPECT_TRUE(std::all_of(s.NoiseTable.begin(), s.NoiseTable.end(),
                          [](int v) { return v >= -2 && v <= 2; }));
  kv::ThresholdMatrix bayer{};
  kv::WriteBayerMatrix(bayer);
  EXPECT_EQ(s.CurrentMatrix, s.MatrixBlock.data());
  EXPECT_EQ(s.MatrixWidth, 16);
  EXPECT_EQ(s.MatrixBlock[1], bayer[1]);
  EXPECT_EQ(s.PhaseX, 0);
  EXPECT_EQ(s.PhaseY, 0);
  EXPECT_FALSE(s.MultiScreens[0].Block);
  // The plain pair ends in the one-level screen form, the split pair is zero.
  kv::LevelTables screen1;
  kv::ScreenLevels(screen1, 1);
  EXPECT_EQ(s.PlainLevels.LevelDots, screen1.LevelDots);
  EXPECT_EQ(s.PlainLevels.LevelValue, screen1.LevelValue);
  EXPECT_TRUE(std::all_of(s.SplitLevels.LevelDots.begin(), s.SplitLevels.LevelDots.end(),
                          [](int v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(s.SplitLevels.LevelValue.begin(), s.SplitLevels.LevelValue.end(),
                          [](int v) { return v == 0; }));
  EXPECT_EQ(s.ActivePair, kv::LevelPair::Plain);
}

TEST(HalftoneMethod, RoutineAndLevelTablesPerMethod) {
  EXPECT_EQ(kv::NormalizeDitherMethod(0), 0);
  EXPECT_EQ(kv::NormalizeDitherMethod(5), 5);
  EXPECT_EQ(kv::NormalizeDitherMethod(6), 2);
  EXPECT_EQ(kv::NormalizeDitherMethod(-3), 2);

  kv::LevelTables diff3, diff6, screen1, screen2;
  kv::DiffusionLevels(diff3, 3);
  kv::DiffusionLevels(diff6, 6);
  kv::ScreenLevels(screen1, 1);
  kv::ScreenLevels(screen2, 2);
  auto &g = kv::Halftone();
  EXPECT_EQ(kv::SetHalftoneMethod(0, 3), static_cast<kv::HalftoneRoutine>(&kv::DiffuseRow));
  EXPECT_EQ(g.PlainLevels.LevelDots, diff3.LevelDots);
  EXPECT_EQ(g.SplitLevels.LevelValue, diff6.LevelValue);
  for (int method : {1, 2, 3, 4, 5, 9}) {
    EXPECT_EQ(kv::SetHalftoneMethod(method, 1), static_cast<kv::HalftoneRoutine>(&kv::ScreenRow));
    EXPECT_EQ(g.PlainLevels.LevelValue, screen1.LevelValue);
    EXPECT_EQ(g.SplitLevels.LevelDots, screen2.LevelDots);
  }
}

TEST(HalftoneMethod, RoutinesWorkOnTheLibraryState) {
  // The engine calls through the routine pointer; the row must see the
  // phases it published and leave the row start in the library's state.
  auto &g = kv::Halftone();
  kv::ResetScreens();
  kv::SelectLevelTables(kv::LevelPair::Plain);
  const kv::HalftoneRoutine screen = kv::SetHalftoneMethod(kv::kBayerScreen, 1);
  kv::SetScreenPhases(3 << 16, 7 << 16);
  std::uint8_t row[10];
  std::fill(std::begin(row), std::end(row), 128);
  screen(row, row, nullptr, 10, 1 << 16, 0, 1);
  EXPECT_EQ(g.PhaseX, 3 << 16);
  EXPECT_EQ(g.PhaseY, 17 << 16);

  const kv::HalftoneRoutine diffuse = kv::SetHalftoneMethod(kv::kErrorDiffusion, 1);
  std::int32_t error[18] = {};
  std::fill(std::begin(row), std::end(row), 0);
  diffuse(row, row, error, 10, 0, 0, 1);
  EXPECT_TRUE(std::all_of(std::begin(row), std::end(row), [](int v) { return v == 1; }));
}

}  // namespace

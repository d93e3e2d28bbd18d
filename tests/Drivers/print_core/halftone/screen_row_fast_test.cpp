#include "Drivers/print_core/halftone/screen_row_fast.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/level_tables.h"
#include "Drivers/print_core/halftone/noise.h"

namespace {

// Every vector form this processor can run, narrowest first.
std::vector<kv::ScreenVectors> Forms() {
  std::vector<kv::ScreenVectors> forms;
  for (auto f : {kv::ScreenVectors::Avx2, kv::ScreenVectors::Vbmi})
    if (f <= kv::WidestScreenVectors()) forms.push_back(f);
  return forms;
}

class ScreenRowFastForms : public testing::TestWithParam<kv::ScreenVectors> {};

INSTANTIATE_TEST_SUITE_P(Processor, ScreenRowFastForms, testing::ValuesIn(Forms()),
                         [](const testing::TestParamInfo<kv::ScreenVectors> &i) {
                           return std::string(i.param == kv::ScreenVectors::Avx2 ? "Avx2" : "Vbmi");
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScreenRowFastForms);

// Each vector form against the plain ScreenRow on random rows: every matrix
// side from 1 to 256 (and 255 wide, the masked lookup), phases anywhere
// including just before they wrap, steps of every angle, the noise up to its
// largest amount, level counts that leave some fractions above the limits,
// and widths that end inside a group of eight, sixteen or 32.
TEST_P(ScreenRowFastForms, GivesThePlainScreensDots) {
  std::mt19937 g(5);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  std::vector<std::uint8_t> matrix(kv::kMatrixBytes);
  for (auto &m : matrix) m = static_cast<std::uint8_t>(g());
  for (int round = 0; round < 600; ++round) {
    kv::HalftoneState s;
    kv::SetNoise(s, pick(0, 3) == 0 ? 256 : pick(0, 30));
    const int levels = pick(1, 4);
    kv::BuildLevelTables(s, true, levels, 2 * levels);
    kv::ScreenInput in;
    in.levels = pick(0, 1) == 0 ? &s.PlainLevels : &s.SplitLevels;
    in.noise = s.NoiseTable.data();
    in.noiseStart = static_cast<std::uint8_t>(g());
    in.matrix = matrix.data();
    in.matrixWidth = round < 256 ? round + 1 : (pick(0, 4) == 0 ? 255 : pick(1, 256));
    in.matrixHeight = pick(1, 256);
    in.phaseX = pick(0, 1) == 0 ? static_cast<std::uint32_t>(g()) : 0xFFFFFFFFu - pick(0, 99999);
    in.phaseY = pick(0, 1) == 0 ? static_cast<std::uint32_t>(g()) : pick(0, 99999);
    const std::int32_t cosine = pick(0, 65536), sine = pick(0, 65536);
    const std::int32_t width = pick(0, 3) == 0 ? pick(1, 40) : pick(1, 300);
    std::vector<std::uint8_t> source(static_cast<std::size_t>(width) + 8);
    for (auto &v : source) v = static_cast<std::uint8_t>(pick(0, 3) == 0 ? 250 + pick(0, 5) : g());
    std::vector<std::uint8_t> plain(source.size(), 7), fast(source.size(), 7);
    kv::ScreenRow(in, source.data(), plain.data(), width, sine, cosine);
    kv::ScreenRowFast(in, source.data(), fast.data(), width, sine, cosine, GetParam());
    ASSERT_EQ(fast, plain) << "round " << round << ": matrix " << in.matrixWidth << " x "
                           << in.matrixHeight << ", width " << width << ", steps " << cosine << ", "
                           << sine;
  }
}

}  // namespace

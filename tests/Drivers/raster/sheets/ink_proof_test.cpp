// The clipboard picture of a sheet: paper stays white, an ink shows in its
// own colour, overprints darken, and spot codes (which name no inks) grey.
#include "Drivers/raster/sheets/ink_proof.h"

#include <gtest/gtest.h>

#include "support/fresh_colour_engine.h"

namespace kv::raster {
namespace {

TEST(InkProof, InksMultiplyOverWhitePaper) {
  // The inks go through the start-up black generation and curves.
  const kvtest::FreshColourEngine engine;
  struct Case {
    InkPixel pixel;
    std::array<std::uint8_t, 3> rgb;
  };
  const Case cases[] = {
      {kBlankPixel, {255, 255, 255}},
      {kFullBlack, kNominalInkColours[3]},
      {{128, 0, 0, kInkCodeBlack}, {140, 140, 140}},  // half black: halfway to 25
      {{0, 0, 0, 127}, {128, 128, 128}},              // spot code
      {{0, 0, 0, 255}, {128, 128, 128}},
  };
  InkBitmap sheet(static_cast<int>(std::size(cases)), 1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    sheet.Set(static_cast<int>(i), 0, cases[i].pixel);
  const ProofPicture p = InkProof(sheet);
  ASSERT_EQ(p.width, static_cast<int>(std::size(cases)));
  ASSERT_EQ(p.height, 1);
  for (std::size_t i = 0; i < std::size(cases); ++i)
    for (std::size_t c = 0; c < 3; ++c)
      EXPECT_NEAR(p.rgb[i * 3 + c], cases[i].rgb[c], 1) << "pixel " << i << " channel " << c;
}

TEST(InkProof, AnEmptySheetGivesAnEmptyPicture) {
  EXPECT_TRUE(InkProof(InkBitmap()).rgb.empty());
}

}  // namespace
}  // namespace kv::raster

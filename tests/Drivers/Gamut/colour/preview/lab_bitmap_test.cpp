/*
 * Covers turning colours into three-byte Lab pixels, first the byte encoding alone, then whole
 * pictures made from RGB and from the preview palette. A Lab value depends on a white point held
 * in the shared engine, and the two kinds of picture use different whites. The tests therefore
 * rebuild the expected bytes under the same white, and the preview test also checks that drawing
 * leaves the engine's whites as they were.
 */
#include "Drivers/Gamut/colour/preview/lab_bitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;
using previewtest::EngineState;

TEST(LabEncode, ScalesOffsetsRoundsAndClamps) {
  struct Case {
    Lab lab;
    int l, a, b;
  } cases[] = {
      {{100, 0, 0}, 255, 128, 128},       {{0, -128, 127}, 0, 0, 255},
      {{60, 10.5, -10.5}, 153, 138, 118},  // halves to even
      {{120, -300, 300}, 255, 0, 255},    {{-5, 0.5, 1.5}, 0, 128, 130},
      {{NAN, 0, 0}, 0, 128, 128},
  };
  for (const Case &c : cases) {
    const auto e = LabEncode(c.lab);
    // L is scaled by 2.55 (60 gives 153), while a and b are shifted by 128, so -10.5 becomes 117.5
    // and rounds to 118. Not-a-number in L encodes as 0.
    EXPECT_EQ(e[0], c.l) << c.lab.L;
    EXPECT_EQ(e[1], c.a) << c.lab.a;
    EXPECT_EQ(e[2], c.b) << c.lab.b;
  }
  const std::uint8_t bytes[3] = {255, 0, 200};
  const Lab back = LabDecode(bytes);
  EXPECT_NEAR(back.L, 100, 1e-12);
  EXPECT_EQ(back.a, -128);
  EXPECT_EQ(back.b, 72);
}

class LabPictures : public EngineState {};

TEST_F(LabPictures, RgbPictureIsEncodedAgainstTheDisplayWhite) {
  const Xyz before = ColourEngine().models.LabWhite;
  Bitmap24 pic(2, 1);
  pic.Set(0, 0, {255, 255, 255});
  pic.Set(1, 0, {200, 30, 40});
  const Bitmap24 out = RGBToLabBitmap(pic);
  ASSERT_EQ(out.Width, 2);
  const std::uint8_t *white = out.Pixel(0, 0);
  EXPECT_EQ(white[0], 255);
  EXPECT_NEAR(white[1], 128, 1);
  EXPECT_NEAR(white[2], 128, 1);
  // The red pixel: its Lab against the display white, per pixel.
  ColourEngine().models.LabWhite = ColourEngine().models.Display.White;
  const auto expect = LabEncode(RGBToLab(200, 30, 40));
  ColourEngine().models.LabWhite = before;
  for (int c = 0; c < 3; ++c) EXPECT_EQ(out.Pixel(1, 0)[c], expect[c]) << c;
  EXPECT_EQ(ColourEngine().models.LabWhite.Z, before.Z);
  EXPECT_TRUE(RGBToLabBitmap(Bitmap24()).Empty());
}

TEST_F(LabPictures, PreviewIsEncodedFromTheMappedColoursAgainstTheMediaWhite) {
  ColourEngine().models.MediaWhite = {0.9, 1.0, 0.7};
  // The models are derived from the whites, so SetupModels has to follow a change of white before
  // Jab colours are converted.
  SetupModels();
  const Xyz before = ColourEngine().models.LabWhite;
  const double modelWhite = ColourEngine().models.MediaAdoptedWhite.Z;
  EXPECT_TRUE(LabPreviewBitmap(ColourEngine().gma.CurrentGma).Empty()) << "no preview";
  SetPreviewFromBitmap(previewtest::Gradient(30, 20), 320, 320);
  const Bitmap24 out = LabPreviewBitmap(ColourEngine().gma.CurrentGma);
  ASSERT_EQ(out.Width, 30);
  ASSERT_EQ(out.Height, 20);
  EXPECT_EQ(ColourEngine().models.LabWhite.X, before.X);
  EXPECT_EQ(ColourEngine().models.LabWhite.Z, before.Z);
  EXPECT_EQ(ColourEngine().models.MediaAdoptedWhite.Z, modelWhite);

  // Pixel by pixel: the Lab of the entry's mapped Jab with LabWhite = media white.
  const PreviewState &p = ColourEngine().preview;
  ColourEngine().models.LabWhite = ColourEngine().models.MediaWhite;
  SetupModels();
  // The first, an inner and the last pixel of 30 x 20. The offset i * 3 relies on rows without
  // padding: pixel 77 starts at byte 231.
  for (int i : {0, 77, 599}) {
    const TPreviewColour &e = p.Palette[p.Pixels[i]];
    const auto expect = LabEncode(JabToLab({e.MappedJ, e.MappedA, e.MappedB}));
    for (int c = 0; c < 3; ++c) ASSERT_EQ(out.Bgr[i * 3 + c], expect[c]) << i;
  }
}

}  // namespace

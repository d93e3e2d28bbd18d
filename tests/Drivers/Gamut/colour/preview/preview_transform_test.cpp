/*
 * Tests the preview from picture to shown colours. A picture is fitted into the limits, reduced to
 * a palette and stored as palette indices; mapping then works on the palette entries, and a bitmap
 * is read back through the indices. All of this lives in the shared engine, so the tests run on
 * the fixture's fresh state. Setting the current mapping record recomputes the entries at once,
 * which is why some tests read the palette straight after SetCurrentGma.
 */
#include "Drivers/Gamut/colour/preview/preview_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;
using previewtest::EngineState;

class Preview : public EngineState {};

TEST_F(Preview, FitsThePictureAndFixesTheFirstTwoEntries) {
  struct Case {
    int w, h, pw, ph;
  } cases[] = {{200, 100, 200, 100}, {640, 480, 320, 240}, {1, 1000, 1, 320}};
  for (const Case &c : cases) {
    SetPreviewFromBitmap(previewtest::Gradient(c.w, c.h), 320, 320);
    const PreviewState &p = ColourEngine().preview;
    ASSERT_TRUE(PreviewExists());
    EXPECT_EQ(p.Width, c.pw);
    EXPECT_EQ(p.Height, c.ph);
    EXPECT_EQ(p.Pixels.size(), static_cast<std::size_t>(c.pw) * c.ph);
    // Red and black come on top of the picture's own colours, hence at least 3 entries and at most
    // the default number plus 2.
    ASSERT_GE(p.Palette.size(), 3u);
    EXPECT_LE(p.Palette.size(), static_cast<std::size_t>(kDefaultPreviewColours + 2));
    EXPECT_EQ(p.Palette[0].SourceR, 255);
    EXPECT_EQ(p.Palette[0].SourceG + p.Palette[0].SourceB, 0);
    EXPECT_EQ(p.Palette[1].SourceR + p.Palette[1].SourceG + p.Palette[1].SourceB, 0);
    for (std::size_t i = 0; i < p.Palette.size(); ++i) ASSERT_EQ(p.Palette[i].Index, int(i));
  }
  // An empty picture removes the preview that the loop left behind.
  SetPreviewFromBitmap(Bitmap24(), 320, 320);
  EXPECT_FALSE(PreviewExists());
}

TEST_F(Preview, PaletteSizeFollowsTheSettingWithinItsRange) {
  for (auto [set, expect] : {std::pair{100, 500}, {750, 750}, {5000, 2000}}) {
    SetPreviewColours(set);
    EXPECT_EQ(ColourEngine().preview.PaletteColours, expect);
    SetPreviewFromBitmap(previewtest::Gradient(320, 320), 320, 320);
    EXPECT_LE(ColourEngine().preview.Palette.size(), static_cast<std::size_t>(expect + 2));
    // More than a quarter of the setting must be used, such as over 125 entries for 500, so a
    // palette reduced too far fails.
    EXPECT_GT(ColourEngine().preview.Palette.size(), static_cast<std::size_t>(expect / 4));
  }
}

TEST_F(Preview, DefaultPictureIsTheSixtyFourColourGrid) {
  const Bitmap24 pic = DefaultPreviewPicture();
  ASSERT_EQ(pic.Width, 80);
  ASSERT_EQ(pic.Height, 320);
  struct Case {
    int x, y, r, g, b;
  } cases[] = {{0, 0, 0, 0, 0},   {79, 319, 255, 255, 255}, {25, 0, 85, 0, 0}, {0, 20, 0, 0, 85},
               {0, 80, 0, 85, 0}, {45, 139, 170, 85, 170},  {19, 19, 0, 0, 0}};
  // The squares are 20 pixels wide. Red steps by 85 with x, blue with y inside a band of 80 rows,
  // green from band to band. Pixel (45, 139) is column 2, band 1 and square 2 within the band:
  // 170, 85, 170.
  for (const Case &c : cases) {
    const Rgb8 v = pic.Get(c.x, c.y);
    EXPECT_EQ(v.r, c.r) << c.x << "," << c.y;
    EXPECT_EQ(v.g, c.g) << c.x << "," << c.y;
    EXPECT_EQ(v.b, c.b) << c.x << "," << c.y;
  }
}

// A 5 x 3 index picture whose pixel (x, y) shows colour (x, y, 0).
void SetGridPreview() {
  PreviewState &p = ColourEngine().preview;
  p.Width = 5;
  p.Height = 3;
  p.Palette.assign(15, {});
  p.Pixels.resize(15);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const int i = y * 5 + x;
      // Red and green hold the position, so a sampled pixel tells which column and row it came
      // from.
      p.Palette[i].ShowR = static_cast<std::uint8_t>(x);
      p.Palette[i].ShowG = static_cast<std::uint8_t>(y);
      p.Pixels[i] = static_cast<std::uint16_t>(i);
    }
}

TEST_F(Preview, PreviewBitmapSamplesTheIndexPicture) {
  SetGridPreview();
  struct Case {
    int w, h;
    std::vector<int> columns, rows;
  } cases[] = {
      {0, 0, {0, 1, 2, 3, 4}, {0, 1, 2}},  // own size reproduces the picture
      {3, 2, {0, 1, 3}, {0, 1}},           // column c: 4 * 2c / (2w - 1)
      {1, 1, {0}, {0}},
      {10, 6, {0, 0, 0, 1, 1, 2, 2, 2, 3, 3}, {0, 0, 0, 1, 1, 1}},  // enlarging
  };
  for (const Case &c : cases) {
    // Sizes 0, 0 ask for the picture's own size, which must come back one to one; the formula for
    // other sizes would give columns 0, 0, 1, 2, 3 for a width of 5. At width 10 the last output
    // column takes 4 * 18 / 19, which is 3.
    const Bitmap24 out = PreviewBitmap(c.w, c.h);
    ASSERT_EQ(out.Width, static_cast<int>(c.columns.size()));
    ASSERT_EQ(out.Height, static_cast<int>(c.rows.size()));
    for (int y = 0; y < out.Height; ++y)
      for (int x = 0; x < out.Width; ++x) {
        ASSERT_EQ(out.Get(x, y).r, c.columns[x]) << c.w << " column " << x;
        ASSERT_EQ(out.Get(x, y).g, c.rows[y]) << c.h << " row " << y;
      }
  }
  // A negative side, a side above the limit and a freed preview each give an empty bitmap instead
  // of an error.
  EXPECT_TRUE(PreviewBitmap(-1, 4).Empty());
  EXPECT_TRUE(PreviewBitmap(4, kMaxPictureSide + 1).Empty());
  FreePreview();
  EXPECT_TRUE(PreviewBitmap(0, 0).Empty());
}

TEST_F(Preview, RefreshMapsEveryEntryAsColourToInksDoes) {
  const auto profile =
      kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
  ASSERT_TRUE(LoadProfile(profile.string(), false, 0));
  TGmaRecord gma = ColourEngine().gma.CurrentGma;
  GmaRead(gma, "GAM_0", profile);
  // The profile's gamut and the mapping record have to be in place before the entries are mapped,
  // because the trace below reads the same engine.
  SetCurrentGma(gma);
  SetPreviewFromBitmap(previewtest::Gradient(64, 64), 320, 320);
  RefreshPreview();
  const PreviewState &p = ColourEngine().preview;
  int moved = 0;
  for (const TPreviewColour &e : p.Palette) {
    // The path that turns one colour into inks is the reference: an entry's source Jab must match
    // its neutralised colour and the mapped Jab its mapped one, or the preview would show other
    // colours than those separated into inks.
    const ColourTrace t = TraceColourToInks(ColourEngine(), e.SourceR, e.SourceG, e.SourceB, false);
    ASSERT_NEAR(e.SourceJ, t.neutralised.J, 1e-9);
    ASSERT_NEAR(e.SourceBj, t.neutralised.b, 1e-9);
    ASSERT_NEAR(e.MappedJ, t.mapped.J, 1e-9);
    ASSERT_NEAR(e.MappedA, t.mapped.a, 1e-9);
    ASSERT_NEAR(e.MappedB, t.mapped.b, 1e-9);
    const Rgb8 shown = JabToMonitorRGB({e.MappedJ, e.MappedA, e.MappedB});
    ASSERT_EQ(e.ShowR, shown.r);
    ASSERT_EQ(e.ShowB, shown.b);
    // Counts the entries whose a and b moved by more than 1; without this, a mapping that does
    // nothing could pass.
    moved += std::hypot(e.MappedA - e.SourceA, e.MappedB - e.SourceBj) > 1;
  }
  EXPECT_GT(moved, 0) << "the printer's gamut is smaller than the display's";

  // Disabled, Method 2 and the "Original" window's -1: every colour
  // unmapped, still in monitor colours.
  struct Unmapped {
    std::uint8_t disabled;
    std::int32_t method;
  } unmapped[] = {{1, gma.Method}, {0, 2}, {0, -1}};
  for (const Unmapped &u : unmapped) {
    TGmaRecord r = gma;
    r.Disabled = u.disabled;
    r.Method = u.method;
    // p refers to the engine's own preview, so the loop below sees the entries as this call left
    // them, with no RefreshPreview in between.
    SetCurrentGma(r);
    for (const TPreviewColour &e : p.Palette) {
      ASSERT_EQ(e.MappedJ, e.SourceJ) << u.method;
      ASSERT_EQ(e.MappedA, e.SourceA) << u.method;
      const Rgb8 shown = JabToMonitorRGB({e.SourceJ, e.SourceA, e.SourceBj});
      ASSERT_EQ(e.ShowG, shown.g) << u.method;
    }
  }
  FreeProfile();
}

TEST_F(Preview, MappedGamutFollowsTheRecordWithAndWithoutAPreview) {
  TGmaRecord gma = ColourEngine().gma.CurrentGma;
  NoteGmaRecordRead();
  gma.Values[kGmaSaturation] = 0.75;
  for (bool withPreview : {false, true}) {
    if (withPreview) SetPreviewFromBitmap(previewtest::Gradient(16, 16), 320, 320);
    SetCurrentGma(gma);
    auto expected = std::make_unique<GamutState>(ColourEngine().gamuts);
    // Maps a copy of the engine's gamuts afresh, so the engine's cells are held against a direct
    // computation with the same record.
    GmaMapSourceGamut(gma, true, *expected);
    for (int i = 0; i < kGamutSteps; ++i)
      for (int j = 0; j < kGamutSteps; ++j)
        ASSERT_EQ(ColourEngine().gamuts.MappedGamut.Cell(i, j).A,
                  expected->MappedGamut.Cell(i, j).A)
            << withPreview;
    // Another saturation for the second round, so that it does not merely repeat the first.
    gma.Values[kGmaSaturation] = 0.5;
  }
}

TEST_F(Preview, UnmappedRefreshShowsTheSourceColours) {
  SetPreviewFromBitmap(previewtest::Gradient(16, 16), 320, 320);
  RefreshPreviewUnmapped();
  for (const TPreviewColour &e : ColourEngine().preview.Palette) {
    ASSERT_EQ(e.MappedB, e.SourceBj);
    const Rgb8 shown = JabToMonitorRGB({e.SourceJ, e.SourceA, e.SourceBj});
    ASSERT_EQ(e.ShowR, shown.r);
  }
}

}  // namespace

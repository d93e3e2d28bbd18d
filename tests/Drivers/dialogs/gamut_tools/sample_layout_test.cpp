/*
 * Checks how sample tiles are arranged on a printed page. A page width in millimetres goes into
 * the layout input together with the preview size and tile count. The layout then yields a tile
 * size, a resolution derived from it, and a pixel position per tile. Input that cannot give a
 * usable layout must come back as an empty optional.
 */
#include "Drivers/dialogs/gamut_tools/sample_layout.h"

#include <gtest/gtest.h>

namespace kv::dialogs::gamut_tools {
namespace {

TEST(SamplePageWidth, TheRollIsTheReportedWidthElseTheMediaWidth) {
  EXPECT_EQ(SamplePageWidthMm(SamplePage::Letter, 900000), 200);
  // The reported roll width counts thousandths of a millimetre: 610000 is 610 mm. A missing or
  // zero report falls back to the media width, 323 unless the caller passes another.
  EXPECT_EQ(SamplePageWidthMm(SamplePage::Roll, 610000), 610);
  EXPECT_EQ(SamplePageWidthMm(SamplePage::Roll, std::nullopt), 323);
  EXPECT_EQ(SamplePageWidthMm(SamplePage::Roll, 0), 323);
  EXPECT_EQ(SamplePageWidthMm(SamplePage::Roll, std::nullopt, 250), 250);
}

TEST(SampleLayout, FiveSmallTilesFitAcrossALetterPage) {
  SampleLayoutInput in;
  in.previewWidth = 200;
  in.previewHeight = 150;
  in.tiles = 13;
  const auto l = LayOutSamples(in);
  ASSERT_TRUE(l.has_value());
  EXPECT_EQ(l->tileWidth, 240);
  // Two rounding-free facts meet here: tiles have a least width of 240 pixels, and 40 pixels are
  // added to the preview's height without a header.
  EXPECT_EQ(l->tileHeight, 190);
  EXPECT_EQ(l->gap, 120);
  // 200 mm at 240 pixels per inch is 1889.8, rounded to 1890. Five tiles and four gaps take 1680;
  // a sixth would need 2040.
  EXPECT_EQ(l->pageWidth, 1890);
  ASSERT_EQ(l->places.size(), 13u);
  const int xs[] = {0, 360, 720, 1080, 1440};
  for (int k = 0; k < 13; ++k) {
    EXPECT_EQ(l->places[k].x, xs[k % 5]) << k;
    EXPECT_EQ(l->places[k].y, 40 + (k / 5) * 310) << k;
  }
  EXPECT_EQ(l->columns, 5);
  EXPECT_EQ(l->rows, 3);  // the last with three tiles
  EXPECT_EQ(l->totalWidth, 1680);
  EXPECT_EQ(l->totalHeight, 40 + 2 * 310 + 190);
  EXPECT_NEAR(l->totalWidthMm, 1680 * 25.4 / 240, 1e-9);
  EXPECT_EQ(l->pixelsPerInch, 240);
}

TEST(SampleLayout, TheScaleFollowsTheTileSoWidePreviewsPrintAtTheTileSize) {
  struct Case {
    int previewWidth;
    bool header;
    double tileMm;
    int tileWidth, tileHeight, gap, page, columns, ppi;
  };
  // With a header the added height is 160, not 40. Resolution is tile width over tile size: 240
  // pixels on 50.8 mm is 120 per inch, which makes the 12.7 mm gap 60 pixels.
  for (const Case &c : {Case{480, false, 25.4, 480, 140, 240, 3780, 5, 480},
                        Case{240, true, 50.8, 240, 260, 60, 945, 3, 120},
                        Case{100, false, 76.2, 240, 140, 40, 630, 2, 80}}) {
    SampleLayoutInput in;
    in.previewWidth = c.previewWidth;
    in.previewHeight = 100;
    in.includeHeader = c.header;
    in.tileMm = c.tileMm;
    in.tiles = 8;
    const auto l = LayOutSamples(in);
    ASSERT_TRUE(l.has_value()) << c.previewWidth;
    EXPECT_EQ(l->tileWidth, c.tileWidth) << c.previewWidth;
    EXPECT_EQ(l->tileHeight, c.tileHeight) << c.previewWidth;
    EXPECT_EQ(l->gap, c.gap) << c.previewWidth;
    EXPECT_EQ(l->pageWidth, c.page) << c.previewWidth;
    EXPECT_EQ(l->columns, c.columns) << c.previewWidth;
    EXPECT_EQ(l->pixelsPerInch, c.ppi) << c.previewWidth;
    // A tile printed at the layout's resolution measures the tile size.
    EXPECT_NEAR(l->tileWidth * 25.4 / l->pixelsPerInch, c.tileMm, 0.2) << c.previewWidth;
  }
}

TEST(SampleLayout, SizesThatGiveNoLayoutAreRefused) {
  // The plus turns each lambda into a plain function pointer, giving the list one element type.
  for (auto change :
       {+[](SampleLayoutInput &i) { i.tileMm = 0; }, +[](SampleLayoutInput &i) { i.gapMm = -1; },
        +[](SampleLayoutInput &i) { i.pageWidthMm = 0; },
        +[](SampleLayoutInput &i) { i.tiles = kMaxSampleTiles + 1; },
        +[](SampleLayoutInput &i) { i.tileMm = 1e-300; }}) {
    SampleLayoutInput in;
    in.tiles = 3;
    change(in);
    EXPECT_FALSE(LayOutSamples(in).has_value());
  }
  // No tiles is a valid request: a layout with no places, not a refusal.
  SampleLayoutInput none;
  const auto l = LayOutSamples(none);
  ASSERT_TRUE(l.has_value());
  EXPECT_TRUE(l->places.empty());
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools

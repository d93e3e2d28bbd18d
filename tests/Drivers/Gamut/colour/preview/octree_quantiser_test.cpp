/*
 * Tests the reduction of a picture to a palette with an upper limit on its size. Colours that
 * agree in the top six bits of every channel share one entry, the mean of their pixels, so a
 * picture with few well separated colours keeps them exactly while close neighbours merge.
 */
#include "Drivers/Gamut/colour/preview/octree_quantiser.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;

std::set<std::tuple<int, int, int>> AsSet(const std::vector<Rgb8> &p) {
  std::set<std::tuple<int, int, int>> s;
  for (const Rgb8 &c : p) s.insert({c.r, c.g, c.b});
  return s;
}

TEST(OctreeQuantise, KeepsFewDistinctColoursExactly) {
  Bitmap24 pic(10, 10);
  const Rgb8 colours[] = {{0, 0, 0}, {255, 255, 255}, {12, 200, 96}, {128, 64, 32}};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pic.Set(x, y, colours[(x + y) % 4]);
  const auto palette = OctreeQuantise(pic, 1000);
  // Compared as sets, because the order of the entries is not part of what is promised.
  EXPECT_EQ(AsSet(palette), AsSet({std::begin(colours), std::end(colours)}));
}

TEST(OctreeQuantise, ColoursAlikeIn6BitsBecomeTheirMean) {
  Bitmap24 pic(2, 1);
  // 100 to 103 all give 25 when divided by 4, so both pixels fall together.
  pic.Set(0, 0, {100, 100, 100});
  pic.Set(1, 0, {102, 103, 101});  // the same 6-bit colour
  const auto palette = OctreeQuantise(pic, 10);
  ASSERT_EQ(palette.size(), 1u);
  EXPECT_EQ(palette[0].r, 101);
  EXPECT_EQ(palette[0].g, 102);  // 101.5 rounds up
}

TEST(OctreeQuantise, StaysWithinTheLimitAndIsDeterministic) {
  const Bitmap24 pic = previewtest::Gradient(320, 240);
  for (int limit : {1, 2, 500, 1000, 2000}) {
    const auto a = OctreeQuantise(pic, limit);
    const auto b = OctreeQuantise(pic, limit);
    EXPECT_LE(a.size(), static_cast<std::size_t>(limit)) << limit;
    // For 500 the palette must hold at least 62 colours; for limits 1 and 2 this bound is 0.
    EXPECT_GE(a.size(), static_cast<std::size_t>(limit) / 8) << limit;  // not folded away
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].r, b[i].r);
      ASSERT_EQ(a[i].g, b[i].g);
      ASSERT_EQ(a[i].b, b[i].b);
    }
  }
  EXPECT_TRUE(OctreeQuantise(Bitmap24(), 100).empty());
}

}  // namespace

#include "Drivers/dialogs/blackgen/blackgen_graph.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

struct Px {
  int r, g, b;
  bool operator==(const Px &) const = default;
};

Px At(const ui::Picture &p, int x, int y) {
  const auto *px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
  return {px[0], px[1], px[2]};
}

constexpr TBlackGenSettings kStandard{0.4, 0.5, 0.7, 1.0, 1020, 1};

TEST(BlackGenGraph, ConvertedInksFollowTheCurve) {
  const BlackGenTables id = IdentityBlackGenTables();
  // Below X1 only black: full black at j = 0 stays black.
  InkAmounts k = ConvertedInks(kStandard, id, 0);
  EXPECT_EQ(k.black, 255);
  EXPECT_EQ(k.cyan, 0);
  // Total black generation turns all of the black into the neutral mixture.
  const TBlackGenSettings total{0.0, 0.5, 0.0, 1.0, 1020, 1};
  k = ConvertedInks(total, id, 127);
  EXPECT_EQ(k.black, 0);
  EXPECT_EQ(k.cyan, 128);
  EXPECT_EQ(k.magenta, 128);
  EXPECT_EQ(k.yellow, 128);
  // No black means no ink at all.
  k = ConvertedInks(kStandard, id, 255);
  EXPECT_EQ(k.black + k.cyan + k.magenta + k.yellow, 0);
}

TEST(BlackGenGraph, EditorGraphBandsGridAndCurves) {
  const ui::Picture g = BlackGenGraph(kStandard, IdentityBlackGenTables());
  ASSERT_EQ(g.width, 255);
  ASSERT_EQ(g.height, 256);
  EXPECT_EQ(At(g, 10, 5), (Px{230, 255, 255}));    // only black left of X1
  EXPECT_EQ(At(g, 230, 20), (Px{255, 255, 230}));  // total band right of X2
  EXPECT_EQ(At(g, 150, 5), (Px{255, 255, 255}));   // plain between
  EXPECT_EQ(At(g, 127, 40), (Px{192, 192, 192}));  // grid line at 5/10
  EXPECT_EQ(At(g, 102, 0), (Px{0, 0, 0}));         // dotted line at X1
  // The black curve starts at full ink in the top left corner, two pixels wide.
  EXPECT_EQ(At(g, 1, 0), (Px{0, 0, 0}));
  EXPECT_EQ(At(g, 1, 1), (Px{0, 0, 0}));
}

TEST(BlackGenGraph, PreviewAtAnySize) {
  for (auto [w, h] : {std::pair{200, 150}, {64, 64}, {1, 1}}) {
    const ui::Picture p = BlackGenPreviewBitmap(kStandard, IdentityBlackGenTables(), w, h);
    ASSERT_EQ(p.width, w);
    ASSERT_EQ(p.rgb.size(), static_cast<std::size_t>(w) * h * 3);
  }
  const ui::Picture p = BlackGenPreviewBitmap(kStandard, IdentityBlackGenTables(), 200, 150);
  EXPECT_EQ(At(p, 0, 70), (Px{0, 0, 0}));          // frame
  EXPECT_EQ(At(p, 15, 50), (Px{192, 192, 192}));   // silver background
  EXPECT_EQ(At(p, 100, 33), (Px{164, 164, 164}));  // the middle grid line
  EXPECT_EQ(At(p, 20, 33), (Px{175, 175, 175}));   // another grid line
}

}  // namespace
}  // namespace kv::dialogs

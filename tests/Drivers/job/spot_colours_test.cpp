/*
 * Checks which nodes of the separation tables a forced ink or an isolated colour range rewrites,
 * and which requests are turned down. The table tests fill the channels with one value, run the
 * operation and then look at single nodes or count the bytes that differ. The tests that go
 * through Driver() share its state with the rest of the process, so they set the fields they
 * depend on themselves.
 */
#include "Drivers/job/spot_colours.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>

#include "Drivers/raster/spot_colours.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/job/driver_state.h"
#include "support/fresh_colour_engine.h"

namespace {

using kv::Driver;
using kv::raster::NodeIndex;
using kv::raster::SeparationTables;

// A table of a recognisable pattern so any rewritten node shows.
void Fill(SeparationTables &t, int channels, std::uint8_t v) {
  t.Allocate(channels);
  for (int c = 0; c < channels; ++c) std::memset(t.Table(c), v, kv::raster::kNodeCount);
}

// Looks at channel 0 only, and a node rewritten with the value it already had does not count.
int CountChanged(const SeparationTables &t, std::uint8_t v) {
  int n = 0;
  for (std::size_t i = 0; i < kv::raster::kNodeCount; ++i) n += t.Table(0)[i] != v;
  return n;
}

TEST(RangeNodes, RadiusThreeAtBlackVisitsNodesZeroAndOne) {
  std::set<std::array<int, 3>> nodes;
  int visits = 0;
  kv::raster::ForEachRangeNode(0, 0, 0, 3, [&](int i, int j, int k) {
    nodes.insert({i, j, k});
    ++visits;
  });
  // The callback runs once for each colour value and not once for each node, so 64 visits land on
  // only 2 * 2 * 2 = 8 different nodes.
  EXPECT_EQ(visits, 4 * 4 * 4);  // values 0..3 on each axis, negatives skipped
  EXPECT_EQ(nodes.size(), 8u);
  for (const auto &n : nodes)
    for (int v : n) EXPECT_TRUE(v == 0 || v == 1);
}

TEST(RangeNodes, WhiteWithRadiusZeroIsTheLastNodeOnly) {
  int visits = 0;
  kv::raster::ForEachRangeNode(255, 255, 255, 0, [&](int i, int j, int k) {
    EXPECT_EQ(NodeIndex(i, j, k), NodeIndex(64, 64, 64));
    ++visits;
  });
  EXPECT_EQ(visits, 1);
  kv::raster::ForEachRangeNode(10, 10, 10, -1, [&](int, int, int) { ADD_FAILURE(); });
}

TEST(ForcedInks, ValidityAnswers) {
  struct Case {
    int kind, selector, inkSet;
    bool valid;
  } cases[] = {{1, 11, 0, true}, {1, 12, 0, false}, {1, 0, 0, false},
               {2, 7, 5, true},  {2, 7, 0, false},  {2, 7, 1, false},
               {2, 6, 1, true},  {2, 1, 3, false},  {2, 4, 0, true}};
  // For kind 2 the answer depends on the ink set: selector 7 is accepted in set 5 but refused in
  // sets 0 and 1.
  for (const auto &c : cases) {
    Driver().Settings.InkSet = c.inkSet;
    EXPECT_EQ(kv::ForceInkColor(c.kind, c.selector, 0, 0, 0, 0), c.valid)
        << c.kind << "/" << c.selector << " ink set " << c.inkSet;
  }
  Driver().Settings.InkSet = 0;
}

TEST(ForcedInks, InvalidSelectorChangesNothing) {
  // The nodes go through the start-up black generation and curves.
  const kvtest::FreshColourEngine engine;
  SeparationTables t;
  Fill(t, 4, 100);
  kv::raster::FillForcedInk(t, 9, 128, 128, 128, 20);
  EXPECT_EQ(CountChanged(t, 100), 0);
  kv::raster::FillForcedInk(t, 2, 128, 128, 128, 1);  // solid cyan, one node
  // 0 is full ink and 255 is none, so cyan at 0 comes with black at 255.
  EXPECT_EQ(t.Table(1)[NodeIndex(32, 32, 32)], 0);
  EXPECT_EQ(t.Table(0)[NodeIndex(32, 32, 32)], 255);
}

TEST(ForcedInks, IsolateLeavesBlackOnlyInTheRange) {
  SeparationTables t;
  Fill(t, 6, 100);
  // Values 253..255 reach nodes 63 and 64, values 0..2 nodes 0 and 1.
  kv::raster::IsolateRange(t, 255, 0, 0, 2);
  EXPECT_EQ(t.Table(0)[NodeIndex(64, 0, 0)], 0);
  EXPECT_EQ(t.Table(0)[NodeIndex(63, 1, 1)], 0);
  EXPECT_EQ(t.Table(0)[NodeIndex(62, 0, 0)], 255);
  EXPECT_EQ(t.Table(0)[NodeIndex(64, 2, 0)], 255);
  for (int c = 1; c < 6; ++c) EXPECT_EQ(t.Table(c)[NodeIndex(64, 0, 0)], 255) << c;
  EXPECT_EQ(CountChanged(t, 255), 8);
}

TEST(ForcedInks, NoPreparedJobMeansNoChangeAndFalse) {
  // Without a prepared job there are no tables to change, so kinds 3 to 5 answer false even for a
  // selector and radius that are in order.
  kv::Driver().Job.Prepared = false;
  for (int kind = 3; kind <= 5; ++kind) EXPECT_FALSE(kv::ForceInkColor(kind, 1, 0, 0, 0, 3));
  kv::InsertSpotColor(0, 0, 0, 3, 50, 0, 0);  // nothing to change, must not crash
}

}  // namespace

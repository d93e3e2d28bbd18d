/*
 * Checks how the print engine sizes its buffers, sets up its planes and turns one row of plane
 * bytes into dot levels. Calls follow a fixed order: the ink set gives the plane count, the
 * buffers are allocated for it, and plane flags, print order and screen angles are then written
 * into those buffers. Most row tests swap the halftone routine for a recorder that passes bytes
 * through unchanged, so that exact levels can be fed to the split step. The last test runs the
 * real halftoning, where byte 0 is full ink and 255 is none.
 */
#include "Drivers/print_core/device/print_engine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "Drivers/print_core/halftone/halftone.h"

namespace kv {
namespace {

// What each halftone call saw, recorded by the stand-in routine below.
struct HalftoneCall {
  const std::uint8_t *row;
  bool inPlace;
  bool hasErrorRow;
  std::int32_t width, sine, cosine, direction;
  LevelPair pair;
  std::int32_t phaseX, phaseY;
};
// A global because the engine takes a plain function pointer, which cannot carry a test's own
// state. Prepared empties it, so a test sees only the calls made since its latest Prepared.
std::vector<HalftoneCall> g_calls;

// Treats the plane bytes as dot levels already: lets a test put exact levels
// into the planes and watch what the engine does with them.
void KeepLevels(const std::uint8_t *source, std::uint8_t *destination, std::int32_t *errorRow,
                std::int32_t width, std::int32_t sine, std::int32_t cosine,
                std::int32_t direction) {
  // The shared halftone state is copied at the moment of the call, since the engine changes the
  // level pair and the phases from plane to plane and nothing of that would be left to see after
  // the row.
  g_calls.push_back({source, source == destination, errorRow != nullptr, width, sine, cosine,
                     direction, Halftone().ActivePair, Halftone().PhaseX, Halftone().PhaseY});
  // In-place calls must skip the copy: memcpy does not allow source and destination to overlap.
  if (source != destination) std::memcpy(destination, source, static_cast<std::size_t>(width));
}

// A generic engine prepared the way the job prepares it.
struct Prepared {
  explicit Prepared(std::int32_t inkSet, std::int32_t width = 16, std::int32_t bits = 1,
                    bool errorRows = false) {
    engine.BitsPerDot = bits;
    // Has to come before AllocateBuffers, which takes the PlaneCount set here. SetupPlanes follows
    // the allocation because the flags it writes are part of the buffers.
    engine.SetInkSet(inkSet);
    engine.AllocateBuffers(engine.PlaneCount, bits, errorRows, width);
    engine.SetupPlanes();
    engine.Halftone = &KeepLevels;
    g_calls.clear();
  }
  // Points into the engine's current buffers, so it must not be kept across another
  // AllocateBuffers.
  std::uint8_t *Row(int plane) { return engine.Buffers->PlaneRows[plane].data(); }
  TPrintEngine_Generic engine;
};

TEST(PrintEngineTest, OutBufferSizeFollowsBitsPerDot) {
  struct Case {
    std::int32_t width, bits;
    std::size_t size;
  };
  // Each size is the packed row, rounded up to whole bytes, plus a small allowance. For example,
  // 15120 dots at one bit pack into 1890 bytes and 15 more give 1905; at two bits it is 3780 plus
  // 30, or 3810.
  for (const Case &c : std::vector<Case>{{1000, 1, 126},
                                         {1000, 2, 252},
                                         {1, 1, 2},
                                         {1, 2, 2},
                                         {1000, 0, 126},  // anything but 2 is one bit
                                         {15120, 1, 1905},
                                         {15120, 2, 3810}}) {
    TPrintEngine_Generic e;
    e.AllocateBuffers(4, c.bits, false, c.width);
    EXPECT_EQ(e.Buffers->OutBuffer.size(), c.size) << c.width << " dots, " << c.bits << " bits";
  }
}

TEST(PrintEngineTest, AllocateBuffersStartsEveryPlaneClean) {
  TPrintEngine_Generic e;
  e.AllocateBuffers(6, 1, true, 100);
  const TRasterBuffers &b = *e.Buffers;
  EXPECT_EQ(b.Width, 100);
  EXPECT_EQ(b.PlaneCount, 6);
  EXPECT_EQ(b.Direction, 1);
  for (int i = 0; i < kMaxPlanes; ++i) {
    const bool used = i < 6;
    // 100 dots plus 8 bytes of slack give 108. Planes past the requested count keep empty rows
    // instead of unused memory.
    EXPECT_EQ(b.PlaneRows[i].size(), used ? 108u : 0u) << i;
    EXPECT_EQ(b.ErrorRows[i].size(), used ? 108u : 0u) << i;
    if (used) {
      EXPECT_EQ(b.PrintOrder[i], i);
      // 65536 is 1.0 in 16.16 fixed point, so a new plane starts at angle 0: cosine 1, sine 0.
      EXPECT_EQ(b.ScreenSteps[i].CosineStep, 65536);
      EXPECT_EQ(b.ScreenSteps[i].SineStep, 0);
      EXPECT_EQ(std::count(b.PlaneRows[i].begin(), b.PlaneRows[i].end(), 0), 108);
    }
  }
  // Allocating again without error rows must also drop those of the earlier call.
  e.AllocateBuffers(4, 1, false, 10);
  EXPECT_TRUE(e.Buffers->ErrorRows[0].empty());
}

TEST(PrintEngineTest, AllocateBuffersRefusesSizesBeyondItsLimits) {
  struct Case {
    std::int32_t planes, width;
  };
  // Plane counts run from 1 to 8 and widths from 1 to kMaxRowDots. The largest 32-bit width is
  // there because adding the slack to it before the range check would overflow.
  for (const Case &c : std::vector<Case>{{0, 100},
                                         {9, 100},
                                         {-1, 100},
                                         {4, 0},
                                         {4, -5},
                                         {4, kMaxRowDots + 1},
                                         {4, std::numeric_limits<std::int32_t>::max()}}) {
    TPrintEngine_Generic e;
    // A valid allocation first, so that the refused one has old buffers to drop.
    e.AllocateBuffers(4, 1, false, 10);
    EXPECT_THROW(e.AllocateBuffers(c.planes, 2, true, c.width), EngineError)
        << c.planes << " planes, " << c.width << " dots";
    EXPECT_EQ(e.Buffers, nullptr);  // the old buffers are gone, no half-built ones
  }
  TPrintEngine_Generic e;
  // Both limits at once are still accepted, and plane 7, the last one, gets its full row with
  // slack.
  e.AllocateBuffers(8, 2, true, kMaxRowDots);
  EXPECT_EQ(e.Buffers->PlaneRows[7].size(), static_cast<std::size_t>(kMaxRowDots + 8));
}

TEST(PrintEngineTest, InkSetGivesPlaneCountAndDotStyleGivesBitsPerDot) {
  const std::array<std::int32_t, 6> planes = {4, 6, 6, 8, 8, 8};
  for (std::int32_t inkSet = 0; inkSet < 6; ++inkSet) {
    TPrintEngine_Multi e;
    e.SetInkSet(inkSet);
    EXPECT_EQ(e.PlaneCount, planes[inkSet]) << inkSet;
    EXPECT_EQ(e.InkSet, inkSet);
  }
  TPrintEngine_Multi e;
  // Starts from 8 planes so that falling back to ink set 0's count of 4 would show.
  e.SetInkSet(3);
  e.SetInkSet(6);  // unknown: the plane count stays
  EXPECT_EQ(e.PlaneCount, 8);
  e.SetInkSet(-1);
  EXPECT_EQ(e.PlaneCount, 8);
  for (std::int32_t style = -1; style <= 7; ++style) {
    TPrintEngine_Multi m;
    m.DotStyle = style;
    // Bits per dot are derived from the dot style in this call, so the style has to be set before
    // it. Styles 3 to 5 give two bits, the others tried here give one.
    m.SetInkSet(0);
    EXPECT_EQ(m.BitsPerDot, style >= 3 && style <= 5 ? 2 : 1) << "dot style " << style;
  }
  // The generic engine leaves bits per dot alone.
  TPrintEngine_Generic g;
  g.DotStyle = 4;
  g.SetInkSet(0);
  EXPECT_EQ(g.BitsPerDot, 1);
}

TEST(PrintEngineTest, SetupPlanesFlagsEachInkSetsPlanes) {
  constexpr std::int32_t P = kPlanePlain, S = kPlaneSplit, D = kPlaneDerived;
  // One row per ink set, one column per plane. A 0 marks a plane the ink set does not have.
  const std::array<std::array<std::int32_t, 8>, 6> classes = {{
      {P, P, P, P, 0, 0, 0, 0},
      {P, P, P, P, P, P, 0, 0},
      {P, S, S, P, D, D, 0, 0},
      {P, S, S, P, P, P, D, D},
      {P, S, S, P, D, D, D, D},
      {P, P, P, P, P, P, P, P},
  }};
  for (std::int32_t bits : {1, 2}) {
    for (std::int32_t inkSet = 0; inkSet < 6; ++inkSet) {
      TPrintEngine_Multi e;
      e.DotStyle = bits == 2 ? 3 : 0;
      e.SetInkSet(inkSet);
      e.AllocateBuffers(e.PlaneCount, e.BitsPerDot, false, 32);
      e.SetupPlanes();
      for (int i = 0; i < 8; ++i) {
        // A flag is the plane's class combined with the bits per dot, 1 or 2. Planes the ink set
        // lacks stay 0 and do not get the bits either.
        const std::int32_t expected = classes[inkSet][i] == 0 ? 0 : (classes[inkSet][i] | bits);
        EXPECT_EQ(e.Buffers->PlaneFlags[i], expected)
            << "ink set " << inkSet << " plane " << i << " bits " << bits;
      }
    }
  }
}

TEST(PrintEngineTest, DeviceEnginePrintsYellowFirstAndBlackLast) {
  // Entry k names the plane that goes out in pass k + 1. Ink sets 1 and 5 place their extra planes
  // directly after plane 3, while the other sets leave planes 4 and up behind plane 0. Entries
  // past the plane count keep their identity value, such as 6 and 7 in ink set 1.
  const std::array<std::array<std::int32_t, 8>, 6> orders = {{
      {3, 2, 1, 0, 4, 5, 6, 7},
      {3, 4, 5, 2, 1, 0, 6, 7},
      {3, 2, 1, 0, 4, 5, 6, 7},
      {3, 2, 1, 0, 4, 5, 6, 7},
      {3, 2, 1, 0, 4, 5, 6, 7},
      {3, 4, 5, 6, 7, 2, 1, 0},
  }};
  for (std::int32_t inkSet = 0; inkSet < 6; ++inkSet) {
    TPrintEngine_Multi e;
    e.SetInkSet(inkSet);
    e.AllocateBuffers(e.PlaneCount, 1, false, 8);
    e.SetupPlanes();
    EXPECT_EQ(e.Buffers->PrintOrder, orders[inkSet]) << "ink set " << inkSet;
  }
  // The generic engine keeps the identity order.
  Prepared g(5);
  EXPECT_EQ(g.engine.Buffers->PrintOrder, (std::array<std::int32_t, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(PrintEngineTest, ScreenAnglesBecomeClampedFixedPointSteps) {
  Prepared p(5);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Angles are held to 0 to 90 degrees, so -10 acts as 0 and 120 as 90, and NaN becomes 0. The
  // steps are rounded, not cut: the cosine of 45 degrees times 65536 is 46340.95, which gives
  // 46341.
  const std::array<double, 8> angles = {-10, 120, 45, 0, 90, nan, 15, 75};
  const std::array<std::array<std::int32_t, 2>, 8> steps = {{{65536, 0},
                                                             {0, 65536},
                                                             {46341, 46341},
                                                             {65536, 0},
                                                             {0, 65536},
                                                             {65536, 0},
                                                             {63303, 16962},
                                                             {16962, 63303}}};
  // Phases left over from printing are reset too.
  p.engine.Buffers->ScreenSteps[2].PhaseA = 77;
  p.engine.Buffers->ScreenSteps[2].PhaseB = -3;
  p.engine.SetScreenAngles(angles);
  for (int i = 0; i < 8; ++i) {
    const TScreenStep &s = p.engine.Buffers->ScreenSteps[i];
    EXPECT_EQ(s.CosineStep, steps[i][0]) << "angle " << angles[i];
    EXPECT_EQ(s.SineStep, steps[i][1]) << "angle " << angles[i];
    EXPECT_EQ(s.PhaseA, 0);
    EXPECT_EQ(s.PhaseB, 0);
  }
}

TEST(PrintEngineTest, PrintRowHalftonesPlainPlanesThenSplitPlanesWithTheirTables) {
  Prepared p(4, 16, 1, true);
  // Four different angles give the halftoned planes different steps, so a call made with another
  // plane's steps is noticed.
  p.engine.SetScreenAngles(std::array<double, 8>{0, 30, 60, 90, 0, 0, 0, 0});
  p.engine.Buffers->Direction = -1;
  p.engine.PrintRow(*p.engine.Buffers);
  // The second row shows that phases add up from row to row instead of starting over.
  p.engine.PrintRow(*p.engine.Buffers);
  // Ink set 4: planes 0 and 3 plain, 1 and 2 split, 4..7 derived (not halftoned).
  const std::vector<int> planes = {0, 3, 1, 2, 0, 3, 1, 2};
  ASSERT_EQ(g_calls.size(), planes.size());
  for (std::size_t k = 0; k < planes.size(); ++k) {
    const int plane = planes[k];
    const HalftoneCall &c = g_calls[k];
    const TScreenStep &s = p.engine.Buffers->ScreenSteps[plane];
    // The first four calls belong to row one. Plane 1 at 30 degrees has a sine step of 32768, so
    // its phaseX reads 32768 in the first row and 65536 in the second.
    const std::int32_t rowsDone = k < 4 ? 1 : 2;
    EXPECT_EQ(c.row, p.Row(plane)) << k;
    EXPECT_TRUE(c.inPlace);
    EXPECT_TRUE(c.hasErrorRow);
    EXPECT_EQ(c.width, 16);
    EXPECT_EQ(c.direction, -1);
    EXPECT_EQ(c.sine, s.SineStep);
    EXPECT_EQ(c.cosine, s.CosineStep);
    EXPECT_EQ(c.pair, plane == 1 || plane == 2 ? LevelPair::Split : LevelPair::Plain) << k;
    // Each halftoned row advances the plane's phases before they are published.
    EXPECT_EQ(c.phaseX, rowsDone * s.SineStep) << k;
    EXPECT_EQ(c.phaseY, rowsDone * s.CosineStep) << k;
  }
}

TEST(PrintEngineTest, TwoWaySplitOfInkSet2) {
  struct Case {
    std::int32_t bits;
    std::uint8_t level, dark, light;
  };
  // At one bit, level 2 is a dark dot and level 1 a light one. At two bits, levels 1 to 3 go to
  // the light plane as they are and levels above 3 go to the dark plane less 3, so 5 becomes dark
  // 2. A dot never lands in both planes.
  const std::vector<Case> cases = {
      {1, 2, 1, 0}, {1, 1, 0, 1}, {1, 0, 0, 0},                              // one bit
      {2, 6, 3, 0}, {2, 5, 2, 0}, {2, 4, 1, 0}, {2, 3, 0, 3}, {2, 1, 0, 1},  // two bits
      {2, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Prepared p(2, 12, c.bits);
    // KeepLevels passes these bytes on unchanged, so the split sees exactly this level in every
    // dot.
    std::memset(p.Row(1), c.level, 12);
    std::memset(p.Row(2), c.level, 12);
    std::memset(p.Row(4), 0xEE, 12);  // derived planes are overwritten, not read
    std::memset(p.Row(5), 0xEE, 12);
    p.engine.PrintRow(*p.engine.Buffers);
    for (int x = 0; x < 12; ++x) {
      ASSERT_EQ(p.Row(1)[x], c.dark) << "level " << int(c.level) << " bits " << c.bits;
      ASSERT_EQ(p.Row(4)[x], c.light) << "level " << int(c.level) << " bits " << c.bits;
      ASSERT_EQ(p.Row(2)[x], c.dark);
      ASSERT_EQ(p.Row(5)[x], c.light);
    }
  }
}

TEST(PrintEngineTest, InkSet3SplitsIntoPlanes6And7) {
  Prepared p(3, 10);
  // Opposite levels tell the two pairs apart: level 1 in plane 1 moves to plane 6 as a light dot,
  // while level 2 in plane 2 stays there as a dark dot and leaves plane 7 empty.
  std::memset(p.Row(1), 1, 10);
  std::memset(p.Row(2), 2, 10);
  std::memset(p.Row(4), 1, 10);  // plain light planes of this ink set stay as printed
  p.engine.PrintRow(*p.engine.Buffers);
  EXPECT_EQ(p.Row(1)[0], 0);
  EXPECT_EQ(p.Row(6)[0], 1);
  EXPECT_EQ(p.Row(2)[0], 1);
  EXPECT_EQ(p.Row(7)[0], 0);
  EXPECT_EQ(p.Row(4)[0], 1);
}

TEST(PrintEngineTest, ThreeWaySplitOfInkSet4) {
  struct Case {
    std::int32_t bits;
    std::uint8_t level, dark, first, second;  // planes 1, 4, 6 (and 2, 5, 7)
  };
  // At one bit, levels 3, 2 and 1 select the dark, first and second plane. At two bits each plane
  // covers three levels: 7 to 9 are dark less 6, 4 to 6 first less 3, and 1 to 3 second unchanged.
  // So 7 gives dark 1 and 6 gives first 3.
  const std::vector<Case> cases = {
      {1, 3, 1, 0, 0}, {1, 2, 0, 1, 0}, {1, 1, 0, 0, 1}, {1, 0, 0, 0, 0},
      {2, 9, 3, 0, 0}, {2, 7, 1, 0, 0}, {2, 6, 0, 3, 0}, {2, 4, 0, 1, 0},
      {2, 3, 0, 0, 3}, {2, 1, 0, 0, 1}, {2, 0, 0, 0, 0},
  };
  for (const Case &c : cases) {
    Prepared p(4, 9, c.bits);
    std::memset(p.Row(1), c.level, 9);
    std::memset(p.Row(2), c.level, 9);
    for (int d : {4, 5, 6, 7}) std::memset(p.Row(d), 0xEE, 9);
    p.engine.PrintRow(*p.engine.Buffers);
    const std::string what = "level " + std::to_string(c.level) + " bits " + std::to_string(c.bits);
    for (int x = 0; x < 9; ++x) {
      ASSERT_EQ(p.Row(1)[x], c.dark) << what;
      ASSERT_EQ(p.Row(4)[x], c.first) << what;
      ASSERT_EQ(p.Row(6)[x], c.second) << what;
      ASSERT_EQ(p.Row(2)[x], c.dark) << what;
      ASSERT_EQ(p.Row(5)[x], c.first) << what;
      ASSERT_EQ(p.Row(7)[x], c.second) << what;
    }
  }
}

TEST(PrintEngineTest, ClearRowsEmptiesTheDotsButNotTheSlack) {
  Prepared p(1, 20);
  // 28 is the 20 dots plus the 8 bytes of slack, all set to a value that ClearRows does not write.
  for (int i = 0; i < 6; ++i) std::memset(p.Row(i), 7, 28);
  p.engine.ClearRows();
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(std::count(p.Row(i), p.Row(i) + 20, 255), 20) << i;
    EXPECT_EQ(std::count(p.Row(i) + 20, p.Row(i) + 28, 7), 8) << i;
  }
  TPrintEngine_Generic none;
  none.ClearRows();  // nothing allocated: nothing to do
  EXPECT_EQ(none.Buffers, nullptr);
}

TEST(PrintEngineTest, RealHalftoningTurnsFullInkIntoDotsAndNoInkIntoNone) {
  for (std::int32_t method : {0, 1, 2}) {
    for (std::int32_t style : {0, 3}) {
      TPrintEngine_Multi e;
      e.DotStyle = style;
      e.SetInkSet(0);
      LoadScreens(method, ScreenSearch{});
      e.SetHalftoneMethod(method);
      // Only method 0 is given error rows here; the other two run without them.
      e.AllocateBuffers(e.PlaneCount, e.BitsPerDot, method == 0, 2000);
      e.SetupPlanes();
      e.SetScreenAngles(std::array<double, 8>{});
      e.ClearRows();
      // Comes after ClearRows, which would wipe it. Plane 0 is then the only one with ink.
      std::memset(e.Buffers->PlaneRows[0].data(), 0, 2000);  // full black
      TPrintEngine_Generic &generic = e;
      // The qualified name bypasses the device engine's own PrintRow, so the row is only halftoned
      // and no printer has to be opened.
      generic.TPrintEngine_Generic::PrintRow(*e.Buffers);
      const std::uint8_t full = e.BitsPerDot == 2 ? 3 : 1;
      const auto &black = e.Buffers->PlaneRows[0];
      const auto &cyan = e.Buffers->PlaneRows[1];
      // Full ink may miss up to 100 of the 2000 dots, but a plane without ink must not get a
      // single one.
      EXPECT_GE(std::count(black.begin(), black.begin() + 2000, full), 1900)
          << "method " << method << " style " << style;
      EXPECT_EQ(std::count(cyan.begin(), cyan.begin() + 2000, 0), 2000)
          << "method " << method << " style " << style;
    }
  }
  // The screens are shared state and the loop ends on method 2, so this leaves method 1's screens
  // for whatever test runs next.
  LoadScreens(1, ScreenSearch{});
}

}  // namespace
}  // namespace kv

#include "Drivers/dialogs/gma_editor/gamut_smoothing.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/gamut/gamut_smooth.h"

namespace kv::dialogs::gma_editor {
namespace {

using namespace std::chrono_literals;

// A sphere of radius 30 about J 50 with one cell of row 3 and one of row 17
// pushed in: both rows have a dent to smooth.
gamut::TGamutDescriptor Dented() {
  gamut::TGamutDescriptor d;
  for (int i = 0; i < gamut::kGamutSteps; ++i)
    for (int j = 0; j < gamut::kGamutSteps; ++j) {
      gamut::SetCellPoint(d.Cell(i, j), gamut::FromPolar(gamut::CellCentreHue(i),
                                                         gamut::CellCentreElevation(j), 30));
      d.Cell(i, j).Count = 1;
    }
  for (int j : {3, 17})
    gamut::SetCellPoint(
        d.Cell(8, j), gamut::FromPolar(gamut::CellCentreHue(8), gamut::CellCentreElevation(j), 12));
  return d;
}

double Radius(const gamut::TGamutDescriptor &d, int i, int j) {
  return gamut::ToPolar(gamut::CellPoint(d.Cell(i, j))).radius;
}

// A clock that moves on by `step` every time it is read.
Clock Stepping(std::chrono::steady_clock::duration step) {
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  return [now, step] {
    *now += step;
    return *now;
  };
}

TEST(SmoothDescriptor, SmoothsEveryRowWithinTheLimit) {
  gamut::TGamutDescriptor d = Dented();
  const SmoothingOutcome out = SmoothDescriptor(d, SmoothWhat::Hue, -0.1, 20, Stepping(1ms));
  EXPECT_TRUE(out.changed);
  EXPECT_FALSE(out.timedOut);
  EXPECT_GT(Radius(d, 8, 3), 20);
  EXPECT_GT(Radius(d, 8, 17), 20);
  // Smooth now: a second run changes nothing.
  EXPECT_FALSE(SmoothDescriptor(d, SmoothWhat::Hue, -0.1, 20, Stepping(1ms)).changed);
}

TEST(SmoothDescriptor, StopsAtTheLimitAndLeavesTheRestAsItWas) {
  gamut::TGamutDescriptor d = Dented();
  // Each reading of the clock takes ten seconds: the limit passes while the
  // early rows are smoothed, long before row 17.
  const SmoothingOutcome out = SmoothDescriptor(d, SmoothWhat::Hue, -0.1, 20, Stepping(10s));
  EXPECT_TRUE(out.timedOut);
  EXPECT_NEAR(Radius(d, 8, 17), 12, 1e-4) << "row 17 is never reached";
}

TEST(SmoothDescriptor, InkSmoothsElevationThenHueUnderOneLimit) {
  gamut::TGamutDescriptor d = Dented();
  const SmoothingOutcome out = SmoothDescriptor(d, SmoothWhat::Ink, -0.1, 20, Stepping(1ms));
  EXPECT_TRUE(out.changed);
  EXPECT_FALSE(out.timedOut);
  EXPECT_FALSE(gamut::GamutSmoothHue(3, d, -0.1)) << "rows are smooth afterwards";
  // The limit is for the whole command: the elevation pass uses it up and
  // the hue pass never starts.
  gamut::TGamutDescriptor e = Dented();
  EXPECT_TRUE(SmoothDescriptor(e, SmoothWhat::Ink, -0.1, 20, Stepping(3s)).timedOut);
}

}  // namespace
}  // namespace kv::dialogs::gma_editor

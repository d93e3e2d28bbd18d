/*
 * Turns the planes of one row from tone values into dots and derives the light-ink planes of some
 * ink sets. An ink set fixes the plane count and, through a class table, a flag per plane.
 * SetupPlanes has to run after a change of ink set or bit depth, because PrintRow relies on the
 * flags and level tables it left. PrintRow halftones the plain planes, then the split sources with
 * the second table pair, and last runs the splits on those results. The screen phases kept in the
 * buffers move on from row to row.
 */
#include <array>
#include <cstdint>

#include "Drivers/print_core/device/plane_split.h"
#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/print_core/halftone/halftone.h"

namespace kv {

namespace {

// Light-ink multiplier of the split planes per ink set.
std::int32_t SplitFactor(std::int32_t inkSet) {
  switch (inkSet) {
    case 2:
    case 3:
      return 2;
    case 4:
      return 3;
    default:
      return 1;
  }
}

enum : char { N = 0, P = 'p', S = 's', D = 'd' };  // none, plain, split, derived
// Rows are ink sets, columns are planes. The D columns must agree with the splits in PrintRow: ink
// set 3 has S at 1 and 2 and D at 6 and 7, which two(1, 6) and two(2, 7) fill.
constexpr std::array<std::array<char, kMaxPlanes>, 6> kPlaneClasses = {{
    {P, P, P, P, N, N, N, N},
    {P, P, P, P, P, P, N, N},
    {P, S, S, P, D, D, N, N},
    {P, S, S, P, P, P, D, D},
    {P, S, S, P, D, D, D, D},
    {P, P, P, P, P, P, P, P},
}};

// The row of plane i when the buffers have it.
std::uint8_t *PlaneRow(TRasterBuffers &b, int i) {
  if (i >= b.PlaneCount) return nullptr;
  auto &row = b.PlaneRows[i];
  return row.size() >= static_cast<std::size_t>(b.Width) ? row.data() : nullptr;
}

}  // namespace

TPrintEngine_Generic::TPrintEngine_Generic() {
  TPrintEngine_Generic::SetInkSet(0);
}

void TPrintEngine_Generic::SetInkSet(std::int32_t inkSet) {
  InkSet = inkSet;
  switch (inkSet) {
    case 0:
      PlaneCount = 4;
      break;
    case 1:
    case 2:
      PlaneCount = 6;
      break;
    case 3:
    case 4:
    case 5:
      PlaneCount = 8;
      break;
    // An unknown ink set keeps the previous PlaneCount but still lands in InkSet; SetupPlanes then
    // leaves the flags at zero and PrintRow halftones nothing.
    default:
      break;
  }
}

void TPrintEngine_Generic::SetupPlanes() {
  const std::int32_t l = LevelsPerDot();
  // Split sources get a larger range because their dots are later shared out over several planes:
  // with l = 2 and ink set 4 the second count is 6. The tables are built even without buffers.
  BuildLevelTables(HalftoneMethod != 0, l, l * SplitFactor(InkSet));
  if (!Buffers) return;
  Buffers->PlaneFlags.fill(0);
  if (InkSet < 0 || InkSet >= static_cast<std::int32_t>(kPlaneClasses.size())) return;
  const std::int32_t b = BitsPerDot;
  for (int i = 0; i < kMaxPlanes; ++i) {
    switch (kPlaneClasses[InkSet][i]) {
      case P:
        Buffers->PlaneFlags[i] = b | kPlanePlain;
        break;
      case S:
        Buffers->PlaneFlags[i] = b | kPlaneSplit;
        break;
      case D:
        Buffers->PlaneFlags[i] = b | kPlaneDerived;
        break;
      default:
        break;
    }
  }
}

void TPrintEngine_Generic::PrintRow(TRasterBuffers &buffers) {
  if (buffers.Width < 1) return;
  auto halftonePlanes = [&](std::int32_t classBit, bool selectMatrix) {
    for (int i = 0; i < buffers.PlaneCount; ++i) {
      if ((buffers.PlaneFlags[i] & classBit) == 0) continue;
      std::uint8_t *row = PlaneRow(buffers, i);
      // A plane without a row of full width is passed over before its phases move.
      if (row == nullptr) continue;
      if (selectMatrix && HalftoneMethod == kMultiCustomScreen) SelectMultiScreen(i);
      TScreenStep &s = buffers.ScreenSteps[i];
      // Phases wrap like the 32-bit registers they model.
      s.PhaseA = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.PhaseA) +
                                           static_cast<std::uint32_t>(s.SineStep));
      s.PhaseB = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.PhaseB) +
                                           static_cast<std::uint32_t>(s.CosineStep));
      SetScreenPhases(s.PhaseA, s.PhaseB);
      std::int32_t *errors = buffers.ErrorRows[i].empty() ? nullptr : buffers.ErrorRows[i].data();
      if (Halftone != nullptr) {
        Halftone(row, row, errors, buffers.Width, s.SineStep, s.CosineStep, buffers.Direction);
      }
    }
  };
  SelectLevelTables(LevelPair::Plain);
  halftonePlanes(kPlanePlain, true);
  SelectLevelTables(LevelPair::Split);
  halftonePlanes(kPlaneSplit, false);

  const std::int32_t bits = BitsPerDot;
  auto two = [&](int source, int derived) {
    std::uint8_t *s = PlaneRow(buffers, source);
    std::uint8_t *d = PlaneRow(buffers, derived);
    if (s != nullptr && d != nullptr) device::SplitTwoWay(s, d, buffers.Width, bits);
  };
  auto three = [&](int source, int m, int n) {
    std::uint8_t *s = PlaneRow(buffers, source);
    std::uint8_t *pm = PlaneRow(buffers, m);
    std::uint8_t *pn = PlaneRow(buffers, n);
    if (s != nullptr && pm != nullptr && pn != nullptr) {
      device::SplitThreeWay(s, pm, pn, buffers.Width, bits);
    }
  };
  // The splits read source rows that are already halftoned, so they come after both walks.
  switch (InkSet) {
    case 2:
      two(1, 4);
      two(2, 5);
      break;
    case 3:
      two(1, 6);
      two(2, 7);
      break;
    case 4:
      three(1, 4, 6);
      three(2, 5, 7);
      break;
    default:
      break;
  }
}

}  // namespace kv

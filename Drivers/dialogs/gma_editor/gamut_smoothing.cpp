/*
 * Repeats the engine's smoothing on one line of the descriptor after another until that line stops
 * changing, elevation pass first, then hue. Both passes share one deadline taken at the start, and
 * the outcome tells whether anything moved and whether time ran out.
 */
#include "Drivers/dialogs/gma_editor/gamut_smoothing.h"

#include "Drivers/Gamut/colour/gamut/gamut_smooth.h"

namespace kv::dialogs::gma_editor {
namespace {

// Smooths lines 0 ... 20 one way; false when the deadline passed.
bool SmoothLines(gamut::TGamutDescriptor &d, bool alongHue, double minimumAngle, double blackJ,
                 const Clock &clock, std::chrono::steady_clock::time_point deadline,
                 bool &changed) {
  for (int k = 0; k < gamut::kGamutSteps; ++k) {
    for (;;) {
      if (clock() > deadline) return false;
      const bool moved = alongHue ? gamut::GamutSmoothHue(k, d, minimumAngle)
                                  : gamut::GamutSmoothElevation(k, d, minimumAngle, blackJ);
      if (!moved) break;
      changed = true;
    }
  }
  return true;
}

}  // namespace

SmoothingOutcome SmoothDescriptor(gamut::TGamutDescriptor &d, SmoothWhat what, double minimumAngle,
                                  double blackJ, const Clock &clock) {
  SmoothingOutcome out;
  const auto deadline = clock() + kSmoothingLimit;
  // Ink takes both branches, so hue gets what time elevation left over. A timeout returns early,
  // and d keeps the smoothing done so far.
  if (what != SmoothWhat::Hue &&
      !SmoothLines(d, false, minimumAngle, blackJ, clock, deadline, out.changed)) {
    out.timedOut = true;
    return out;
  }
  if (what != SmoothWhat::Elevation &&
      !SmoothLines(d, true, minimumAngle, blackJ, clock, deadline, out.changed))
    out.timedOut = true;
  return out;
}

}  // namespace kv::dialogs::gma_editor

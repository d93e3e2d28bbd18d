#pragma once
// "Smooth Ha", "Smooth La" and "Smooth Ink" on the printer's descriptor:
// every row (or column) smoothed again while it still changes, within one
// time limit for the whole command (a row that never settles must not hang
// the editor).
#include <chrono>
#include <functional>

#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::dialogs::gma_editor {

using Clock = std::function<std::chrono::steady_clock::time_point()>;
inline constexpr std::chrono::seconds kSmoothingLimit{60};
inline constexpr const char *kSmoothingTimeout = "Assertion failure";

enum class SmoothWhat { Hue, Elevation, Ink };  // Ink: elevation, then hue

struct SmoothingOutcome {
  bool changed = false;
  bool timedOut = false;  // stopped at the limit
};

// minimumAngle in radians; blackJ is the lower end of every column.
SmoothingOutcome SmoothDescriptor(gamut::TGamutDescriptor &d, SmoothWhat what, double minimumAngle,
                                  double blackJ, const Clock &clock);

}  // namespace kv::dialogs::gma_editor

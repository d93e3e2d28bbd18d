/*
 * Judges whether a colour profile suits the current resolution and ink set, and words the labels
 * that show the verdict. CheckProfile runs its tests one after the other, each failure overwriting
 * the text of the one before, so a single message remains while the problem flag stays set once
 * raised.
 */
#include "Drivers/dialogs/settings/profile_check.h"

#include <cstdio>
#include <cstdlib>

#include "Drivers/print_core/settings/ink_sets.h"

namespace kv::dialogs {
namespace {

// Arguments go through C varargs, so strings must arrive as c_str() pointers. Text beyond 511
// characters is cut.
template <typename... A>
std::string Format(const char *format, A... args) {
  char text[512];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

ProfileCheck CheckProfile(const gamut::TProfileSearchInfo &p, const TDriverSettings &s) {
  ProfileCheck check;
  check.text = p.GenericProfile ? "Generic Profile" : "Custom Profile";
  // The 64-bit parameters keep the difference of two extreme 32-bit values from overflowing. A
  // profile at 610 passes for a setting of 600, one at 611 does not.
  const auto off = [](std::int64_t a, std::int64_t b) { return std::llabs(a - b) > 10; };
  if (off(s.ResolutionX, p.XResolution) || off(s.ResolutionY, p.YResolution)) {
    check.problem = true;
    check.text = Format("Profile Resolution (%dx%d) does not match current: %dx%d.", p.XResolution,
                        p.YResolution, s.ResolutionX, s.ResolutionY);
  }
  if (s.InkSet != p.InkSetNumber) {
    check.problem = true;
    check.text = Format("Profile is designed for a different Ink Set (%s), not %s",
                        p.InkSetName.c_str(), std::string(InkSetName(s.InkSet)).c_str());
  }
  if (p.ProfileCategory != "CLR") {
    check.problem = true;
    check.text = "Incorrect/Missing Profile";
  }
  check.profileLabel =
      Format("Profile %s (%d x %d dpi.)", p.OutputCategory.c_str(), p.XResolution, p.YResolution);
  check.currentLabel = Format("Current %d x %d dpi.", s.ResolutionX, s.ResolutionY);
  check.inkSetLabel = Format("Inkset P: %d  C: %d", p.InkSetNumber, s.InkSet);
  return check;
}

PrintModeButton CheckedPrintMode(const std::string &category) {
  if (category == "DRAFT") return PrintModeButton::Draft;
  if (category == "NORMAL") return PrintModeButton::Normal;
  if (category == "HIRES") return PrintModeButton::HiRes;
  return PrintModeButton::Custom;
}

}  // namespace kv::dialogs

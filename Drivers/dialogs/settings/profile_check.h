#pragma once
// Whether the chosen profile fits the chosen printing condition, and which
// print-mode button the General page checks.
#include <string>

#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

struct ProfileCheck {
  bool problem = false;
  std::string text;          // the status label and the error picture's hint
  std::string profileLabel;  // "Profile NORMAL (600 x 600 dpi.)"
  std::string currentLabel;  // "Current 600 x 600 dpi."
  std::string inkSetLabel;   // "Inkset P: 0  C: 0"
};

// The four rules, the last that applies winning: the profile's kind
// ("Custom Profile" / "Generic Profile"); a resolution more than 10 dpi off;
// another ink set; a profile that is not a colour profile (or cannot be
// read, whose information then has no category).
ProfileCheck CheckProfile(const gamut::TProfileSearchInfo &profile,
                          const TDriverSettings &settings);

enum class PrintModeButton { Draft, Normal, HiRes, Custom };
inline constexpr const char *kPrintModeNames[] = {"DRAFT", "NORMAL", "HIRES"};

// The button checked for a profile's print mode ("DRAFT", "NORMAL",
// "HIRES", compared exactly); any other gives Custom.
PrintModeButton CheckedPrintMode(const std::string &outputCategory);

}  // namespace kv::dialogs

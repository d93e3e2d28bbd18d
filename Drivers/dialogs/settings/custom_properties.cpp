/*
 * Moves print settings between the driver record and the controls of the property pages. Filling
 * the form forces list and cutter values into what their controls can show, while spin edits get
 * plain text. Storing goes the other way: number texts are parsed and range-checked one by one,
 * and a rejected one leaves its record field alone and adds a message, so one bad entry does not
 * stop the rest from being stored.
 */
#include "Drivers/dialogs/settings/custom_properties.h"

#include <cmath>
#include <cstdio>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/ink_sets.h"
#include "Drivers/print_core/settings/settings_ranges.h"

namespace kv::dialogs {

// The range is tested on the double before the cast, because converting an out-of-range value to
// int is undefined. A velocity of 2.54 gives 25.4 and so position 25; 4.2 gives 42, which is above
// 40, and falls back to 30.
int VelocityPosition(float v) {
  if (!std::isfinite(v)) return kCutterBarFallback;
  const double p = std::nearbyint(static_cast<double>(v) * 10.0);
  if (p < kVelocityMin || p > kVelocityMax) return kCutterBarFallback;
  return static_cast<int>(p);
}

int ForcePosition(std::int32_t f) {
  return f < kForceMin || f > kForceMax ? kCutterBarFallback : static_cast<int>(f);
}

float VelocityFromPosition(int position) {
  return static_cast<float>(position * 0.1);
}

std::string VelocityLabel(int position) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f cm/s", position * 0.1);
  return text;
}

std::string ForceLabel(int position) {
  return std::to_string(position) + " gf";
}

// With a count of 6, value 5 is kept while 6 and -1 both give the fallback.
int ListIndex(std::int32_t value, int count, int fallback) {
  return value >= 0 && value < count ? static_cast<int>(value) : fallback;
}

void PropertiesFromSettings(const TDriverSettings &s, PropertiesForm &f) {
  f.useWax = s.UseWax != 0;
  f.inkSet = std::to_string(s.InkSet);
  // An ink set the list does not know leaves the list without a selection, while the text beside
  // it still shows the stored number.
  f.inkSetList = ListIndex(s.InkSet, static_cast<int>(kInkSetDialogTexts.size()), -1);
  f.dotStyle = ListIndex(s.DotStyle, static_cast<int>(kDotStyleTexts.size()), 0);
  f.passes = std::to_string(s.Passes);
  f.resolutionX = std::to_string(s.ResolutionX);
  f.resolutionY = std::to_string(s.ResolutionY);
  f.header = GetShortString(s.Header);
  f.footer = GetShortString(s.Footer);
  f.roll = s.RollMedia != 0;
  f.pageWidth.SetValue(s.PageWidth);
  f.pageHeight.SetValue(s.PageHeight);
  f.cutMedia = s.CutMedia != 0;
  f.penMode = s.PenMode != 0;
  f.velocity = VelocityPosition(s.CutVelocity);
  f.force = ForcePosition(s.CutForce);
}

std::vector<std::string> SettingsFromProperties(const PropertiesForm &f, TDriverSettings &s) {
  std::vector<std::string> problems;
  // Target is written only after both the parse and the range check pass, so the messages can
  // quote it as the value being kept.
  auto number = [&](std::string_view field, std::string_view label, const std::string &text,
                    std::int32_t &target) {
    const auto v = ini::ParseInteger(text);
    if (!v) {
      problems.push_back("\"" + text + "\" is not a number for " + std::string(label) +
                         "; it keeps " + std::to_string(target) + ".");
      return;
    }
    const std::string range = SettingsRangeProblem(field, *v);
    if (!range.empty()) {
      problems.push_back(range + "; it keeps " + std::to_string(target) + ".");
      return;
    }
    target = *v;
  };
  s.DotStyle =
      f.dotStyle >= 0 && f.dotStyle < static_cast<int>(kDotStyleTexts.size()) ? f.dotStyle : 0;
  // The ink set is read from the text, not from the list's selection.
  number("InkSet", "Ink Set", f.inkSet, s.InkSet);
  number("Passes", "Passes", f.passes, s.Passes);
  number("ResolutionX", "Hor. DPI", f.resolutionX, s.ResolutionX);
  number("ResolutionY", "Vert. DPI", f.resolutionY, s.ResolutionY);
  s.RollMedia = f.roll ? 1 : 0;
  s.UseWax = f.useWax ? 1 : 0;
  s.PageWidth = f.pageWidth.Value();
  s.PageHeight = f.pageHeight.Value();
  // Longer texts are cut to 40 characters; substr from 0 is valid for an empty text too.
  SetShortString(s.Header, std::string_view(f.header).substr(0, kHeaderChars));
  SetShortString(s.Footer, std::string_view(f.footer).substr(0, kHeaderChars));
  s.CutMedia = f.cutMedia ? 1 : 0;
  s.PenMode = f.penMode ? 1 : 0;
  // The position is checked before scaling, so a bad one is stored as 30 x 0.1 = 3.0 cm/s.
  s.CutVelocity = VelocityFromPosition(
      f.velocity < kVelocityMin || f.velocity > kVelocityMax ? kCutterBarFallback : f.velocity);
  s.CutForce = f.force < kForceMin || f.force > kForceMax ? kCutterBarFallback : f.force;
  return problems;
}

}  // namespace kv::dialogs

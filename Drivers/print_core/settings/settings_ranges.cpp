/*
 * Checks settings against one table of inclusive limits and words the first violation as a
 * message. Lookup by field name feeds the single-value check, which in turn serves the pass over a
 * whole record. An empty string means no problem throughout. Values are reported, never clamped or
 * changed.
 */
#include "Drivers/print_core/settings/settings_ranges.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kv {
namespace {

// Doubles as a marker: a field with this maximum gets the "at least" wording instead of a range.
constexpr std::int64_t kNoMax = INT32_MAX;

// InkSet ends at 5 although the name table runs to 10, so the placeholders and "MONO" are out of
// range. InkSetJobProblem repeats these limits and must change with them.
constexpr std::array<SettingsRange, 9> kRanges{{
    {"InkSet", 0, 5},
    {"DotStyle", 0, 5},
    {"DitherMethod", 0, 5},
    {"NoiseLevel", 0, 128},
    {"ResolutionX", 1, kMaxResolutionDpi},
    {"ResolutionY", 1, kMaxResolutionDpi},
    {"Passes", 1, kNoMax},
    {"PrinterIndex", -1, kNoMax},
    {"ScreenAngles", 0, 90},
}};

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

}  // namespace

// Without a bracket, find gives npos and substr keeps the whole name.
std::optional<SettingsRange> SettingsFieldRange(std::string_view field) {
  // "ScreenAngles[3]" shares the range of all eight angles.
  const std::string_view base = field.substr(0, field.find('['));
  for (const auto &r : kRanges)
    if (r.field == base) return r;
  return std::nullopt;
}

std::string SettingsRangeProblem(std::string_view field, double value) {
  const auto range = SettingsFieldRange(field);
  // A name missing from the table also yields an empty result, so a misspelt field passes
  // unnoticed.
  if (!range) return {};
  // NaN and infinities fail here and are reported like any other bad value.
  if (std::isfinite(value) && value >= static_cast<double>(range->min) &&
      value <= static_cast<double>(range->max))
    return {};
  // The full name is kept, index included: "ScreenAngles[3] must be between 0 and 90 (95 given)".
  std::string text(field);
  if (range->max == kNoMax)
    text += " must be at least " + std::to_string(range->min);
  else
    text += " must be between " + std::to_string(range->min) + " and " + std::to_string(range->max);
  return text + " (" + Number(value) + " given)";
}

std::string FirstSettingsRangeProblem(const TDriverSettings &s) {
  // Array order decides which problem is reported when several exist; a double holds every 32-bit
  // integer exactly, so the limits compare correctly.
  const std::array<std::pair<std::string_view, double>, 8> ints{{
      {"InkSet", s.InkSet},
      {"DotStyle", s.DotStyle},
      {"DitherMethod", s.DitherMethod},
      {"NoiseLevel", s.NoiseLevel},
      {"ResolutionX", s.ResolutionX},
      {"ResolutionY", s.ResolutionY},
      {"Passes", s.Passes},
      {"PrinterIndex", s.PrinterIndex},
  }};
  for (const auto &[name, value] : ints) {
    std::string problem = SettingsRangeProblem(name, value);
    if (!problem.empty()) return problem;
  }
  for (int i = 0; i < 8; ++i) {
    std::string problem =
        SettingsRangeProblem("ScreenAngles[" + std::to_string(i) + "]", s.ScreenAngles[i]);
    if (!problem.empty()) return problem;
  }
  return {};
}

std::string InkSetJobProblem(std::int32_t inkSet) {
  if (inkSet >= 0 && inkSet <= 5) return {};
  return "The settings name ink set " + std::to_string(inkSet) +
         ", which this printer does not have (ink sets 0 to 5).\rChoose an ink set in the "
         "printer settings; the job is not printed.";
}

}  // namespace kv

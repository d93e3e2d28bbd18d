#pragma once
// The ranges the settings record documents for the fields a job is made of.
// A host's blob may carry anything (its acceptance rule looks at the
// signature only), but nothing the driver offers for editing - the dialog,
// kvhost - lets a value outside these ranges in, and a job refuses an ink
// set it has no planes for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vantor_tx40.h"

namespace kv {

struct SettingsRange {
  std::string_view field;
  std::int64_t min;
  std::int64_t max;
};

// Beyond this the job record's products (resolution x 297) leave 32 bits.
inline constexpr std::int64_t kMaxResolutionDpi = 100000;

// The integer fields with a documented range, by their record names.
std::optional<SettingsRange> SettingsFieldRange(std::string_view field);

// "" when value lies in the field's range (or the field has none), else the
// message that says what the field takes, e.g.
// "InkSet must be between 0 and 5 (9 given)".
std::string SettingsRangeProblem(std::string_view field, double value);

// The first field of the record outside its range, as such a message; ""
// when every field is in range.
std::string FirstSettingsRangeProblem(const TDriverSettings &settings);

// The message a job gives for an ink set it cannot print; "" for 0..5.
std::string InkSetJobProblem(std::int32_t inkSet);

}  // namespace kv

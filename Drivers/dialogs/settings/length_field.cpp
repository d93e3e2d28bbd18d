/*
 * Reads and shows lengths typed in six units, with millimetres as the common form. An entry is
 * first tried as a bare unit word, which changes only the display unit. Otherwise the number and
 * the unit letters are picked out of the same text separately, multiplied to millimetres, bounded
 * and stored. Formatting divides by the same unit table, so the display unit never alters the
 * stored value.
 */
#include "Drivers/dialogs/settings/length_field.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace kv::dialogs {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// 64 characters are enough for any finite float with three decimals, since the largest has 39
// digits before the point.
std::string Fixed(double value, int decimals, std::string_view suffix) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::string(text) + std::string(suffix);
}

}  // namespace

double MillimetresPerUnit(LengthUnit unit) {
  switch (unit) {
    case LengthUnit::Millimetres:
      return 1.0;
    case LengthUnit::Inches:
      return 25.4;
    case LengthUnit::Centimetres:
      return 10.0;
    case LengthUnit::Metres:
      return 1000.0;
    case LengthUnit::Yards:
      return 914.4;
    case LengthUnit::Feet:
      return 304.8;
  }
  return 1.0;
}

std::string FormatLength(double mm, LengthUnit unit) {
  const double v = mm / MillimetresPerUnit(unit);
  switch (unit) {
    case LengthUnit::Millimetres:
      return Fixed(v, 1, " mm");
    case LengthUnit::Inches:
      return Fixed(v, 3, " in");
    case LengthUnit::Centimetres:
      return Fixed(v, 2, " cm");
    case LengthUnit::Metres:
      return Fixed(v, 3, " M");
    case LengthUnit::Yards:
      return Fixed(v, 3, " Y");
    case LengthUnit::Feet:
      return Fixed(v, 3, " F");
  }
  // Reached only by a value outside the enumerators; it matches the factor of 1.0 that
  // MillimetresPerUnit gives for it.
  return Fixed(v, 1, " mm");
}

std::string LengthHint(double mm) {
  return Fixed(mm, 1, " mm") + "\n" + Fixed(mm / 25.4, 3, " inches") + "\n" +
         Fixed(mm / 304.8, 3, " feet") + "\n" + Fixed(mm / 914.4, 3, " Yards");
}

std::optional<LengthUnit> UnitWord(std::string_view text) {
  const std::string t = Lower(text);
  if (t == "mm") return LengthUnit::Millimetres;
  if (t == "in" || t == "i" || t == "'") return LengthUnit::Inches;
  if (t == "cm") return LengthUnit::Centimetres;
  if (t == "m") return LengthUnit::Metres;
  if (t == "y") return LengthUnit::Yards;
  if (t == "f" || t == "ft" || t == "\"") return LengthUnit::Feet;
  return std::nullopt;
}

std::optional<double> LengthNumber(std::string_view text) {
  std::string number;
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') number += c;
  // An empty entry therefore counts as zero, not as unreadable.
  if (number.empty()) return 0.0;
  double v = 0.0;
  const char *end = number.data() + number.size();
  auto [p, ec] = std::from_chars(number.data(), end, v);
  // from_chars may stop early, so the end check is what refuses "5-3", where only the 5 would be
  // read.
  if (ec != std::errc() || p != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// For "5 cm" the "m" first sets 1000, then "cm" replaces it with 10, so the entry means 50 mm
// whatever the display unit. A plain "5" keeps the display unit's factor.
double LengthFactor(std::string_view text, LengthUnit display) {
  const std::string t = Lower(text);
  double factor = MillimetresPerUnit(display);
  struct Letter {
    std::string_view letters;
    double factor;
  };
  // Later entries win: "mm" and "cm" both contain "m".
  constexpr Letter kLetters[] = {{"m", 1000.0}, {"mm", 1.0},  {"i", 25.4},   {"'", 25.4},
                                 {"cm", 10.0},  {"f", 304.8}, {"\"", 304.8}, {"y", 914.4}};
  for (const Letter &l : kLetters)
    if (t.find(l.letters) != std::string::npos) factor = l.factor;
  return factor;
}

LengthEntry LengthField::Enter(std::string_view text) {
  LengthEntry entry;
  // The unit word must be tried first: it has no digits, so LengthNumber would read it as 0 and
  // wipe the value.
  if (auto unit = UnitWord(text)) {
    unit_ = *unit;
    entry.unitSwitched = true;
    return entry;
  }
  const auto number = LengthNumber(text);
  if (!number) {
    // The stored value stays as it is (it is never scaled by a unit).
    entry.unreadable = true;
    return entry;
  }
  double mm = *number * LengthFactor(text, unit_);
  // A single nonzero bound turns both on: with 0 and 1000, an entry of -5 becomes 0.
  const bool bounded = lower_ != 0.0f || upper_ != 0.0f;
  if (bounded && (mm < lower_ || mm > upper_)) {
    mm = mm < lower_ ? lower_ : upper_;
    entry.clamped = true;
  }
  // Written as a negated comparison so that NaN is refused too; the limit lies just under the
  // largest float, keeping the cast below in range.
  if (!(std::fabs(mm) <= 3.0e38)) {
    entry.unreadable = true;
    return entry;
  }
  const float next = static_cast<float>(mm);
  // Compared before value_ is overwritten. A smaller move, such as 100 to 100.05, is still stored
  // but not reported as a change.
  entry.changed = std::fabs(static_cast<double>(next) - value_) >= 0.1;
  value_ = next;
  return entry;
}

}  // namespace kv::dialogs

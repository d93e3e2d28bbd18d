#pragma once
// The unit-aware length field of the page-size page: the value is kept in
// millimetres (single precision, as the record stores it) and shown in one
// of six display units. Typing a unit word switches the unit; typing a number
// with or without a unit letter sets the value.
#include <optional>
#include <string>
#include <string_view>

namespace kv::dialogs {

enum class LengthUnit { Millimetres, Inches, Centimetres, Metres, Yards, Feet };

double MillimetresPerUnit(LengthUnit unit);

// The value shown in the unit: "304.8 mm", "12.000 in", "30.48 cm",
// "0.305 M", "0.333 Y", "1.000 F".
std::string FormatLength(double millimetres, LengthUnit unit);

// The four lines of the field's hint, joined with "\n": millimetres, inches,
// feet and yards ("304.8 mm", "12.000 inches", "1.000 feet", "0.333 Yards").
std::string LengthHint(double millimetres);

// The unit a whole text names ("mm"; "in", "i", "'"; "cm"; "m"; "y"; "f",
// "ft", "\""), compared in lower case; nullopt for anything else.
std::optional<LengthUnit> UnitWord(std::string_view text);

// What one entry did to the field.
struct LengthEntry {
  bool unitSwitched = false;  // the text was a unit word
  bool unreadable = false;    // no number could be read: the value is kept
  bool changed = false;       // the value moved by 0.1 mm or more
  bool clamped = false;       // outside the bounds: the nearer bound was taken
};

class LengthField {
 public:
  explicit LengthField(float millimetres = 0.0f, LengthUnit unit = LengthUnit::Millimetres)
      : value_(millimetres), unit_(unit) {}

  float Value() const { return value_; }
  void SetValue(float millimetres) { value_ = millimetres; }
  LengthUnit Unit() const { return unit_; }
  void SetUnit(LengthUnit unit) { unit_ = unit; }
  // Both 0: no bounds.
  void SetBounds(float lower, float upper) {
    lower_ = lower;
    upper_ = upper;
  }

  std::string Text() const { return FormatLength(value_, unit_); }
  std::string Hint() const { return LengthHint(value_); }

  // The text typed when the field loses focus or Enter is pressed.
  LengthEntry Enter(std::string_view text);

 private:
  float value_;
  LengthUnit unit_;
  float lower_ = 0.0f;
  float upper_ = 0.0f;
};

// The number in a text as the field reads it: its digits, minus signs and
// points in order ("0" when there are none); nullopt when those do not form
// a number ("1.2.3").
std::optional<double> LengthNumber(std::string_view text);

// The millimetres per unit a text asks for: the display unit's, replaced by
// each unit letter found in the text, checked in the order m, mm, i, ', cm,
// f, ", y.
double LengthFactor(std::string_view text, LengthUnit display);

}  // namespace kv::dialogs

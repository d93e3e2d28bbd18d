#pragma once
// The "Properties" and "Page Size" pages: their control values, how they are
// filled from the settings record and how they are stored back.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/dialogs/settings/length_field.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

inline constexpr std::array<std::string_view, 6> kDotStyleTexts = {"0.  N",  "1.  K4", "2.  K5",
                                                                   "3.  V1", "4.  V2", "5.  V3"};

// Velocity bar 10..40 (stored as position x 0.1 cm/s) and force bar
// 30..200 gf; a value a bar refuses shows the fallback.
inline constexpr int kVelocityMin = 10, kVelocityMax = 40;
inline constexpr int kForceMin = 30, kForceMax = 200;
inline constexpr int kCutterBarFallback = 30;
inline constexpr std::size_t kHeaderChars = 40;

int VelocityPosition(float cutVelocity);   // round(v x 10); 30 outside 10..40 or not finite
int ForcePosition(std::int32_t cutForce);  // the force; 30 outside 30..200
float VelocityFromPosition(int position);  // position x 0.1
std::string VelocityLabel(int position);   // "%.1f cm/s"
std::string ForceLabel(int position);      // "%d gf"

// A list index from a stored value: the value when 0 <= v < count, else
// fallback (-1 for no selection).
int ListIndex(std::int32_t value, int count, int fallback);

// What the two pages' controls hold. Spin edits are kept as the text they
// show, because a user can type anything into them.
struct PropertiesForm {
  bool useWax = false;
  std::string inkSet;       // spin edit beside "Ink Set"
  int inkSetList = -1;      // the ink-set list's selection
  int dotStyle = 0;         // the dot-style list's index
  std::string passes;       // "Passes"
  std::string resolutionX;  // "Hor. DPI"
  std::string resolutionY;  // "Vert. DPI"
  std::string header;
  std::string footer;
  bool roll = true;
  LengthField pageWidth{0.0f, LengthUnit::Inches};
  LengthField pageHeight{0.0f, LengthUnit::Inches};
  bool landscape = false;
  bool cutMedia = false;
  bool penMode = false;
  int velocity = kCutterBarFallback;
  int force = kCutterBarFallback;
};

// Fills the controls from the record. The length fields keep their display
// unit.
void PropertiesFromSettings(const TDriverSettings &settings, PropertiesForm &form);

// Stores the controls into the record. A field whose control holds text
// that is not a number, or a value outside the field's range, keeps the
// field's previous value; one message per such field is returned.
std::vector<std::string> SettingsFromProperties(const PropertiesForm &form,
                                                TDriverSettings &settings);

}  // namespace kv::dialogs

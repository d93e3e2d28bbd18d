#pragma once
// The user's monitor as the soft proof needs it: primaries, gammas, white,
// flare and viewing brightness, and the size of the preview palette. Stored
// as INI sections "MON_0" (in use) ... "MON_20" (the standard monitors).
#include <optional>
#include <string>
#include <string_view>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

inline constexpr int kMonitorDescriptionChars = 20;
inline constexpr int kMaxMonitorSection = 20;
inline constexpr char kMonitorsFileName[] = "Monitors.ini";

struct TMonitorSettings {
  std::string Description = "Default Monitor";
  Xyz Red{0.4124, 0.2126, 0.0193};
  double RedGamma = 2.2;
  Xyz Green{0.3576, 0.7152, 0.1192};
  double GreenGamma = 2.2;
  Xyz Blue{0.1805, 0.0722, 0.9505};
  double BlueGamma = 2.2;
  Xyz White{0.95, 1.0, 1.089};
  Xyz Flare{0.95, 1.0, 1.089};
  double FieldBrightness = 80;
  double FlareRatio = 0.01;
  int PaletteLevel = 1500;
};

// The fields a user or a file can get wrong in a way the appearance model
// cannot take: gammas, the white's Y and the field brightness must be
// positive finite numbers, every other number finite.
enum class MonitorField {
  RedX,
  RedY,
  RedZ,
  RedGamma,
  GreenX,
  GreenY,
  GreenZ,
  GreenGamma,
  BlueX,
  BlueY,
  BlueZ,
  BlueGamma,
  WhiteX,
  WhiteY,
  WhiteZ,
  FlareX,
  FlareY,
  FlareZ,
  FieldBrightness,
  FlareRatio,
};
inline constexpr int kMonitorFieldCount = 20;
bool MonitorValueAcceptable(MonitorField field, double value);
// Sets the field when the value is acceptable; false (field unchanged) otherwise.
bool SetMonitorField(TMonitorSettings &s, MonitorField field, double value);
double GetMonitorField(const TMonitorSettings &s, MonitorField field);
// The key of the field in a "MON_" section ("RX", "WY", "FB", ...).
std::string_view MonitorFieldKey(MonitorField field);

std::string MonitorSectionName(int number);

// Reads the section over s: a missing key, or a value the field refuses,
// keeps what s held. The description is cut to 20 characters.
void ReadMonitorSettings(const ini::IniFile &doc, std::string_view section, TMonitorSettings &s);
void WriteMonitorSettings(ini::IniFile &doc, std::string_view section, const TMonitorSettings &s);

// The monitor in use for the soft proof: SetMonitorViewing with the
// primaries as matrix columns, and the palette size within 500 ... 2000.
// False when the appearance model refused the values (it keeps the monitor
// it had).
bool ApplyMonitorSettings(const TMonitorSettings &s);

}  // namespace kv::gamut

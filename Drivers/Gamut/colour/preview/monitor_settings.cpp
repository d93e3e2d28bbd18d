/*
 * Moves monitor settings between a plain struct, INI sections and the viewing model. Each
 * floating-point field is reached by its MonitorField number: a table gives the INI key, a switch
 * gives the address, and SetMonitorField checks a value before storing it. Reading and writing
 * loop over the same numbers, so they cover the same keys. ApplyMonitorSettings then hands a
 * filled struct to the preview and the viewing model.
 */
#include "Drivers/Gamut/colour/preview/monitor_settings.h"

#include <array>
#include <cmath>

#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"

namespace kv::gamut {
namespace {

// Indexed by the enum's value, so the order must match MonitorField: RedGamma is 3 and finds "RG".
// A field inserted in only one of the two would shift the keys after it.
constexpr std::array<std::string_view, kMonitorFieldCount> kKeys = {
    "RX", "RY", "RZ", "RG", "GX", "GY", "GZ", "GG", "BX", "BY",
    "BZ", "BG", "WX", "WY", "WZ", "FX", "FY", "FZ", "FB", "FR"};

// The pointer leads into s and lasts only as long as s does.
double *FieldPointer(TMonitorSettings &s, MonitorField f) {
  switch (f) {
    case MonitorField::RedX:
      return &s.Red.X;
    case MonitorField::RedY:
      return &s.Red.Y;
    case MonitorField::RedZ:
      return &s.Red.Z;
    case MonitorField::RedGamma:
      return &s.RedGamma;
    case MonitorField::GreenX:
      return &s.Green.X;
    case MonitorField::GreenY:
      return &s.Green.Y;
    case MonitorField::GreenZ:
      return &s.Green.Z;
    case MonitorField::GreenGamma:
      return &s.GreenGamma;
    case MonitorField::BlueX:
      return &s.Blue.X;
    case MonitorField::BlueY:
      return &s.Blue.Y;
    case MonitorField::BlueZ:
      return &s.Blue.Z;
    case MonitorField::BlueGamma:
      return &s.BlueGamma;
    case MonitorField::WhiteX:
      return &s.White.X;
    case MonitorField::WhiteY:
      return &s.White.Y;
    case MonitorField::WhiteZ:
      return &s.White.Z;
    case MonitorField::FlareX:
      return &s.Flare.X;
    case MonitorField::FlareY:
      return &s.Flare.Y;
    case MonitorField::FlareZ:
      return &s.Flare.Z;
    case MonitorField::FieldBrightness:
      return &s.FieldBrightness;
    case MonitorField::FlareRatio:
      return &s.FlareRatio;
  }
  // Reached only by a number outside the enum; the loops below stay within 0 to 19.
  return &s.FlareRatio;
}

}  // namespace

bool MonitorValueAcceptable(MonitorField field, double value) {
  // Stops NaN and infinities for all fields; for those in the default case it is the only test.
  if (!std::isfinite(value)) return false;
  switch (field) {
    case MonitorField::RedGamma:
    case MonitorField::GreenGamma:
    case MonitorField::BlueGamma:
    case MonitorField::WhiteY:
    case MonitorField::FieldBrightness:
      return value > 0;
    // Zero is accepted here, unlike for a gamma or the field brightness.
    case MonitorField::FlareRatio:
      return value >= 0;
    default:
      return true;
  }
}

bool SetMonitorField(TMonitorSettings &s, MonitorField field, double value) {
  if (!MonitorValueAcceptable(field, value)) return false;
  *FieldPointer(s, field) = value;
  return true;
}

double GetMonitorField(const TMonitorSettings &s, MonitorField field) {
  // The cast lets one switch serve reading and writing; nothing is written through the pointer
  // here.
  return *FieldPointer(const_cast<TMonitorSettings &>(s), field);
}

std::string_view MonitorFieldKey(MonitorField field) {
  return kKeys[static_cast<std::size_t>(field)];
}

std::string MonitorSectionName(int number) {
  return "MON_" + std::to_string(number);
}

void ReadMonitorSettings(const ini::IniFile &doc, std::string_view section, TMonitorSettings &s) {
  // The present text serves as the fallback, and substr leaves a shorter one whole.
  s.Description =
      doc.ReadString(section, "DESC", s.Description).substr(0, kMonitorDescriptionChars);
  for (int i = 0; i < kMonitorFieldCount; ++i) {
    const auto f = static_cast<MonitorField>(i);
    // The present value is the fallback for a missing key, and the result is ignored because a
    // refusal simply leaves the field alone: "RG" of 0 keeps a gamma of 2.2.
    SetMonitorField(s, f, doc.ReadFloat(section, MonitorFieldKey(f), GetMonitorField(s, f)));
  }
  s.PaletteLevel = doc.ReadInteger(section, "PALETTELEVEL", s.PaletteLevel);
}

void WriteMonitorSettings(ini::IniFile &doc, std::string_view section, const TMonitorSettings &s) {
  // Cut on writing as well, since the struct itself does not limit the length.
  doc.WriteString(section, "DESC", s.Description.substr(0, kMonitorDescriptionChars));
  for (int i = 0; i < kMonitorFieldCount; ++i) {
    const auto f = static_cast<MonitorField>(i);
    doc.WriteFloat(section, MonitorFieldKey(f), GetMonitorField(s, f));
  }
  doc.WriteInteger(section, "PALETTELEVEL", s.PaletteLevel);
}

bool ApplyMonitorSettings(const TMonitorSettings &s) {
  MonitorViewing m;
  m.Red = s.Red;
  m.Green = s.Green;
  m.Blue = s.Blue;
  m.Gamma[0] = s.RedGamma;
  m.Gamma[1] = s.GreenGamma;
  m.Gamma[2] = s.BlueGamma;
  m.White = s.White;
  m.FlareColour = s.Flare;
  m.LA = s.FieldBrightness;
  m.Flare = s.FlareRatio;
  // The palette size is passed on whether or not the viewing values are then accepted; the
  // returned result speaks for the viewing values alone.
  SetPreviewColours(s.PaletteLevel);
  return SetMonitorViewing(m);
}

}  // namespace kv::gamut

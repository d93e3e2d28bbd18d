/*
 * Fills and changes the settings record in place, and decides whether a blob from the host may
 * replace it. The blob is laid over the encoded bytes of the current record and decoded into a
 * separate candidate, so a refused one never reaches the caller's record. Defaults and print modes
 * assign fields directly and check no ranges.
 */
#include "Drivers/print_core/settings/driver_settings.h"

#include <cstring>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/settings_codec.h"

namespace kv {

void SetFixedDefaults(TDriverSettings &s) {
  s.RecordSize = kSettingsRecordSize;
  SetShortString(s.Signature, kSettingsSignature);
  s.RollMedia = 1;
  s.CutMedia = 0;
  s.UseWax = 0;
  s.PenMode = 0;
  s.CutVelocity = 3.0f;
  s.CutForce = 30;
  SetShortString(s.Header, "");
  SetShortString(s.Footer, "");
  s.ResolutionX = 600;
  s.ResolutionY = 600;
  s.InkSet = 0;
  s.DotStyle = 0;
  s.Passes = 2;
  s.PrinterIndex = -1;
  SetShortString(s.OutputFile, "");
  s.PageWidth = 320.0f;
  s.PageHeight = 0.0f;
  s.DitherMethod = 5;
}

bool HasDriverSignature(const TDriverSettings &s) {
  // The first byte is the text length, 11 here; comparing it first rejects a longer text that
  // merely starts the same.
  return s.Signature[0] == kSettingsSignature.size() &&
         std::memcmp(s.Signature + 1, kSettingsSignature.data(), kSettingsSignature.size()) == 0;
}

bool AcceptSettingsBlob(TDriverSettings &settings, const void *source, std::int32_t length) {
  if (length > kSettingsRecordSize) return false;
  // With a null source or a length of zero or less nothing is copied, and the result rests on the
  // signature already in the record.
  SettingsBytes bytes = EncodeSettings(settings);
  if (length > 0 && source != nullptr)
    std::memcpy(bytes.data(), source, static_cast<std::size_t>(length));
  TDriverSettings candidate = DecodeSettings(bytes.data());
  if (!HasDriverSignature(candidate)) return false;
  settings = candidate;
  return true;
}

void ApplyPrintMode(TDriverSettings &s, std::string_view mode) {
  if (mode == "CUSTOM") return;
  if (mode == "DRAFT") {
    s.ResolutionX = 300;
    s.ResolutionY = 300;
    s.Passes = 1;
  } else if (mode == "HIRES") {
    s.ResolutionX = 1200;
    s.ResolutionY = 600;
    s.Passes = 8;
  } else {
    s.ResolutionX = 600;
    s.ResolutionY = 600;
    s.Passes = 4;
  }
  s.DotStyle = 0;
}

}  // namespace kv

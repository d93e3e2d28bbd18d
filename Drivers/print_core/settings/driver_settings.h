#pragma once
// The settings record's own rules: its fixed defaults and how a blob from the
// host is accepted. Operations that join the record with the colour engine
// (reset, apply profile) are in settings_profile.h.
#include <cstdint>
#include <string_view>

#include "vantor_tx40.h"

namespace kv {

inline constexpr std::int32_t kSettingsRecordSize = 2336;
inline constexpr std::string_view kSettingsSignature = "Vantor_TX40";

// The fixed defaults: everything of a reset except the profile, the colour
// parameters, NoiseLevel, the screen angles and the reserved bytes.
void SetFixedDefaults(TDriverSettings &settings);

// True when the Signature field holds exactly "Vantor_TX40".
bool HasDriverSignature(const TDriverSettings &settings);

// Takes a blob of length bytes over the start of the record. Longer than
// the record: nothing happens. Otherwise the bytes are copied (a shorter
// blob keeps the rest) and kept only when the signature then matches; a
// foreign or damaged blob leaves every byte as it was. Returns whether the
// blob was taken.
bool AcceptSettingsBlob(TDriverSettings &settings, const void *source, std::int32_t length);

// The print-mode table of profiles and mode buttons: "DRAFT" 300 x 300,
// 1 pass; "HIRES" 1200 x 600, 8 passes; "CUSTOM" unchanged; any other text
// 600 x 600, 4 passes; dot style 0 unless unchanged.
void ApplyPrintMode(TDriverSettings &settings, std::string_view mode);

}  // namespace kv

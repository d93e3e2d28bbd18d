#pragma once
// The settings record in the store: one binary value "Vantor_TX40" of
// exactly 2,336 bytes under "\software\Kelvastor".
#include "Drivers/platform/store/store.h"
#include "vantor_tx40.h"

namespace kv::platform {

// Reads the stored record into settings and completes a bare ProfileName
// with "Profiles/" beside the host program. True ("loaded") only when the
// value holds exactly 2,336 bytes; a value of any other size counts as
// missing and leaves settings as they were.
bool LoadSettings(TDriverSettings &settings, const Store &store);
bool SaveSettings(const TDriverSettings &settings, Store &store);

// Presets: copies of the record under "\software\Kelvastor\Vantor_TX40",
// one value per preset name.
bool LoadPreset(TDriverSettings &settings, std::string_view name, const Store &store);
bool SavePreset(const TDriverSettings &settings, std::string_view name, Store &store);

}  // namespace kv::platform

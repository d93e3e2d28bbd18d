#pragma once
// The settings record in the store: one binary value "Vantor_TX40" of
// exactly 2,336 bytes under "\software\Kelvastor".
#include <functional>

#include "Drivers/platform/store/store.h"
#include "vantor_tx40.h"

namespace kv::platform {

// Reads the stored record into settings and completes a bare ProfileName
// with "Profiles/" beside the host program. True ("loaded") only when the
// value holds exactly 2,336 bytes; a value of any other size counts as
// missing and leaves settings as they were.
bool LoadSettings(TDriverSettings &settings, const Store &store);
bool SaveSettings(const TDriverSettings &settings, Store &store);

// A read-modify-write of the stored record under the store's lock, held
// from the read to the rename, so concurrent writers of different fields
// never lose each other's changes. change gets the stored record (loaded as
// LoadSettings does; when none is stored, settings as passed in, with
// loaded false) and returns false to leave the store alone. On success
// settings holds what was stored.
bool ModifySettings(TDriverSettings &settings, Store &store,
                    const std::function<bool(TDriverSettings &record, bool loaded)> &change);

// What the settings dialog's OK stores: the fields the user changed (every
// byte where edited differs from the record the dialog started from) are
// written over the record stored now, in one locked read-modify-write; the
// fields someone else saved meanwhile stay. settings receives the result.
bool SaveSettingsChanges(const TDriverSettings &before, const TDriverSettings &edited,
                         TDriverSettings &settings, Store &store);

// Presets: copies of the record under "\software\Kelvastor\Vantor_TX40",
// one value per preset name.
bool LoadPreset(TDriverSettings &settings, std::string_view name, const Store &store);
bool SavePreset(const TDriverSettings &settings, std::string_view name, Store &store);

}  // namespace kv::platform

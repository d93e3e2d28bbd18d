/*
 * Keeps named copies of the settings record as binary values in a store and brings them back. Name
 * lists are built through AddPresetName, which relies on FindPresetName, so two names that differ
 * only in case share one entry. ReadPreset works on a copy and hands it over once its checks have
 * passed, while storing and removing go straight to the store layer.
 */
#include "Drivers/dialogs/settings/presets.h"

#include <algorithm>

#include "Drivers/platform/store/settings_store.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/settings_codec.h"

namespace kv::dialogs {
namespace {

// The first byte of a short string is its length and the text follows, so a field of Bytes bytes
// holds at most Bytes - 1 characters. In a 64-byte field a length of 200 becomes 63.
template <std::size_t Bytes>
void Clamp(std::uint8_t (&field)[Bytes]) {
  field[0] = static_cast<std::uint8_t>(std::min<std::size_t>(field[0], Bytes - 1));
}

}  // namespace

std::vector<std::string> PresetNames(const platform::Store &store) {
  std::vector<std::string> names;
  for (const auto &n : store.ValueNames(platform::kPresetsKey)) AddPresetName(names, n);
  return names;
}

int FindPresetName(const std::vector<std::string> &names, std::string_view name) {
  const std::string folded = ini::FoldCase(name);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (ini::FoldCase(names[i]) == folded) return static_cast<int>(i);
  return -1;
}

int AddPresetName(std::vector<std::string> &names, std::string_view name) {
  const int found = FindPresetName(names, name);
  if (found >= 0) return found;
  names.emplace_back(name);
  return static_cast<int>(names.size()) - 1;
}

void ClampShortStrings(TDriverSettings &s) {
  Clamp(s.Signature);
  Clamp(s.Header);
  Clamp(s.Footer);
  Clamp(s.ProfileName);
  Clamp(s.OutputFile);
  Clamp(s.Gma.Description);
  for (auto &hue : s.Gma.Hues) Clamp(hue.Name);
}

PresetRead ReadPreset(TDriverSettings &settings, std::string_view name,
                      const platform::Store &store, std::string *message) {
  auto say = [&](std::string text) {
    if (message) *message = std::move(text);
  };
  const auto bytes = store.ReadBinary(platform::kPresetsKey, name);
  if (!bytes) {
    say("The preset \"" + std::string(name) + "\" cannot be read; the settings are unchanged.");
    return PresetRead::Missing;
  }
  if (bytes->size() != kSettingsBytes) {
    say("The preset \"" + std::string(name) + "\" holds " + std::to_string(bytes->size()) +
        " bytes instead of " + std::to_string(kSettingsBytes) + "; the settings are unchanged.");
    return PresetRead::WrongSize;
  }
  // The blob is decoded into a copy, so a refused record cannot leave the caller's settings half
  // changed.
  TDriverSettings candidate = settings;
  if (!AcceptSettingsBlob(candidate, bytes->data(), static_cast<std::int32_t>(bytes->size()))) {
    say("The preset \"" + std::string(name) +
        "\" is not a Vantor_TX40 settings record; the settings are unchanged.");
    return PresetRead::ForeignRecord;
  }
  // Done before the hand-over, so the caller never sees a length byte that points past its field.
  ClampShortStrings(candidate);
  settings = candidate;
  return PresetRead::Loaded;
}

bool StorePreset(const TDriverSettings &settings, std::string_view name, platform::Store &store) {
  return platform::SavePreset(settings, name, store);
}

bool RemovePreset(std::string_view name, platform::Store &store) {
  return store.DeleteValue(platform::kPresetsKey, name);
}

}  // namespace kv::dialogs

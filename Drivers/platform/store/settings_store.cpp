#include "Drivers/platform/store/settings_store.h"

#include "Drivers/print_core/settings/settings_codec.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"

namespace kv::platform {
namespace {

bool LoadRecord(TDriverSettings &settings, std::string_view key, std::string_view name,
                const Store &store) {
  auto bytes = store.ReadBinary(key, name);
  if (!bytes || bytes->size() != kSettingsBytes) return false;
  settings = DecodeSettings(bytes->data());
  return true;
}

bool SaveRecord(const TDriverSettings &settings, std::string_view key, std::string_view name,
                Store &store) {
  SettingsBytes bytes = EncodeSettings(settings);
  return store.WriteBinary(key, name, bytes);
}

}  // namespace

bool LoadSettings(TDriverSettings &settings, const Store &store) {
  if (!LoadRecord(settings, kKelvastorKey, kSettingsValueName, store)) return false;
  CompleteProfileName(settings);
  return true;
}

bool SaveSettings(const TDriverSettings &settings, Store &store) {
  return SaveRecord(settings, kKelvastorKey, kSettingsValueName, store);
}

bool LoadPreset(TDriverSettings &settings, std::string_view name, const Store &store) {
  return LoadRecord(settings, kPresetsKey, name, store);
}

bool SavePreset(const TDriverSettings &settings, std::string_view name, Store &store) {
  return SaveRecord(settings, kPresetsKey, name, store);
}

}  // namespace kv::platform

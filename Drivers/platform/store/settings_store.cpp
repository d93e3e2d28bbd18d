/*
 * Converts a settings record to and from the fixed-size binary value kept in the store, for the
 * current settings and for named presets. Plain loads and saves do a single read or write through
 * LoadRecord and SaveRecord. ModifySettings instead runs its read, change and write inside one
 * Store::Modify callback, and SaveSettingsChanges builds on it to merge an edit into the record
 * stored at that moment. The caller's settings are replaced only on success.
 */
#include "Drivers/platform/store/settings_store.h"

#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/print_core/settings/settings_codec.h"

namespace kv::platform {
namespace {

// Value names compare without regard to case, as the store's do.
bool IsSettingsValue(std::string_view name) {
  if (name.size() != kSettingsValueName.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(name[i]) != lower(kSettingsValueName[i])) return false;
  }
  return true;
}

bool LoadRecord(TDriverSettings &settings, std::string_view key, std::string_view name,
                const Store &store) {
  auto bytes = store.ReadBinary(key, name);
  // DecodeSettings gets a bare pointer and no length, so the size must match exactly before the
  // call.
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

bool ModifySettings(TDriverSettings &settings, Store &store,
                    const std::function<bool(TDriverSettings &record, bool loaded)> &change) {
  TDriverSettings result = settings;
  bool changed = false;
  const bool ok = store.Modify([&](StoreDocument &doc) {
    TDriverSettings record = settings;
    bool loaded = false;
    if (const StoreKey *key = doc.FindKey(kKelvastorKey)) {
      // If several names match apart from case, the last one with the right size wins.
      for (const StoreValue &v : key->values) {
        if (!v.binary || v.data.size() != kSettingsBytes) continue;
        if (!IsSettingsValue(v.name)) continue;
        record = DecodeSettings(reinterpret_cast<const std::uint8_t *>(v.data.data()));
        CompleteProfileName(record);
        loaded = true;
      }
    }
    if (!change(record, loaded)) return false;
    const SettingsBytes bytes = EncodeSettings(record);
    StoreKey &key = doc.CreateKey(kKelvastorKey);
    std::string data(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    bool replaced = false;
    // Every matching value is overwritten, so duplicates that differ only in case end up with the
    // same bytes.
    for (StoreValue &v : key.values) {
      if (!IsSettingsValue(v.name)) continue;
      v.binary = true;
      v.data = data;
      replaced = true;
    }
    if (!replaced)
      key.values.push_back(StoreValue{std::string(kSettingsValueName), true, std::move(data)});
    result = record;
    changed = true;
    return true;
  });
  // Both are needed: changed shows that the callback accepted the record, ok that Modify
  // succeeded.
  if (ok && changed) settings = result;
  return ok;
}

bool SaveSettingsChanges(const TDriverSettings &before, const TDriverSettings &edited,
                         TDriverSettings &settings, Store &store) {
  const SettingsBytes was = EncodeSettings(before);
  const SettingsBytes now = EncodeSettings(edited);
  TDriverSettings result = edited;
  const bool ok = ModifySettings(result, store, [&](TDriverSettings &record, bool loaded) {
    if (!loaded) {
      record = edited;
      return true;
    }
    SettingsBytes merged = EncodeSettings(record);
    // Example for one byte: with 5 before and 7 edited, a stored 9 becomes 7; with 5 in both, the
    // stored 9 stays.
    for (std::size_t i = 0; i < merged.size(); ++i)
      if (now[i] != was[i]) merged[i] = now[i];
    record = DecodeSettings(merged.data());
    return true;
  });
  if (ok) settings = result;
  return ok;
}

bool LoadPreset(TDriverSettings &settings, std::string_view name, const Store &store) {
  // The profile name stays as stored; only LoadSettings and ModifySettings complete it.
  return LoadRecord(settings, kPresetsKey, name, store);
}

bool SavePreset(const TDriverSettings &settings, std::string_view name, Store &store) {
  return SaveRecord(settings, kPresetsKey, name, store);
}

}  // namespace kv::platform

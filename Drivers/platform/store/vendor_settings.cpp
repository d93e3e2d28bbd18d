/*
 * Loads and saves the vendor strings as separate text values under one store key. Loading starts
 * from the struct's built-in defaults and overwrites a field only when the store has a text for
 * it.
 */
#include "Drivers/platform/store/vendor_settings.h"

namespace kv::platform {

namespace {

void ReadInto(const Store &store, const char *name, std::string &field) {
  if (auto v = store.ReadString(kPresetsKey, name)) field = *v;
}

}  // namespace

VendorSettings LoadVendorSettings(const Store &store) {
  VendorSettings v;
  ReadInto(store, kVendorNameValue, v.name);
  ReadInto(store, kVendorAddressValue, v.address);
  ReadInto(store, kVendorSenderValue, v.sender);
  ReadInto(store, kVendorUploadValue, v.uploadAddress);
  ReadInto(store, kVendorServiceValue, v.serviceAddress);
  return v;
}

VendorSettings LoadVendorSettings() {
  return LoadVendorSettings(Store::Default());
}

// Each write is a locked save of its own; the chain stops at the first failure, leaving earlier
// fields stored.
bool SaveVendorSettings(const VendorSettings &v, Store &store) {
  return store.WriteString(kPresetsKey, kVendorNameValue, v.name) &&
         store.WriteString(kPresetsKey, kVendorAddressValue, v.address) &&
         store.WriteString(kPresetsKey, kVendorSenderValue, v.sender) &&
         store.WriteString(kPresetsKey, kVendorUploadValue, v.uploadAddress) &&
         store.WriteString(kPresetsKey, kVendorServiceValue, v.serviceAddress);
}

}  // namespace kv::platform

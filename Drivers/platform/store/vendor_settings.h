#pragma once
// Who makes profiles for this printer: the profile service's name, postal
// address and mail addresses, printed on calibration sheets and used for the
// profile request mail. Stored as strings beside the other settings under
// "\software\Kelvastor\Vantor_TX40"; each missing value reads as its default.
#include <string>

#include "Drivers/platform/store/store.h"

namespace kv::platform {

struct VendorSettings {
  std::string name = "Kelvastor Profile Service";
  std::string address = "Kelvastor GmbH, Profile Service";
  std::string sender = "Vantor TX40 user";                   // the From text of a request mail
  std::string uploadAddress = "profiles@kelvastor.example";  // where submissions go
  std::string serviceAddress = "service@kelvastor.example";  // for questions
};

// Value names in the store.
inline constexpr const char *kVendorNameValue = "VendorName";
inline constexpr const char *kVendorAddressValue = "VendorAddress";
inline constexpr const char *kVendorSenderValue = "ProfileSender";
inline constexpr const char *kVendorUploadValue = "ProfileUploadAddress";
inline constexpr const char *kVendorServiceValue = "ProfileServiceAddress";

VendorSettings LoadVendorSettings(const Store &store);
VendorSettings LoadVendorSettings();
bool SaveVendorSettings(const VendorSettings &vendor, Store &store);

}  // namespace kv::platform

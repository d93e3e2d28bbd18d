/*
 * Sets up the driver's state inside this process for the lifetime of one object, and turns paths
 * into the form the driver's settings can hold.
 */
#include "tools/kvhost/sheet_host.h"

#include <filesystem>
#include <stdexcept>

#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/store/settings_store.h"

namespace kvhost {

InProcessDriver::InProcessDriver() {
  kv::platform::Store store = kv::platform::Store::Default();
  // When the store yields no settings, they are reset, so the commands never run on a
  // half-prepared record.
  if (!kv::platform::LoadSettings(kv::Driver().Settings, store))
    kv::ResetSettings(kv::Driver().Settings);
}

InProcessDriver::~InProcessDriver() {
  kv::gamut::FreeProfile();
}

std::string DriverPath(const std::string &path) {
  // A relative path is resolved against the current directory first, so even a short one can
  // exceed the limit.
  std::string full = std::filesystem::absolute(path).lexically_normal().string();
  if (full.size() > 255)
    throw std::runtime_error("\"" + full +
                             "\" is longer than the 255 characters the driver's "
                             "settings hold");
  return full;
}

}  // namespace kvhost

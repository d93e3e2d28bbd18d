/*
 * Holds the application's shared state, which Start fills from the driver's own settings and the
 * caller's paths.
 */
#include "tools/tx40-app/app_state.h"

#include "Drivers/print_core/settings/settings_codec.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/settings_blob.h"

namespace tx40app {

// Built on the first call and shared by the later ones.
AppState &App() {
  static AppState state;
  return state;
}

void AppState::Start(const std::string &driverPath, const std::string &workerPath,
                     const std::string &profileFolder, const std::filesystem::path &workBase) {
  {
    // Jobs run in their own processes; the server only reads the settings.
    kvhost::Driver driver(driverPath);
    // The settings are fetched between these two calls; the decoding afterwards needs only the
    // blob.
    driver.fn().Initialize_Plugin();
    const std::vector<std::uint8_t> blob = kvhost::FetchSettings(driver.fn());
    driver.fn().Finalize_Plugin();
    const TDriverSettings s = kv::DecodeSettings(blob.data());
    defaults_.resolutionX = s.ResolutionX;
    defaults_.resolutionY = s.ResolutionY;
    defaults_.inkSet = s.InkSet;
    defaults_.ditherMethod = s.DitherMethod;
  }
  driverPath_ = driverPath;
  workerPath_ = workerPath;
  profiles_ = FindProfiles(profileFolder);
  workBase_ = workBase;
  // Set last, so Started() stays false when a step of the first start throws.
  started_ = true;
}

}  // namespace tx40app

#pragma once
// The printer application's one piece of global state: where the driver and
// the job worker are, the settings the driver starts from, the profiles it
// offers and the folder its jobs work in. Reached only through App().
#include <filesystem>
#include <string>
#include <vector>

#include "tools/tx40-app/job_choices.h"

namespace tx40app {

struct SettingsDefaults {
  std::int32_t resolutionX = 600, resolutionY = 600;
  std::int32_t inkSet = 0, ditherMethod = 5;
};

class AppState {
 public:
  // Loads the driver once to learn the settings every job starts from, and
  // finds the profiles. Throws std::runtime_error when the driver does not
  // load.
  void Start(const std::string &driverPath, const std::string &workerPath,
             const std::string &profileFolder, const std::filesystem::path &workBase);
  bool Started() const { return started_; }

  const std::string &DriverPath() const { return driverPath_; }
  const std::string &WorkerPath() const { return workerPath_; }
  const std::vector<ProfileChoice> &Profiles() const { return profiles_; }
  const std::filesystem::path &WorkBase() const { return workBase_; }
  const SettingsDefaults &Defaults() const { return defaults_; }

 private:
  bool started_ = false;
  std::string driverPath_, workerPath_;
  std::vector<ProfileChoice> profiles_;
  std::filesystem::path workBase_;
  SettingsDefaults defaults_;
};

AppState &App();

}  // namespace tx40app

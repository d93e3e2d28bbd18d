#pragma once
// A settings dialog model on its own record and store, for the window tests.
// Kept apart from the Qt test files: the job headers it needs must not meet
// Qt's keyword macros.
#include <filesystem>
#include <memory>

#include "Drivers/platform/store/store.h"
#include "Drivers/platform/ui/models/settings_model.h"
#include "vantor_tx40.h"

namespace kvtest {

class DialogUnderTest {
 public:
  // The store lives in dir/config; profiles are searched in dir.
  explicit DialogUnderTest(const std::filesystem::path &dir);
  ~DialogUnderTest();
  kv::ui::SettingsModel &Model();
  TDriverSettings &Settings();
  kv::platform::Store &Store();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kvtest

/*
 * Builds a real settings dialog over a driver state and store of its own, so window tests can read
 * what a click changed. Impl keeps all three together, and the accessors return references into
 * it. Those references are valid as long as the DialogUnderTest object lives.
 */
#include "tests/Drivers/ui/settings/dialog_under_test.h"

#include "Drivers/dialogs/settings/settings_dialog.h"
#include "Drivers/print_core/settings/driver_settings.h"

namespace kvtest {

struct DialogUnderTest::Impl {
  explicit Impl(const std::filesystem::path &dir) : store(dir / "config") {
    kv::SetFixedDefaults(driver.Settings);
    // Set after the fixed defaults so that these values are the ones that remain.
    driver.Settings.BlackGen = TBlackGenSettings{0, 0, 1, 1, 1020, 1};
    kv::dialogs::SettingsDialogContext c;
    c.store = &store;
    c.profileFolder = dir;
    c.dataFolder = dir;
    c.tempFolder = dir;
    dialog = std::make_unique<kv::dialogs::SettingsDialog>(driver, c);
  }
  kv::platform::Store store;
  kv::DriverState driver;
  // Declared last, so it is destroyed before the store and driver state it uses.
  std::unique_ptr<kv::dialogs::SettingsDialog> dialog;
};

DialogUnderTest::DialogUnderTest(const std::filesystem::path &dir)
    : impl_(std::make_unique<Impl>(dir)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
DialogUnderTest::~DialogUnderTest() = default;
kv::ui::SettingsModel &DialogUnderTest::Model() {
  return *impl_->dialog;
}
TDriverSettings &DialogUnderTest::Settings() {
  return impl_->driver.Settings;
}
kv::platform::Store &DialogUnderTest::Store() {
  return impl_->store;
}

}  // namespace kvtest

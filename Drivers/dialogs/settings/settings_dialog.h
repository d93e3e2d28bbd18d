#pragma once
// The settings dialog's model: everything the seven pages show and do, on
// the driver's settings record and the colour engine's black generation.
//
// Most edits go straight into the record (as the controls of the dialog
// always did); the fields of the Properties and Page Size pages, the profile
// name box, the queue choice and the output file are copied by the
// controls-to-settings transfer, which OK, storing a preset and "Update" run.
// Only OK saves the record to the store.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/dialogs/settings/custom_properties.h"
#include "Drivers/dialogs/settings/profile_check.h"
#include "Drivers/dialogs/settings/queue_list.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/spooler/print_queues.h"
#include "Drivers/platform/store/store.h"
#include "Drivers/platform/ui/models/settings_model.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {

// What the dialog needs from outside the record: where things live, the
// queue list, and the other windows it opens. Empty hooks disable what
// they stand for.
struct SettingsDialogContext {
  platform::Store *store = nullptr;
  std::filesystem::path profileFolder;  // where Find Closest searches
  std::filesystem::path dataFolder;     // the user's screen files
  std::filesystem::path ripFolder;      // where the output file chooser starts
  std::filesystem::path tempFolder;     // holds the table cache
  std::function<platform::QueueListing()> listQueues;
  // A file choice: caption, folder or file to start from, filter in the
  // "Name (*.a *.b);;All (*)" form, save; nullopt when cancelled.
  std::function<std::optional<std::string>(const std::string &, const std::string &,
                                           const std::string &, bool)>
      chooseFile;
  // The black generation editor on the given record; true on Accept.
  std::function<bool(TBlackGenSettings &)> editBlackGen;
  std::function<void()> editPaths;  // "Set Paths..."
  std::function<void()> editGma;    // "Edit GMA Window" (soft-proof windows)
  std::function<void()> printTestPage;
  // The calibration prints (Print Profile and the "Advanced" menu's items).
  std::function<void(ui::SettingsButton)> printSheet;
  // A help topic's pop-up beside (right, top); the General page's manual.
  std::function<void(const std::string &, int, int)> showHelp;
  std::function<void()> openManual;
  std::function<bool(const std::string &)> sendFile;  // Plugin_SpoolPrintJob
  // Starts a program from an argument vector; false with the reason.
  std::function<bool(const std::vector<std::string> &, std::string *)> launch;
  // The full path of a program on PATH, "" when there is none.
  std::function<std::string(const std::string &)> findProgram;
};

class SettingsDialog final : public ui::SettingsModel {
 public:
  // Opens on a page. CurrentBlackGen takes the record's black generation.
  SettingsDialog(DriverState &driver, SettingsDialogContext context,
                 ui::SettingsPage startPage = ui::SettingsPage::General);

  ui::SettingsView View() override;
  bool Accept() override;
  void Cancel() override {}
  void Press(ui::SettingsButton button) override;
  void SetText(ui::SettingsText field, const std::string &text) override;
  void SetFlag(ui::SettingsFlag flag, bool on) override;
  void Choose(ui::SettingsChoice choice, int value) override;
  void SetAngle(double degrees) override;
  void SetSolidSample(int r, int g, int b) override;
  void MoreInfo(const std::string &topic, int right, int top) override;

  // Settings to controls (the record changed behind the controls).
  void Fill();
  // Controls to settings; a field the controls cannot give keeps its value.
  void ControlsToSettings();

  const ProfileCheck &Check() const { return check_; }
  const PropertiesForm &Form() const { return form_; }

 private:
  TDriverSettings &S() { return driver_.Settings; }
  void Message(const std::string &text, Severity severity);
  void RefreshDither();
  void RefreshProfile();
  void ChoosePreset(int index);
  void StorePreset();
  void RemovePreset();
  void ChoosePrintMode(int mode);
  void FindClosest(bool tell);
  void SelectProfile();
  void OpenQueue(bool properties);
  void AddQueue();
  void ReloadQueues();
  void ApplyGcrPreset(int index);
  void SetInt(std::string_view field, std::int32_t value, std::int32_t &target);
  bool SetNumberField(ui::SettingsText field, const std::string &text);

  DriverState &driver_;
  SettingsDialogContext ctx_;
  ui::SettingsPage startPage_;
  bool filling_ = false;

  std::vector<std::string> presets_;
  int preset_ = -1;
  platform::QueueListing queueListing_;
  QueueList queues_;
  int queueSelection_ = -1;
  std::string profileNameBox_;
  bool ripToFile_ = false;
  std::string outputFileBox_;
  PropertiesForm form_;

  gamut::TProfileSearchInfo profileInfo_;
  ProfileCheck check_;
  std::string shownProfile_;  // the profile the pictures below were made for
  std::vector<std::string> profileLines_;
  ui::Picture profileCurves_;

  int channel_ = -1;
  bool singleChannel_ = false;
  ui::Picture sample_;
  ui::Picture halftoned_;
};

// "There is a problem with the current settings, do you wish to continue
// anyway?\r\r" followed by the problem.
std::string ProblemQuestion(const std::string &problem);

// The GCR page's preset buttons: None, Standard, Light, Total.
int GcrPresetChecked(const TBlackGenSettings &current);

// The ink-set picture of the Properties page: one swatch per ink.
ui::Picture InkSetPicture(std::int32_t inkSet, int width, int height);

}  // namespace kv::dialogs

#pragma once
// The soft-proof window's model: it tunes the colour engine's CurrentGma in
// place, keeps the baseline copy taken whenever a setting is loaded, and owns
// the window list and the colour graph. The caller's record is only handed
// back through Result() after "Accept".
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"
#include "Drivers/dialogs/gma_windows/gma_window_list.h"
#include "Drivers/dialogs/samples/sample_wizard.h"
#include "Drivers/platform/ui/models/softproof_model.h"
#include "Drivers/platform/ui/ui_module_abi.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

inline constexpr const char *kSoftProofTitle = "Soft Proof Virtual Printout Window V1.0";
inline constexpr const char *kColourGraphTitle = "Color Specific Parameters";

// What the window reaches outside itself; tests and tools put their own.
struct SoftProofServices {
  std::function<bool(const std::string &profilePath)> runGmaEditor;
  std::function<bool(const SampleWizardInput &)> runSampleWizard;
  std::function<bool()> runMonitorTool;
  std::function<bool(TBlackGenSettings &)> editBlackGen;
  // Where sample files go: the host program's folder.
  std::function<std::filesystem::path()> sampleFolder;
  // The module the colour graph is shown through; null: no graph.
  std::function<const ui::UiModuleEntry *()> module;
};
// The driver's own: the editors, the wizard and the module.
SoftProofServices DriverSoftProofServices();

class SoftProofWindow final : public ui::SoftProofModel, public GmaWindowHost {
 public:
  // The record becomes CurrentGma and the baseline; the profile is the one
  // the colour engine loaded.
  SoftProofWindow(const TGmaRecord &record, SoftProofServices services);
  ~SoftProofWindow() override;
  SoftProofWindow(const SoftProofWindow &) = delete;
  SoftProofWindow &operator=(const SoftProofWindow &) = delete;

  void SetChangeListener(std::function<void(bool raise)> listener) override;
  ui::SoftProofView View() override;
  void ChoosePrintMode(int index) override;
  void QuickButton(int intent) override;
  void SetWide(bool wide) override;
  void MoveSlider(ui::ImageSlider which, int position) override;
  void ReleaseSlider() override;
  bool Nudge(ui::ImageSlider which, bool more) override;
  void SetNudge(int percent) override;
  void ResetSlider(ui::ImageSlider which) override;
  void Pick(ui::PickSource source, int x, int y) override;
  std::string HueBarHint(int x) override;
  void MoveHueShift(int position) override;
  void MoveDarkness(int position) override;
  void HueArrow(bool up) override;
  void ResetHue() override;
  void SetPatchCount(int n) override;
  void Command(ui::SoftProofCommand command) override;
  void Accept() override;
  void Cancel() override;

  // GmaWindowHost.
  void EditRecord(const TGmaRecord &record, bool bringToFront) override;
  int PrintModeCount() override;
  void LoadPrintMode(int index) override;
  TGmaRecord CurrentRecord() override;
  void BringToFront() override;
  void PrintSamples() override;
  std::string ProfileFileName() override;

  bool Accepted() const { return accepted_; }
  const TGmaRecord &Result() const { return result_; }
  const TGmaRecord &Baseline() const { return baseline_; }
  int SelectedHue() const { return selected_; }
  // The pictures' sizes, for the window's layout and picking.
  static constexpr int kPatchSide = 150, kBarWidth = 288, kBarHeight = 20;
  static constexpr int kStripWidth = 288, kStripHeight = 16;
  static constexpr int kSectionWidth = 300, kSectionHeight = 230;

  // Sends a request through the driver's print handler when one is there;
  // the record being edited and its baseline survive the profile reload
  // that follows every request.
  bool Request(std::int32_t kind, const KvBitmap *bitmap, std::int32_t xres, std::int32_t yres);

 private:
  class GraphModel;
  void RunCommand(ui::SoftProofCommand command);
  void LoadSetting(const TGmaRecord &record);
  void ReadProfile();
  void Redraw();
  void Changed();
  void PositionsFromRecord();
  void StoreHueValue(int index, int position);
  GmaWindowList &List();
  // Runs a nested tool that may print; the record and its baseline survive it.
  template <typename F>
  auto KeepingRecord(F f);
  void OpenGma();
  void SaveGma();
  void MakeDefault();
  void Advanced();
  void Samples();
  void Thumbnail();
  void ShowGraph();

  SoftProofServices services_;
  TGmaRecord baseline_{};
  TGmaRecord result_{};
  bool accepted_ = false;
  std::filesystem::path profilePath_;
  std::vector<gamut_tools::PrintMode> modes_;
  std::string listHead_ = gamut_tools::kSelectPrintMode;
  int positions_[ui::kImageSliders] = {};
  int nudge_ = 4;
  int selected_ = 0;
  gamut::Rgb8 picked_{};
  bool hasPick_ = false;
  int patchCount_ = 4;
  bool wide_ = false;
  bool addEnabled_ = true;
  std::function<void(bool)> listener_;
  std::unique_ptr<GraphModel> graph_;
  void *graphWindow_ = nullptr;
  // Last: its windows point back at this window and go first.
  std::unique_ptr<GmaWindowList> list_;
};

// Choose_Plugin_Data's soft-proof window on the driver's settings: the page
// size in micrometres to the preview, the profile loaded without its table,
// the settings' black generation copied into the engine (and back on OK),
// the default picture when the host gave none, and the driver's print
// request handler registered while the window is open. True on "Accept"
// (the settings then hold the edited record). Headless: false, nothing
// changes.
bool RunSoftProofWindow();
// The same through the given module (null: headless).
bool RunSoftProofWindow(const ui::UiModuleEntry *module);

}  // namespace kv::dialogs

#pragma once
// The driver's half of the "Monitor Calibration Tool".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/Gamut/colour/preview/monitor_settings.h"
#include "Drivers/dialogs/monitor/monitor_list.h"
#include "Drivers/platform/ui/models/monitor_model.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {

inline constexpr std::string_view kMonitorWindowName = "monitor";
inline constexpr std::string_view kRecordMonitorQuestion = "Record changes to Settings?";
inline constexpr std::string_view kCurrentMonitorName = "Current";

// Where the tool reads and writes "Monitors.ini" and how it starts an editor.
struct MonitorFiles {
  std::function<ini::IniFile()> load;
  std::function<bool(const ini::IniFile &)> save;
  std::string path;  // shown in the status bar and handed to the editor
  std::function<bool(const std::vector<std::string> &, std::string *)> launch;
};

class MonitorTool final : public ui::MonitorToolModel {
 public:
  // Works on the settings in use (ColourEngine().preview.Monitor), which it
  // remembers for Reset and Cancel.
  explicit MonitorTool(MonitorFiles files);

  std::string StatusText() const override;
  std::vector<std::string> Fields() const override;
  std::vector<std::string> PrimariesWhite() const override;
  void EditField(int field, const std::string &text) override;
  int BrightnessPosition() const override;
  void MoveBrightness(int position) override;
  void NudgeBrightness(int delta) override;
  int FlarePosition() const override;
  void MoveFlare(int position) override;
  void NudgeFlare(int delta) override;
  int GammaLevel(int channel) const override;
  void ReleaseGammaSlider(int channel, int level) override;
  std::vector<std::string> PaletteChoices() const override;
  void ChoosePalette(int choice) override;
  ui::Picture PreviewPicture() override;
  void Preview() override;
  std::vector<std::string> Monitors() const override;
  int SelectedMonitor() const override { return selected_; }
  void ChooseMonitor(int index) override;
  void AddCurrentToList() override;
  void EditList() override;
  bool Apply() override;
  void Reset() override;
  void Cancel() override;

  const gamut::TMonitorSettings &Editing() const { return edit_; }

 private:
  MonitorFiles files_;
  gamut::TMonitorSettings remembered_;
  gamut::TMonitorSettings edit_;
  std::vector<MonitorEntry> list_;
  int selected_ = -1;
};

// Shows the tool modally when a window can appear; true when applied.
// Headless: false, nothing changes.
bool ShowMonitorTool();

}  // namespace kv::dialogs

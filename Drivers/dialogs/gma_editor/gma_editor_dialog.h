#pragma once
// The mapping editor's model: edits the colour engine's CurrentGma in place
// (and, through the profile and gamut commands, the engine's descriptors and
// viewing models), draws every picture the window shows and runs every
// command. Nothing reaches a profile but the write commands and the intent
// buttons.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/dialogs/gma_editor/gamut_section.h"
#include "Drivers/dialogs/gma_editor/gamut_smoothing.h"
#include "Drivers/dialogs/gma_editor/hue_graph.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/ui/models/gma_editor_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs::gma_editor {

inline constexpr const char *kTitle = "Gamut Mapping Editor V1.0";
inline constexpr const char *kNoProfileLabel = "Click to Load Profile";
inline constexpr const char *kWriteQuestion = "Write GMA to Profile?";
inline constexpr double kDefaultMinAngleDegrees = -45;
// The sliders' positions until a record is loaded into the editor.
inline constexpr int kStartingSliders[5] = {85, 40, 50, 50, 0};
inline constexpr int kVisibleSections = 10;  // "GMA_0" ... "GMA_9" in the list

// What the editor reaches outside the engine; tests put their own.
struct GmaEditorContext {
  std::string profilePath;
  Clock clock = [] { return std::chrono::steady_clock::now(); };
  // Starts a program from an argument vector (the text editor).
  std::function<bool(const std::vector<std::string> &, std::string *)> launch;
  // The argument vector that opens a file in the user's text editor; empty
  // when there is none.
  std::function<std::vector<std::string>(const std::string &)> editorCommand;
};
// The context of a real opening: the desktop's launcher and editor.
GmaEditorContext DesktopGmaEditorContext(const std::string &profilePath);

class GmaEditor final : public ui::GmaEditorModel {
 public:
  GmaEditor(GmaEditorContext context, GmaEditorMemory &memory);
  ~GmaEditor() override;
  GmaEditor(const GmaEditor &) = delete;
  GmaEditor &operator=(const GmaEditor &) = delete;

  ui::GmaEditorView View() override;
  void SetSlider(int which, int position) override;
  void SetMethod(int index) override;
  void SetIntent(int index) override;
  void SetSection(const std::string &name) override;
  void SetDescription(const std::string &text) override;
  void ChooseParameter(int index) override;
  void SetHue(int degrees) override;
  void SetBarCount(int count) override;
  void SetToggle(ui::GmaEditorToggle which, bool on) override;
  void HueGraphMouse(ui::GmaMouse what, int x, int y, bool ctrl) override;
  void SectionClick(int x, int y) override;
  void BarsClick(int x, int y) override;
  void PreviewClick(int x, int y, bool right) override;
  void PickColour(int r, int g, int b) override;
  void Run(ui::GmaEditorCommand command) override;
  void IntentButton(int which, bool otherButton) override;
  void MemoryButton(int slot, bool right) override;

  const std::string &ProfilePath() const { return context_.profilePath; }
  std::optional<int> DraggedEntry() const { return dragged_; }

 private:
  TGmaRecord &Record();
  bool Toggle(ui::GmaEditorToggle t) const;
  // After every change of the record: the mapped source gamut follows, and
  // with "Quick map" the preview.
  void Changed();
  // A whole record came in (read, reset, recalled, a preset): the sliders
  // and fields show it from now on.
  void Loaded();
  void Beep() { ++beeps_; }
  void UpdatePreviewPicture();
  void RefreshPick();
  void Inspect();

  void DeriveHue();
  void DeriveSpreads();
  void DeriveWindows();
  void WriteToProfile();
  void ReadFromProfile();
  void CopyToClipboard();
  void OpenProfile();
  void SaveGbd(bool inProfile);
  void Smooth(SmoothWhat what);
  void SetMinAngle();
  void RecalcPolar();
  void SetBlackPointCrt();
  void SetPreview();
  void PreviewFromClipboard();
  void LoadTable();
  void EditCurrent();

  GmaEditorContext context_;
  GmaEditorMemory &memory_;
  // The sliders as the window shows them: the form's starting positions
  // until a record is loaded into the editor.
  std::array<int, 5> sliders_{};
  std::string section_ = "GMA_0";
  std::string description_;
  int intent_ = 0;
  int parameter_ = 0;
  int hue_ = 0;
  int barCount_;
  std::optional<int> hoverEntry_, dragged_;
  std::optional<int> hoverX_;
  bool dragging_ = false;
  std::array<bool, ui::kGmaToggleCount> toggles_{};
  bool lcMapAtOpening_ = true;
  bool chromaCurves_ = false;
  bool drawRgb_ = false;
  ui::Picture plane_;  // what "DrawRGB" painted, until the hue changes
  double minAngleDegrees_ = kDefaultMinAngleDegrees;
  std::optional<gamut::Rgb8> picked_;
  SectionMarks marks_;
  ui::GmaSwatch pickedSwatch_, reproducedSwatch_;
  ui::Picture preview_;
  std::vector<std::string> inspection_;
  std::array<int, ui::kGmaInkCount> inks_{};
  bool tableLoaded_ = false, curvesLoaded_ = false;  // by "Load", freed on closing
  std::string status_;
  int beeps_ = 0;
};

}  // namespace kv::dialogs::gma_editor

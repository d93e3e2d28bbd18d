#pragma once
// The "Gamut Mapping Editor V1.0" ("gma-editor") as the interface module sees
// it: every picture is drawn by the model, the window only shows them, lays
// the controls out and forwards the mouse.
#include <array>
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

inline constexpr int kGmaHueGraphWidth = 360, kGmaHueGraphHeight = 150;
inline constexpr int kGmaSectionWidth = 400, kGmaSectionHeight = 200;
inline constexpr int kGmaBarsWidth = 360, kGmaBarsHeight = 40;
inline constexpr int kGmaInkCount = 6;

// A text the window letters onto a picture, its top left at (x, y).
struct GmaPictureText {
  int x = 0, y = 0;
  std::string text;
};

struct GmaSwatch {
  bool shown = false;
  int r = 0, g = 0, b = 0;
};

enum class GmaEditorCommand : int {
  Hue,           // "Hue": hue shifts from the printer's primaries
  ChromaPeaks,   // "H"
  Targets,       // "LT"
  Spreads,       // "LS"
  Windows,       // "?"
  ChromaCurves,  // "H1"
  Clear,         // "CLR"
  StepDown,
  StepUp,
  WriteToProfile,
  ReadFromProfile,
  CopyToClipboard,
  Reset,
  Keep,
  BringBack,
  OpenProfile,
  SaveGbd,
  SaveGbdInProfile,
  SmoothHa,
  SmoothLa,
  SmoothInk,
  SetMinAngle,
  RecalcPolar,
  Crt,
  SetView,
  SetBlackPointCrt,
  ClearBlackLocus,
  SetPreview,
  GetPreviewBm,
  PreviewFromClipboard,
  DrawRgb,
  Inspect,
  Load,
  EditCurrent,
};

enum class GmaEditorToggle : int { Mapped, QuickMap, DrawPreview, LcMap, Mon, Gm, Lut };
inline constexpr int kGmaToggleCount = 7;

enum class GmaMouse : int { Move, Press, Drag, Release, Leave };

struct GmaEditorView {
  std::string title;         // "Gamut Mapping Editor V1.0"
  std::string profileLabel;  // the profile's path, or "Click to Load Profile"

  std::array<std::string, 5> sliderCaptions;  // "Clipping %" ... "Gamma"
  std::array<int, 5> sliders{};               // 0 ... 100
  std::array<std::string, 5> sliderLabels;    // the positions as text
  std::vector<std::string> methods;
  int method = 0;
  std::vector<std::string> intents;
  int intent = 0;
  std::vector<std::string> sections;  // "GMA_0" ... "GMA_9"
  std::string section;                // as chosen or typed
  std::string description;

  std::vector<std::string> parameters;  // "HUE SHIFT (F1)" ... "POLAR BLND"
  int parameter = 0;
  int hue = 0;  // the viewed hue, degrees

  Picture hueGraph;  // kGmaHueGraphWidth x kGmaHueGraphHeight
  std::vector<GmaPictureText> hueGraphTexts;
  Picture gamutSection;  // kGmaSectionWidth x kGmaSectionHeight
  int barCount = 5;
  Picture bars;     // kGmaBarsWidth x kGmaBarsHeight: unmapped above, reproduced below
  Picture preview;  // empty without a preview

  GmaSwatch picked, reproduced;
  std::array<bool, kGmaToggleCount> toggles{};
  std::array<bool, 2> slotFilled{};
  bool kept = false;
  std::string minAngle;  // whole degrees

  std::vector<std::string> inspection;              // the twelve lines, empty before the first
  std::array<int, kGmaInkCount> inks{};             // the limited amounts, 0 ... 255
  std::array<std::string, kGmaInkCount> inkLabels;  // "Black 12" ...

  std::string status;
  int beeps = 0;  // grows by one for every beep the window is to sound
};

class GmaEditorModel : public WindowModel {
 public:
  virtual GmaEditorView View() = 0;

  virtual void SetSlider(int which, int position) = 0;
  virtual void SetMethod(int index) = 0;
  virtual void SetIntent(int index) = 0;
  // Any name is taken; only the writable ones can be written.
  virtual void SetSection(const std::string &name) = 0;
  virtual void SetDescription(const std::string &text) = 0;
  virtual void ChooseParameter(int index) = 0;
  virtual void SetHue(int degrees) = 0;
  virtual void SetBarCount(int count) = 0;
  virtual void SetToggle(GmaEditorToggle which, bool on) = 0;

  // The hue graph's pixel (x, y); ctrl: the Ctrl key is held.
  virtual void HueGraphMouse(GmaMouse what, int x, int y, bool ctrl) = 0;
  virtual void SectionClick(int x, int y) = 0;
  virtual void BarsClick(int x, int y) = 0;
  // right: the right button (takes a new preview from the clipboard).
  virtual void PreviewClick(int x, int y, bool right) = 0;
  // A colour from the swatch's colour dialog.
  virtual void PickColour(int r, int g, int b) = 0;

  virtual void Run(GmaEditorCommand command) = 0;
  // Df, Ac, St, Ph (0 ... 3); otherButton: read the section instead of writing.
  virtual void IntentButton(int which, bool otherButton) = 0;
  // Memory "1" and "2" (0, 1); right stores the record, any click then loads it.
  virtual void MemoryButton(int slot, bool right) = 0;
};

}  // namespace kv::ui

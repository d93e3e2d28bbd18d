#pragma once
// The soft-proof window ("softproof") and its colour graph ("colour-graph")
// as the interface module sees them. The window tunes one gamut-mapping set
// while the preview, the patches and the gamut section show its effect;
// every picture and text arrives ready to show.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

// The five image sliders of the "Image" page, in their order there.
enum class ImageSlider : int { Clipping, Contrast, Saturation, Brightness, Gamma };
inline constexpr int kImageSliders = 5;

// The quick buttons, by the intent they load.
inline constexpr int kQuickButtons = 4;  // Default, Accurate, Saturation, Photo

// What a picture click picks from.
enum class PickSource : int { Preview, Originals, Reproduction, HueBar };

enum class SoftProofCommand : int {
  Add,
  Original,
  AddAll,
  ShowList,
  ShowGraph,
  OpenGma,
  SaveGma,
  MakeDefault,
  Advanced,
  Calibration,
  UcrGcr,
  Samples,
  Thumbnail,
};

// The window's widths: pages hidden, or a page open beside the preview.
inline constexpr int kSoftProofNarrowWidth = 445;
inline constexpr int kSoftProofWideWidth = 766;

struct SoftProofView {
  std::string title;                    // "Soft Proof Virtual Printout Window V1.0"
  std::vector<std::string> printModes;  // entry 0: the loaded setting's description
  std::string caption;                  // the record's description
  bool quickEnabled[kQuickButtons] = {true, false, false, false};
  bool tuningPages = true;  // false for a method that shows colours unmapped
  bool addEnabled = true;
  bool wide = false;
  Picture preview;
  std::string intentStatus;  // "Intent: 0 Default"
  std::string pickStatus;    // the picked colour, or empty

  // "Image".
  int sliders[kImageSliders] = {};
  std::string sliderLabels[kImageSliders];
  int nudge = 4;  // 1..10

  // "ColorTUNE".
  std::string hueName;  // the selected entry
  Picture hueSwatch;    // its colour
  int hueShift = 0;     // -100..100
  std::string hueShiftLabel;
  std::string hueShiftMarker;  // "12 Deg."
  int darkness = 0;            // -100..100
  std::string darknessLabel;
  Picture hueStrip;
  int patchCount = 4;  // 2..15
  Picture originals;
  Picture reproduction;
  Picture hueBar;
  Picture reproducedBar;

  // "Options".
  Picture section;
  std::string sectionCaption;  // "Hue Angle: 27 Deg."
  // The section's legend: text and the colour its area is filled with.
  struct Legend {
    std::string text;
    std::uint8_t r, g, b;
  };
  std::vector<Legend> sectionLegend;
};

class SoftProofModel : public WindowModel {
 public:
  // The window's way to learn that something outside it (a GMA window, a
  // nested dialog) changed the model; raise: bring the window to the front.
  virtual void SetChangeListener(std::function<void(bool raise)> listener) = 0;
  virtual SoftProofView View() = 0;

  virtual void ChoosePrintMode(int index) = 0;
  virtual void QuickButton(int intent) = 0;
  virtual void SetWide(bool wide) = 0;

  // A slider moved (the value is stored at once) and let go (redrawn).
  virtual void MoveSlider(ImageSlider which, int position) = 0;
  virtual void ReleaseSlider() = 0;
  // "Less" / "More": false when a limit stopped it (the window beeps).
  virtual bool Nudge(ImageSlider which, bool more) = 0;
  virtual void SetNudge(int percent) = 0;
  virtual void ResetSlider(ImageSlider which) = 0;

  // A click on a picture, in its pixels.
  virtual void Pick(PickSource source, int x, int y) = 0;
  // The hint over the hue bar at x.
  virtual std::string HueBarHint(int x) = 0;
  virtual void MoveHueShift(int position) = 0;
  virtual void MoveDarkness(int position) = 0;
  virtual void HueArrow(bool up) = 0;
  virtual void ResetHue() = 0;
  virtual void SetPatchCount(int n) = 0;

  virtual void Command(SoftProofCommand command) = 0;

  virtual void Accept() = 0;
  virtual void Cancel() = 0;
};

// "Color Specific Parameters": the hue entries' shifts and blends.
class ColourGraphModel : public WindowModel {
 public:
  virtual std::string Title() = 0;
  virtual Picture Graph(int width, int height) = 0;
};

}  // namespace kv::ui

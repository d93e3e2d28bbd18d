#pragma once
// The "Monitor Calibration Tool" ("monitor"): the monitor settings as
// fields, the brightness and flare sliders, gamma matching per primary, the
// palette size, the preview and the list of standard monitors.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

// Field indices: red X, Y, Z, gamma; green X, Y, Z, gamma; blue X, Y, Z,
// gamma; white X, Y, Z; flare X, Y, Z; field brightness; flare ratio;
// palette size (21 fields).
inline constexpr int kMonitorFields = 21;
inline constexpr int kMonitorFieldBrightness = 18;
inline constexpr int kMonitorFieldFlareRatio = 19;
inline constexpr int kMonitorFieldPalette = 20;

class MonitorToolModel : public WindowModel {
 public:
  virtual std::string StatusText() const = 0;  // the file's path in lower case
  // Every field's text (five decimals; the palette a whole number).
  virtual std::vector<std::string> Fields() const = 0;
  // The white the primaries add up to, as "X Y Z" texts.
  virtual std::vector<std::string> PrimariesWhite() const = 0;
  // A field left after editing: the model takes the value when it can (text
  // that is not a number is 0; a refused value keeps the previous one).
  virtual void EditField(int field, const std::string &text) = 0;

  virtual int BrightnessPosition() const = 0;
  virtual void MoveBrightness(int position) = 0;
  virtual void NudgeBrightness(int delta) = 0;  // the contrast buttons, with preview
  virtual int FlarePosition() const = 0;
  virtual void MoveFlare(int position) = 0;
  virtual void NudgeFlare(int delta) = 0;  // the saturation buttons, with preview
  // Gamma matching, channel 0 red, 1 green, 2 blue.
  virtual int GammaLevel(int channel) const = 0;
  virtual void ReleaseGammaSlider(int channel, int level) = 0;

  virtual std::vector<std::string> PaletteChoices() const = 0;
  virtual void ChoosePalette(int choice) = 0;

  // The soft-proof picture with the settings as previewed last.
  virtual Picture PreviewPicture() = 0;
  virtual void Preview() = 0;

  virtual std::vector<std::string> Monitors() const = 0;
  virtual int SelectedMonitor() const = 0;
  virtual void ChooseMonitor(int index) = 0;
  virtual void AddCurrentToList() = 0;  // asks for the description
  virtual void EditList() = 0;          // the user's editor on the file

  // "Apply": asks "Record changes to Settings?"; true when recorded (the
  // window closes).
  virtual bool Apply() = 0;
  virtual void Reset() = 0;
  virtual void Cancel() = 0;  // resets
};

}  // namespace kv::ui

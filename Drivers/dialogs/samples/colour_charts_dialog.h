#pragma once
// The driver's half of "Custom Color Charts": a hue chosen on a strip, in
// an edit or from the standard hues, the chart of that hue previewed, and
// printed (and kept as a spot colour list) under a name the user gives.
#include <memory>
#include <string>

#include "Drivers/dialogs/gamut_tools/picture24.h"
#include "Drivers/platform/ui/models/samples_model.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::dialogs {

inline constexpr const char *kColourChartsWindowName = "colour-charts";
inline constexpr const char *kChartNameQuestion =
    "Please enter a unique name to identify this chart.\r\rNote: The name should be a valid DOS "
    "filename.";
inline constexpr const char *kChartNameCaption = "Specify Color Chart Name";
inline constexpr const char *kPrintChartQuestion = "Print this Color Chart?";
inline constexpr const char *kSaveChartQuestion = "Save Colors as Spot Color List?";
inline constexpr const char *kChartNotPrinted = "The Color Chart did not print.";
inline constexpr const char *kReplaceChartQuestion = "\r\rReplace it?";
// The strip's colours: one lightness and chroma, every hue.
inline constexpr double kStripLightness = 65, kStripChroma = 150;

// What the last Print did, for the window's tests and the tools.
struct ChartPrintOutcome {
  bool asked = false;    // a name was given and accepted
  bool printed = false;  // the print request handler took the chart
  bool saved = false;
  gamut_tools::Picture24 chart;  // the chart as printed (810 x 1035, print form)
};

class ColourChartsDialog final : public ui::ColourChartsModel {
 public:
  // font: the lettering of the preview and the chart (null: DejaVu Sans).
  explicit ColourChartsDialog(double hue = 27.1,
                              std::shared_ptr<const raster::TextRenderer> font = nullptr);

  std::string HueText() const override;
  double Hue() const override { return hue_; }
  void EnterHue(const std::string &text) override;
  std::vector<std::string> StandardHues() const override;
  int SelectedStandardHue() const override { return standard_; }
  void ChooseStandardHue(int index) override;
  ui::Picture HueStrip(int width, int height) const override;
  void PressHueStrip(int x, int width) override;
  ui::Picture Preview(int width, int height) const override;
  std::string Status() const override;
  void Print() override;

  // "Red (27)".
  std::string ChartName() const;
  // "<profile>_Red_(27)".
  std::string ProposedName() const;
  const ChartPrintOutcome &LastPrint() const { return last_; }

 private:
  void SetHue(double hue);

  double hue_ = 0;
  int standard_ = 0;
  std::shared_ptr<const raster::TextRenderer> font_;
  ChartPrintOutcome last_;
};

ui::Picture ToUiPicture(gamut_tools::Picture24 &picture);

}  // namespace kv::dialogs

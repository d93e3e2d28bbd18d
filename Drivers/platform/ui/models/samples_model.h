#pragma once
// The printed aids of the soft-proof window: "Custom Color Charts"
// ("colour-charts"), the "Print GMA Samples" wizard ("sample-wizard") and
// the header picture's editor ("picture-editor") the wizard opens.
#include <functional>
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

class ColourChartsModel : public WindowModel {
 public:
  // The hue in degrees as the edit shows it ("27.1").
  virtual std::string HueText() const = 0;
  virtual double Hue() const = 0;
  // The edit left or Enter pressed: a number within 0 ... 360 is taken (a
  // number outside is held to the nearer end); other text keeps the hue.
  virtual void EnterHue(const std::string &text) = 0;
  virtual std::vector<std::string> StandardHues() const = 0;
  // The standard hue nearest to the hue round the circle.
  virtual int SelectedStandardHue() const = 0;
  virtual void ChooseStandardHue(int index) = 0;
  // Every hue across the width, the current one marked.
  virtual Picture HueStrip(int width, int height) const = 0;
  // A press or drag at x on a strip `width` pixels wide: the hue there in
  // whole degrees.
  virtual void PressHueStrip(int x, int width) = 0;
  virtual Picture Preview(int width, int height) const = 0;
  virtual std::string Status() const = 0;  // "Red (27)  Cusp C*=63"
  // Asks for a name, prints and saves as the user answers.
  virtual void Print() = 0;
};

class SampleWizardModel : public WindowModel {
 public:
  virtual std::string Caption() const = 0;
  virtual std::vector<std::string> Pages() const = 0;
  // The explanation on the introduction (0) and finish (last) pages.
  virtual std::string PageText(int page) const = 0;
  virtual void OpenColourCharts() = 0;

  // "Sample Size": three tile sizes (-1: a length typed in), the tile and
  // gap lengths in their measurement edits.
  virtual std::vector<std::string> TileChoices() const = 0;
  virtual int TileChoice() const = 0;
  virtual void ChooseTile(int choice) = 0;
  virtual std::string TileText() const = 0;
  virtual std::string GapText() const = 0;
  virtual void EnterTile(const std::string &text) = 0;
  virtual void EnterGap(const std::string &text) = 0;
  virtual std::string LengthHint() const = 0;  // "(Enter mm or in to change units)"

  // "Company Information": the header picture above each tile.
  virtual bool IncludeHeader() const = 0;
  virtual void SetIncludeHeader(bool on) = 0;
  virtual Picture HeaderPicture() const = 0;  // 240 x 120
  virtual void PasteHeader() = 0;
  virtual void LoadHeader() = 0;
  virtual void CopyHeader() = 0;
  virtual void EditHeader() = 0;  // opens the picture editor (modal)

  // "Printer Layout".
  virtual std::vector<std::string> PageChoices() const = 0;  // "Letter", "Roll"
  virtual int PageChoice() const = 0;
  virtual void ChoosePage(int choice) = 0;
  virtual std::string PageWidthText() const = 0;
  virtual std::string LayoutLabel() const = 0;  // "5 x 3 tiles."
  virtual std::string TotalWidthText() const = 0;
  virtual std::string TotalHeightText() const = 0;
  virtual Picture LayoutDrawing(int width, int height) const = 0;

  // "  Print": each step's text ("Generating: 2/13") and percentage go to
  // progress. True when the wizard is done and closes with OK.
  using Progress = std::function<void(const std::string &text, int percent)>;
  virtual bool Print(const Progress &progress) = 0;
};

// "Edit Bitmap Image": the header picture open in the desktop's picture
// editor; "Apply" reads the file back.
class PictureEditorModel : public WindowModel {
 public:
  virtual std::string Status() const = 0;  // the file being edited, or why not
  virtual bool CanApply() const = 0;
  virtual Picture Current() const = 0;
  // True when the picture was taken (the window closes).
  virtual bool Apply() = 0;
};

}  // namespace kv::ui

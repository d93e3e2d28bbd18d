#pragma once
// The driver's half of the "Print GMA Samples" wizard: the tile and gap
// sizes, the header picture, the page, the layout they give, and the sheet
// printed from the window list.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "Drivers/dialogs/gamut_tools/picture24.h"
#include "Drivers/dialogs/gamut_tools/sample_layout.h"
#include "Drivers/dialogs/samples/picture_editor.h"
#include "Drivers/dialogs/samples/sample_wizard.h"
#include "Drivers/dialogs/settings/length_field.h"
#include "Drivers/platform/ui/models/samples_model.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::dialogs {

inline constexpr const char *kSampleWizardWindowName = "sample-wizard";
inline constexpr const char *kSampleWizardTitle = "Print GMA Samples";
inline constexpr const char *kLengthHint = "(Enter mm or in to change units)";
inline constexpr const char *kNoGraphic = "Clipboard does not contain a valid graphic!";
inline constexpr const char *kHeaderFileCaption = "Select Header Bitmap (240 x 120 pixels)";
inline constexpr const char *kSheetTooLarge = "Unable to generate preview!";
inline constexpr const char *kSamplesPrinted =
    "Samples Printed.\rYou can retrieve the sample windows by\rloading the GMW file into the "
    "window list.";
inline constexpr const char *kSamplesNotPrinted =
    "The samples did not print.\rThe sheet is on the clipboard.";
inline constexpr const char *kSamplesPrepared =
    "Nothing was printed: no printer is attached to this window.\rThe sheet is on the "
    "clipboard.\rYou can retrieve the sample windows by\rloading the GMW file into the window "
    "list.";
inline constexpr const char *kNoSamples = "There are no sample windows to print.";
// The tile sizes a length may take.
inline constexpr float kMinTileMm = 5, kMaxTileMm = 1000, kMaxGapMm = 1000;

// What the wizard works with; DefaultSampleWizardSetup fills it from the
// colour engine's preview, the clock and the desktop.
struct SampleWizardSetup {
  SampleWizardInput input;
  int previewWidth = 0, previewHeight = 0;
  std::int64_t rollMicrons = 0;  // the host's page width; 0: not reported
  // The window's thumbnail in the print form.
  std::function<gamut::Bitmap24(const TGmaRecord &)> thumbnail;
  std::string date;  // in the sheet's caption
  std::shared_ptr<const raster::TextRenderer> font;
  Launcher launch;                   // the picture editor's program
  std::function<void()> openCharts;  // "Color Charts"
  // Shows the picture editor; true when the user applied the picture.
  std::function<bool(PictureEditor &)> runEditor;
};
SampleWizardSetup DefaultSampleWizardSetup(const SampleWizardInput &input);

class SampleWizard final : public ui::SampleWizardModel {
 public:
  explicit SampleWizard(SampleWizardSetup setup);

  std::string Caption() const override;
  std::vector<std::string> Pages() const override;
  std::string PageText(int page) const override;
  void OpenColourCharts() override;

  std::vector<std::string> TileChoices() const override;
  int TileChoice() const override;
  void ChooseTile(int choice) override;
  std::string TileText() const override { return tile_.Text(); }
  std::string GapText() const override { return gap_.Text(); }
  void EnterTile(const std::string &text) override;
  void EnterGap(const std::string &text) override;
  std::string LengthHint() const override { return kLengthHint; }

  bool IncludeHeader() const override { return includeHeader_; }
  void SetIncludeHeader(bool on) override;
  ui::Picture HeaderPicture() const override { return header_; }
  void PasteHeader() override;
  void LoadHeader() override;
  void CopyHeader() override;
  void EditHeader() override;

  std::vector<std::string> PageChoices() const override;
  int PageChoice() const override { return page_ == gamut_tools::SamplePage::Roll ? 1 : 0; }
  void ChoosePage(int choice) override;
  std::string PageWidthText() const override;
  std::string LayoutLabel() const override;
  std::string TotalWidthText() const override;
  std::string TotalHeightText() const override;
  ui::Picture LayoutDrawing(int width, int height) const override;

  bool Print(const Progress &progress) override;

  const std::optional<gamut_tools::SampleLayout> &Layout() const { return layout_; }
  double PageWidthMm() const;
  // The sheet the last Print made (empty before, or when it was too large).
  const gamut_tools::Picture24 &LastSheet() const { return sheet_; }

 private:
  void LayOut();

  SampleWizardSetup setup_;
  LengthField tile_, gap_;
  bool includeHeader_ = false;
  ui::Picture header_;
  gamut_tools::SamplePage page_ = gamut_tools::SamplePage::Letter;
  std::optional<gamut_tools::SampleLayout> layout_;
  gamut_tools::Picture24 sheet_;
};

}  // namespace kv::dialogs

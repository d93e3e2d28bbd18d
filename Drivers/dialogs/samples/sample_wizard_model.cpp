/*
 * Holds the state behind the pages of the sample printing wizard and carries out the final print.
 * Each setter that affects geometry ends in LayOut, which rebuilds layout_ from the sizes, the
 * page and the number of windows; the texts, the drawing and Print all read that one result. The
 * header picture is kept at a fixed size, so replacing it needs no new layout. Print draws the
 * sheet, offers it to the print request handler and puts a display version on the clipboard. Work
 * outside the model goes through the functions in the setup or through Ui().
 */
#include "Drivers/dialogs/samples/sample_wizard_model.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/common/picture_canvas.h"
#include "Drivers/dialogs/gamut_tools/print_form_display.h"
#include "Drivers/dialogs/samples/header_picture.h"
#include "Drivers/dialogs/samples/png_picture.h"
#include "Drivers/dialogs/samples/print_scope.h"
#include "Drivers/dialogs/samples/sample_sheet.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

using namespace gamut_tools;

// The order must match TileChoices, because the index serves as the choice number in TileChoice
// and ChooseTile.
constexpr double kTileChoicesMm[] = {kTileSmallMm, kTileMediumMm, kTileLargeMm};

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d", &local);
  return b;
}

}  // namespace

// Fills the setup from the colour engine's present preview and the platform. The preview's size is
// read once here, so a later change of the preview does not reach a wizard already made from this
// setup.
SampleWizardSetup DefaultSampleWizardSetup(const SampleWizardInput &input) {
  SampleWizardSetup s;
  s.input = input;
  const gamut::PreviewState &p = gamut::ColourEngine().preview;
  s.previewWidth = p.Width;
  s.previewHeight = p.Height;
  s.rollMicrons = p.PageWidthMicrons;
  s.thumbnail = SampleThumbnail;
  s.date = Today();
  s.font = platform::LoadSheetFont(platform::SheetFace::Sans);
  s.launch = [](const std::vector<std::string> &argv, std::string *why) {
    return platform::LaunchDetached(argv, why);
  };
  s.openCharts = RunColourChartDialog;
  // Without a UI module, or when the dialog ends in any way but Accepted, this gives false and
  // EditHeader keeps the old header.
  s.runEditor = [](PictureEditor &editor) {
    const ui::UiModuleEntry *module = ui::Module();
    return module != nullptr &&
           module->exec(kPictureEditorWindowName, &editor) == ui::DialogResult::Accepted;
  };
  return s;
}

SampleWizard::SampleWizard(SampleWizardSetup setup)
    : setup_(std::move(setup)),
      tile_(static_cast<float>(kTileSmallMm)),
      gap_(static_cast<float>(kDefaultGapMm)),
      header_(BlankHeader()) {
  // The bounds are set before the first LayOut, which reads both values.
  tile_.SetBounds(kMinTileMm, kMaxTileMm);
  gap_.SetBounds(0, kMaxGapMm);
  LayOut();
}

std::string SampleWizard::Caption() const {
  return std::string(kSampleWizardTitle) + " (" + setup_.input.gmwName + ")";
}

std::vector<std::string> SampleWizard::Pages() const {
  return {"Introduction", "Sample Size", "Company Information", "Printer Layout", "Finish"};
}

std::string SampleWizard::PageText(int page) const {
  if (page == 0)
    return "This wizard prints the windows of the GMA window list side by side, each one the "
           "preview picture as the printer gives it with that window's mapping, captioned with "
           "its description.\r\rCompare the printed samples to choose a setting; the window "
           "list is saved under the sample's name, so the windows can be loaded again.\r\r"
           "\"Color Charts\" prints charts of one hue instead.";
  // The last page is found from the list itself, so adding a page moves this text along; the pages
  // between give an empty text.
  if (page == static_cast<int>(Pages().size()) - 1) {
    std::string text = "The samples are ready to print.";
    // The label's closing full stop is cut, turning "3 x 2 tiles." into "3 x 2 tiles". The test on
    // layout_ also guards that cut: without a layout the label is empty and size() - 1 would wrap
    // around.
    if (layout_)
      text += "\r\r" + std::to_string(setup_.input.windows.size()) + " windows on " +
              LayoutLabel().substr(0, LayoutLabel().size() - 1) + ", " + TotalWidthText() + " x " +
              TotalHeightText() + ".";
    return text + "\r\rPress Print to print the sheet; it is also put on the clipboard.";
  }
  return {};
}

void SampleWizard::OpenColourCharts() {
  if (setup_.openCharts) setup_.openCharts();
}

std::vector<std::string> SampleWizard::TileChoices() const {
  return {"Small (1 in)", "Medium (2 in)", "Large (3 in)"};
}

int SampleWizard::TileChoice() const {
  // The sizes are compared with a tolerance of 0.05 mm, since the value is set as a float and may
  // also be typed. A size near none of the three gives -1, meaning no standard choice.
  for (int i = 0; i < 3; ++i)
    if (std::fabs(tile_.Value() - kTileChoicesMm[i]) < 0.05) return i;
  return -1;
}

void SampleWizard::ChooseTile(int choice) {
  // An index outside the three choices, including the -1 that TileChoice can return, changes
  // nothing.
  if (choice < 0 || choice > 2) return;
  tile_.SetValue(static_cast<float>(kTileChoicesMm[choice]));
  LayOut();
}

void SampleWizard::EnterTile(const std::string &text) {
  tile_.Enter(text);
  LayOut();
}

void SampleWizard::EnterGap(const std::string &text) {
  gap_.Enter(text);
  LayOut();
}

// The header takes room in the tiles, so switching it changes the layout, unlike changing the
// picture itself.
void SampleWizard::SetIncludeHeader(bool on) {
  includeHeader_ = on;
  LayOut();
}

void SampleWizard::PasteHeader() {
  const auto image = Ui().GetClipboardImage();
  // The byte count must be exactly width x height x 3. A missing, empty or inconsistent image
  // gives the warning, and the present header stays.
  const bool whole =
      image && image->width > 0 && image->height > 0 &&
      image->rgb.size() == static_cast<std::size_t>(image->width) * image->height * 3;
  if (!whole) {
    Ui().Message(kNoGraphic, Severity::Warning);
    return;
  }
  header_ = StretchPicture(FromClipboardImage(*image), kHeaderPictureWidth, kHeaderPictureHeight);
}

void SampleWizard::LoadHeader() {
  const auto file =
      Ui().ChooseFile(kHeaderFileCaption, "", "Pictures (*.png *.bmp);;All (*)", false);
  // A cancelled choice ends quietly; a file that cannot be read shows its reason, and in both
  // cases the header is unchanged.
  if (!file) return;
  std::string why;
  const auto picture = ReadPictureFile(*file, &why);
  if (!picture) {
    Ui().Message(why, Severity::Error);
    return;
  }
  header_ = StretchPicture(*picture, kHeaderPictureWidth, kHeaderPictureHeight);
}

void SampleWizard::CopyHeader() {
  Ui().SetClipboardImage(ToClipboardImage(header_));
}

void SampleWizard::EditHeader() {
  // The editor owns the temporary folder and removes it when this function returns, so the dialog
  // has to finish within the call.
  PictureEditor editor(header_, setup_.launch);
  if (!editor.CanApply()) {
    Ui().Message(editor.Status(), Severity::Error);
    return;
  }
  // Current() gives the picture last applied, or the header as it was when nothing was applied.
  if (setup_.runEditor && setup_.runEditor(editor)) header_ = editor.Current();
}

std::vector<std::string> SampleWizard::PageChoices() const {
  return {"Letter", "Roll"};
}

void SampleWizard::ChoosePage(int choice) {
  // Any choice other than 1 selects Letter.
  page_ = choice == 1 ? SamplePage::Roll : SamplePage::Letter;
  LayOut();
}

double SampleWizard::PageWidthMm() const {
  // A roll width of zero or less counts as unknown and is passed on as no value.
  return SamplePageWidthMm(page_, setup_.rollMicrons > 0
                                      ? std::optional<std::int64_t>(setup_.rollMicrons)
                                      : std::nullopt);
}

std::string SampleWizard::PageWidthText() const {
  // Page and sheet lengths follow the unit of the tile edit, so the texts agree with each other.
  return FormatLength(PageWidthMm(), tile_.Unit());
}

// Must run after every change to a value it reads, or the drawing and the printed sheet would use
// old geometry. The result may be empty; the texts are then blank and Print refuses.
void SampleWizard::LayOut() {
  SampleLayoutInput in;
  in.previewWidth = setup_.previewWidth;
  in.previewHeight = setup_.previewHeight;
  in.includeHeader = includeHeader_;
  in.tileMm = tile_.Value();
  in.gapMm = gap_.Value();
  in.pageWidthMm = PageWidthMm();
  in.tiles = static_cast<int>(setup_.input.windows.size());
  layout_ = LayOutSamples(in);
}

std::string SampleWizard::LayoutLabel() const {
  if (!layout_) return {};
  return std::to_string(layout_->columns) + " x " + std::to_string(layout_->rows) + " tiles.";
}

std::string SampleWizard::TotalWidthText() const {
  return layout_ ? FormatLength(layout_->totalWidthMm, tile_.Unit()) : std::string();
}

std::string SampleWizard::TotalHeightText() const {
  return layout_ ? FormatLength(layout_->totalHeightMm, tile_.Unit()) : std::string();
}

ui::Picture SampleWizard::LayoutDrawing(int width, int height) const {
  // Too small a picture to draw in gives an empty one; with enough room but no layout, only the
  // plain background is returned.
  if (width < 8 || height < 8) return {};
  PictureCanvas canvas(width, height, kWindowFace);
  if (layout_ && layout_->pageWidth > 0) {
    const SampleLayout &l = *layout_;
    // The wider of page and sheet sets the scale, so a sheet broader than the paper still shows
    // whole, running past the paper's edge. The 1 keeps the divisor above zero.
    const int across = std::max({l.pageWidth, l.totalWidth, 1});
    // The paper goes on below the last row: as much again as the caption
    // strip above the first, so the sheet's end shows.
    const int down = l.totalHeight + kCaptionHeight;
    // The whole paper fits the picture both ways, centred, inside a margin.
    const int margin = std::max(2, std::min({8, width / 16, height / 16}));
    // The smaller ratio makes both directions fit. For a 200 x 100 picture the margin is 6; with
    // across 2000 and down 1000 the ratios are 187/2000 and 87/1000, so the scale is 0.087, the
    // paper takes 174 x 87 pixels, left is 12 and top is 6.
    const double scale = std::min(static_cast<double>(width - 2 * margin - 1) / across,
                                  static_cast<double>(height - 2 * margin - 1) / down);
    const int left = (width - 1 - static_cast<int>(std::lround(across * scale))) / 2;
    const int top = (height - 1 - static_cast<int>(std::lround(down * scale))) / 2;
    // Each edge is scaled from its own sheet coordinate instead of adding up rounded widths, so
    // rounding errors do not build up across the tiles.
    auto X = [&](int v) { return left + static_cast<int>(std::lround(v * scale)); };
    auto Y = [&](int v) { return top + static_cast<int>(std::lround(v * scale)); };
    canvas.Fill(X(0), Y(0), X(l.pageWidth) + 1, Y(down) + 1, kWhite);
    canvas.Line(X(0), Y(0), X(l.pageWidth), Y(0), kGrey);
    canvas.Line(X(0), Y(down), X(l.pageWidth), Y(down), kGrey);
    canvas.Line(X(0), Y(0), X(0), Y(down), kGrey);
    canvas.Line(X(l.pageWidth), Y(0), X(l.pageWidth), Y(down), kGrey);
    for (const TilePlace &p : l.places) {
      const int x0 = X(p.x), y0 = Y(p.y), x1 = X(p.x + l.tileWidth), y1 = Y(p.y + l.tileHeight);
      canvas.Line(x0, y0, x1, y0, kBlack);
      canvas.Line(x0, y1, x1, y1, kBlack);
      canvas.Line(x0, y0, x0, y1, kBlack);
      canvas.Line(x1, y0, x1, y1, kBlack);
      canvas.Line(x0, y0, x1, y1, kGrey);
      canvas.Line(x0, y1, x1, y0, kGrey);
    }
  }
  return canvas.Take();
}

// True when the handler printed the sheet, and also when no handler is registered and the sheet
// was only prepared. False when there is nothing to print, the sheet is too large or the handler
// did not print.
bool SampleWizard::Print(const Progress &progress) {
  // Cleared first, so that a print that fails early does not leave the previous sheet behind.
  sheet_ = {};
  const std::vector<TGmaRecord> &windows = setup_.input.windows;
  if (!layout_ || windows.empty()) {
    Ui().Message(kNoSamples, Severity::Warning);
    return false;
  }
  SampleSheetInput in;
  in.layout = *layout_;
  in.previewHeight = setup_.previewHeight;
  in.includeHeader = includeHeader_;
  in.header = header_;
  in.caption = SampleSheetCaption(setup_.input.gmwName, setup_.date);
  in.windows = windows;
  in.thumbnail = setup_.thumbnail;
  in.font = setup_.font.get();
  // Called before tile k is drawn, with k counted from 0: for the second of 7 tiles the text is
  // "Generating: 2/7" at 28 percent, and 100 is reported before the last tile is drawn.
  in.progress = [&](int k, int count) {
    if (progress)
      progress("Generating: " + std::to_string(k + 1) + "/" + std::to_string(count),
               (k + 1) * 100 / count);
  };
  {
    // Each thumbnail renders with its own record; the one being edited
    // comes back afterwards.
    const KeepCurrentGma keep;
    // Only the size error is answered here; another exception passes to the caller, with the
    // mapping record restored on the way out.
    try {
      sheet_ = DrawSampleSheet(in);
    } catch (const std::length_error &) {
      Ui().Message(kSheetTooLarge, Severity::Error);
      return false;
    }
  }
  const bool handler = static_cast<bool>(Driver().PrintRequest);
  if (progress) progress(handler ? "Printing" : "Prepared", 100);
  const KvBitmap view = sheet_.View();
  // The record was already restored at the end of the block above; PrintThroughHandler keeps it
  // again for the printing itself. Without a handler the call is skipped.
  const bool printed = handler && PrintThroughHandler(view, layout_->pixelsPerInch);
  // The clipboard gets the sheet as it looks, not its L*a*b* encoding,
  // which no other program would show as the sheet.
  Ui().SetClipboardImage({view.width, view.height, gamut_tools::PrintFormToDisplayRgb(view)});
  // The clipboard has the sheet by now whatever the printing gave, so a sheet that did not print
  // can still be pasted elsewhere.
  if (!handler) {
    Ui().Message(kSamplesPrepared, Severity::Information);
    return true;
  }
  if (!printed) {
    Ui().Message(kSamplesNotPrinted, Severity::Error);
    return false;
  }
  Ui().Message(kSamplesPrinted, Severity::Information);
  return true;
}

}  // namespace kv::dialogs

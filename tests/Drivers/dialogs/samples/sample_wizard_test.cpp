/*
 * Exercises the sample wizard, which arranges one thumbnail per window of a list into a sheet,
 * describes its size in text, then prints it. WizardSetup() supplies records whose thumbnails
 * carry their own index, so a test can tell from a pixel which tile landed where. Print() draws
 * the tiles, puts the sheet on the clipboard and passes it to Driver().PrintRequest when one is
 * set. That hook, the scripted user interface and the colour engine's current record are shared
 * state, which is why several tests restore or clear them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"
#include "Drivers/dialogs/samples/png_picture.h"
#include "Drivers/dialogs/samples/sample_sheet.h"
#include "Drivers/dialogs/samples/sample_wizard_model.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/fresh_colour_engine.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::dialogs {
namespace {

using gamut_tools::kPrintWhite;
using gamut_tools::Pixel3;

// k counts from zero but the name from one, so Window(0) is "Window 1"; methods cycle through 0, 1
// and 2. MarkedThumbnail() reads the number back from this text, so the two must change together.
TGmaRecord Window(int k) {
  TGmaRecord r{};
  SetShortString(r.Description, "Window " + std::to_string(k + 1));
  r.Method = k % 3;
  return r;
}

// A thumbnail that tells the tiles apart: every pixel L* = 8 (k + 1).
gamut::Bitmap24 MarkedThumbnail(const TGmaRecord &r, int width, int height) {
  // Seven characters skip the word and its space: "Window 13" gives 13, so k is 12. A description
  // without a number there makes std::stoi throw.
  const int k = std::stoi(GetShortString(r.Description).substr(7)) - 1;
  gamut::Bitmap24 b(width, height);
  for (std::size_t i = 0; i < b.Bgr.size(); i += 3) {
    // Holds for k up to 30, where the value is 248; k = 31 would wrap to 0.
    b.Bgr[i] = static_cast<std::uint8_t>(8 * (k + 1));
    b.Bgr[i + 1] = 100;
    b.Bgr[i + 2] = 150;
  }
  return b;
}

SampleWizardSetup WizardSetup(int windows, int previewW = 200, int previewH = 150,
                              std::int64_t rollMicrons = 0) {
  SampleWizardSetup s;
  s.input.gmwName = "GMW0007.GMW";
  for (int k = 0; k < windows; ++k) s.input.windows.push_back(Window(k));
  s.previewWidth = previewW;
  s.previewHeight = previewH;
  s.rollMicrons = rollMicrons;
  s.thumbnail = [previewW, previewH](const TGmaRecord &r) {
    return MarkedThumbnail(r, previewW, previewH);
  };
  s.date = "2026-12-24";
  return s;
}

// The print request handler for one test: records what it was handed.
struct Handler {
  // An empty answer installs no handler at all, which differs from one that returns false. The
  // callback keeps this object's address, so a Handler must stay in place until printing is over;
  // the destructor then clears the hook.
  explicit Handler(std::optional<bool> answer) {
    if (answer)
      Driver().PrintRequest = [this, ok = *answer](std::int32_t kind, const KvBitmap *b,
                                                   std::int32_t x, std::int32_t y) {
        calls.push_back({kind, b->width, b->height, x, y});
        return ok;
      };
  }
  ~Handler() { Driver().PrintRequest = nullptr; }
  struct Call {
    std::int32_t kind, width, height, xres, yres;
  };
  std::vector<Call> calls;
};

// Lengths are worked out at 240 pixels an inch. A row takes as many tiles as fit with gaps between
// them and none at the end: 5 x 240 + 4 x 120 = 1,680 pixels, or 177.8 mm, fits in 1,890, while a
// sixth tile would need 2,040. The 610 mm roll has room for sixteen, but with 13 windows the sheet
// is 13 x 240 + 12 x 120 = 4,560 pixels wide, or 482.6 mm.
TEST(SampleWizard, TheLayoutFollowsTilesGapsPagesAndTheHeader) {
  struct Case {
    const char *what;
    int windows, previewW, previewH;
    std::int64_t roll;
    int page, tile;  // tile: a choice, or -1 for none
    const char *tileText, *gapText;
    bool header;
    const char *label, *width, *height;
  };
  // Height is a 40-pixel caption, then for each row the preview and 40 pixels of description, with
  // gaps between rows: "letter" gives 40 + 3 x 200 + 2 x 120 = 880 pixels, or 93.1 mm. The header
  // adds 120 to a row. All but the gap scales with the tile: at two inches, 80 + 5 x 400 + 4 x 120
  // = 2,560 pixels, or 270.9 mm; the 480-pixel preview is halved, giving 20 + 2 x 100 + 120 = 340,
  // or 36.0 mm.
  const Case cases[] = {
      // 240-pixel tiles, 120-pixel gaps, a page of 1,890 pixels: five a row.
      {"letter", 13, 200, 160, 0, 0, -1, nullptr, nullptr, false, "5 x 3 tiles.", "177.8 mm",
       "93.1 mm"},
      {"one row of five", 5, 240, 160, 0, 0, -1, nullptr, nullptr, false, "5 x 1 tiles.",
       "177.8 mm", "25.4 mm"},
      // 610 mm reported in micrometres: sixteen a row.
      {"reported roll", 13, 200, 160, 610000, 1, -1, nullptr, nullptr, false, "13 x 1 tiles.",
       "482.6 mm", "25.4 mm"},
      // Not reported: the media's 323 mm, eight a row.
      {"unreported roll", 13, 200, 160, 0, 1, -1, nullptr, nullptr, false, "8 x 2 tiles.",
       "292.1 mm", "59.3 mm"},
      {"medium tiles", 13, 200, 160, 0, 0, 1, nullptr, nullptr, false, "3 x 5 tiles.", "177.8 mm",
       "270.9 mm"},
      {"a typed length", 13, 200, 160, 0, 0, -1, "2 in", nullptr, false, "3 x 5 tiles.", "177.8 mm",
       "270.9 mm"},
      {"no gap", 7, 240, 160, 0, 0, -1, nullptr, "0", false, "7 x 1 tiles.", "177.8 mm", "25.4 mm"},
      {"header", 4, 240, 160, 0, 0, -1, nullptr, nullptr, true, "4 x 1 tiles.", "139.7 mm",
       "38.1 mm"},
      // A preview wider than 240 pixels scales with the tile, not 240.
      {"wide preview", 6, 480, 160, 0, 0, -1, nullptr, nullptr, false, "5 x 2 tiles.", "177.8 mm",
       "36.0 mm"},
  };
  for (const Case &c : cases) {
    SampleWizard w(WizardSetup(c.windows, c.previewW, c.previewH, c.roll));
    w.ChoosePage(c.page);
    if (c.tile >= 0) w.ChooseTile(c.tile);
    if (c.tileText) w.EnterTile(c.tileText);
    if (c.gapText) w.EnterGap(c.gapText);
    w.SetIncludeHeader(c.header);
    EXPECT_EQ(w.LayoutLabel(), c.label) << c.what;
    EXPECT_EQ(w.TotalWidthText(), c.width) << c.what;
    EXPECT_EQ(w.TotalHeightText(), c.height) << c.what;
    // The page that prints names the same sheet.
    const std::string finish = w.PageText(static_cast<int>(w.Pages().size()) - 1);
    EXPECT_NE(finish.find(std::string(c.width) + " x " + c.height + "."), std::string::npos)
        << c.what << ": " << finish;
  }
}

TEST(SampleWizard, TheLayoutDrawingShowsTheWholePaperInsideItsPicture) {
  struct Case {
    const char *what;
    int width, height;
    bool header;
  };
  const Case cases[] = {
      {"the wizard's page", 520, 250, true},
      {"its smallest size", 300, 180, false},
      {"wide and low", 900, 150, true},
      {"tall and narrow", 200, 600, false},
  };
  SampleWizard w(WizardSetup(13));
  for (const Case &c : cases) {
    w.SetIncludeHeader(c.header);
    const ui::Picture p = w.LayoutDrawing(c.width, c.height);
    ASSERT_EQ(p.width, c.width) << c.what;
    ASSERT_EQ(p.height, c.height) << c.what;
    // Bounds of what is not the window's face (the paper) and of the tiles'
    // black outlines.
    int x0 = c.width, y0 = c.height, x1 = -1, y1 = -1, tilesBottom = -1;
    // The bounds start inside out, so a picture with no paper fails below: tilesBottom stays -1,
    // which is not less than y1 - 1 = -2.
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const std::uint8_t *px = p.rgb.data() + (static_cast<std::size_t>(y) * c.width + x) * 3;
        if (px[0] == 0 && px[1] == 0 && px[2] == 0) tilesBottom = std::max(tilesBottom, y);
        if (px[0] == 240 && px[1] == 240 && px[2] == 240) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    // On 520 x 250 the paper must stay within columns 2 to 517 and rows 2 to 247, and x1 - x0 must
    // reach 416 or y1 - y0 must reach 200.
    EXPECT_GE(x0, 2) << c.what;
    EXPECT_GE(y0, 2) << c.what;
    EXPECT_LE(x1, c.width - 3) << c.what;
    EXPECT_LE(y1, c.height - 3) << c.what;
    // Paper shows below the last row of tiles.
    EXPECT_LT(tilesBottom, y1 - 1) << c.what;
    // The paper fills the picture one way or the other.
    EXPECT_TRUE(x1 - x0 >= c.width * 8 / 10 || y1 - y0 >= c.height * 8 / 10)
        << c.what << ": " << x0 << "," << y0 << " - " << x1 << "," << y1;
    // And sits in its middle.
    EXPECT_LE(std::abs(x0 - (c.width - 1 - x1)), 1) << c.what;
    EXPECT_LE(std::abs(y0 - (c.height - 1 - y1)), 1) << c.what;
  }
}

TEST(SampleWizard, PageWidthsTileChoicesAndUnits) {
  // 914,400 micrometres is 914.4 mm, or exactly 36 inches. The checks on w build on one another:
  // page 1 and the unit chosen later stay in force to the end.
  SampleWizard w(WizardSetup(3, 200, 150, 914400));
  EXPECT_EQ(w.PageWidthText(), "200.0 mm");
  w.ChoosePage(1);
  EXPECT_EQ(w.PageWidthText(), "914.4 mm");
  SampleWizard unreported(WizardSetup(3));
  unreported.ChoosePage(1);
  EXPECT_EQ(unreported.PageWidthText(), "323.0 mm");

  EXPECT_EQ(w.TileChoice(), 0);
  EXPECT_EQ(w.TileText(), "25.4 mm");
  EXPECT_EQ(w.GapText(), "12.7 mm");
  w.EnterTile("in");  // a unit word switches the unit, not the length
  EXPECT_EQ(w.TileText(), "1.000 in");
  EXPECT_EQ(w.PageWidthText(), "36.000 in");
  // A bare number is read in the current unit, now inches, and three inches is the preset at index
  // 2.
  w.EnterTile("3");
  EXPECT_EQ(w.TileChoice(), 2);
  // A written unit applies to this length while the display stays in inches: 40 / 25.4 = 1.575. No
  // preset has that size, hence -1.
  w.EnterTile("40 mm");
  EXPECT_EQ(w.TileChoice(), -1);
  EXPECT_EQ(w.TileText(), "1.575 in");
  w.EnterTile("0");  // held to the smallest tile
  EXPECT_EQ(w.TileText(), "0.197 in");
  EXPECT_TRUE(w.Layout().has_value());
}

TEST(SampleWizard, PrintReportsWhatTheHandlerDid) {
  struct Case {
    const char *what;
    std::optional<bool> handler;
    bool closes;
    const char *message;
  };
  // A failed print keeps the wizard open by returning false; having no handler counts as success,
  // since the sheet was still prepared.
  for (const Case &c : {Case{"printed", true, true, kSamplesPrinted},
                        Case{"failed", false, false, kSamplesNotPrinted},
                        Case{"no handler", std::nullopt, true, kSamplesPrepared}}) {
    kvtest::ScopedScriptedUi ui;
    Handler handler(c.handler);
    SampleWizard w(WizardSetup(13));
    std::vector<std::string> steps;
    EXPECT_EQ(w.Print([&](const std::string &t, int) { steps.push_back(t); }), c.closes) << c.what;
    ASSERT_EQ(ui->messages.size(), 1u) << c.what;
    EXPECT_EQ(ui->messages[0], c.message) << c.what;
    // One step for each of the 13 tiles and a last one. That last text depends on whether a
    // handler exists, so a handler that fails still gets "Printing".
    ASSERT_EQ(steps.size(), 14u) << c.what;
    EXPECT_EQ(steps[13], c.handler ? "Printing" : "Prepared") << c.what;
    EXPECT_EQ(steps[0], "Generating: 1/13");
    EXPECT_EQ(steps[12], "Generating: 13/13");
    if (c.handler) {
      ASSERT_EQ(handler.calls.size(), 1u) << c.what;
      EXPECT_EQ(handler.calls[0].kind, kPrintRequestPicture);
      EXPECT_EQ(handler.calls[0].width, 1680);
      EXPECT_EQ(handler.calls[0].height, 850);
      // 240 pixels in one inch: each tile prints at 25.4 mm.
      EXPECT_EQ(handler.calls[0].xres, 240);
      EXPECT_EQ(handler.calls[0].yres, 240);
    }
    // The sheet is on the clipboard whatever the printer did.
    const auto clip = Ui().GetClipboardImage();
    ASSERT_TRUE(clip.has_value()) << c.what;
    EXPECT_EQ(clip->width, 1680);
    EXPECT_EQ(clip->height, 850);
    // In display colours: the paper in the bottom right corner is white,
    // not the (255, 128, 128) of its L*a*b* encoding.
    ASSERT_EQ(clip->rgb.size(), 1680u * 850u * 3u);
    // The last three bytes are the bottom right pixel, bare paper because the third row holds
    // three tiles out of five places. Unconverted, its second and third channels would be 128 and
    // miss the limit of 250.
    const std::uint8_t *corner = clip->rgb.data() + clip->rgb.size() - 3;
    for (int c = 0; c < 3; ++c) EXPECT_GE(corner[c], 250) << c;
  }
}

TEST(SampleWizard, TheSheetHasTheCaptionTheTilesInPlaceAndWhitePaper) {
  kvtest::ScopedScriptedUi ui;
  SampleWizardSetup s = WizardSetup(13);
  s.font = platform::LoadSheetFont(platform::SheetFace::Sans);
  ASSERT_NE(s.font, nullptr);
  SampleWizard w(std::move(s));
  ASSERT_TRUE(w.Print(nullptr));
  const gamut_tools::Picture24 &sheet = w.LastSheet();
  ASSERT_EQ(sheet.width(), 1680);
  ASSERT_EQ(sheet.height(), 850);
  // Counts pixels with L* below 128 in a box whose right and bottom edges are left out. The
  // thumbnails are dark too, with L* of at most 8 x 13 = 104, so boxes meant to measure lettering
  // must miss them.
  auto dark = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += sheet.At(x, y)[0] < 128;
    return n;
  };
  // The caption's text lies 5 pixels down within the first 240 pixels.
  EXPECT_GT(dark(0, 0, 240, 30), 50);
  EXPECT_EQ(dark(240, 0, 1680, 40), 0);
  EXPECT_EQ(dark(0, 0, 240, 4), 0);
  for (int k = 0; k < 13; ++k) {
    // Tiles run left to right in rows of five. The pitch is 240 + 120 = 360 across and 150 + 40 +
    // 120 = 310 down, below a 40-pixel caption: k = 7 lands at x = 720, y = 350.
    const int x = (k % 5) * 360, y = 40 + (k / 5) * 310;
    const Pixel3 mark{static_cast<std::uint8_t>(8 * (k + 1)), 100, 150};
    // The 200-pixel thumbnail is centred in the 240-pixel tile.
    EXPECT_EQ(sheet.At(x + 20, y), mark) << k;
    EXPECT_EQ(sheet.At(x + 219, y + 149), mark) << k;
    EXPECT_EQ(sheet.At(x + 19, y), kPrintWhite) << k;
    EXPECT_EQ(sheet.At(x + 220, y + 149), kPrintWhite) << k;
    // Its description is lettered below it.
    EXPECT_GT(dark(x, y + 150, x + 240, y + 190), 20) << k;
  }
  // The gaps and the unused places of the last row are paper.
  EXPECT_EQ(sheet.At(300, 100), kPrintWhite);
  // This point lies in the fourth place of the third row, which starts at x = 1080, y = 660; 13
  // tiles leave that place and the fifth empty.
  EXPECT_EQ(sheet.At(1200, 700), kPrintWhite);
  EXPECT_EQ(dark(1080, 660, 1680, 850), 0);
}

TEST(SampleWizard, TheHeaderPrintsAboveEachTile) {
  kvtest::ScopedScriptedUi ui;
  SampleWizard w(WizardSetup(2));
  // A black header through the clipboard.
  Ui().SetClipboardImage({1, 1, {0, 0, 0}});
  w.PasteHeader();
  w.SetIncludeHeader(true);
  ASSERT_TRUE(w.Print(nullptr));
  const auto &sheet = w.LastSheet();
  // Caption, header, thumbnail and description, in that order, so the header covers rows 40 to 159
  // and the thumbnail starts at row 160.
  EXPECT_EQ(sheet.height(), 40 + 120 + 150 + 40);
  for (int x : {0, 360}) {
    EXPECT_EQ(sheet.At(x + 5, 45)[0], 0) << x;                  // the header, L* 0
    EXPECT_EQ(sheet.At(x + 239, 159)[0], 0) << x;               // its last pixel
    EXPECT_EQ(sheet.At(x + 20, 160)[0], x == 0 ? 8 : 16) << x;  // the thumbnail below
  }
}

TEST(SampleWizard, ASheetTooLargeIsRefusedBeforeAnythingPrints) {
  kvtest::ScopedScriptedUi ui;
  Handler handler(true);
  SampleWizardSetup s = WizardSetup(gamut_tools::kMaxSampleTiles, 320, 320, 1200000);
  int rendered = 0;
  s.thumbnail = [&](const TGmaRecord &) {
    ++rendered;
    return gamut::Bitmap24(320, 320);
  };
  SampleWizard w(std::move(s));
  w.ChoosePage(1);
  EXPECT_FALSE(w.Print(nullptr));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0], kSheetTooLarge);
  EXPECT_EQ(rendered, 0);
  EXPECT_TRUE(handler.calls.empty());
}

TEST(SampleWizard, PasteCopyAndLoadStretchTheHeader) {
  kvtest::ScopedScriptedUi ui;
  SampleWizard w(WizardSetup(1));
  w.PasteHeader();  // the clipboard holds nothing yet
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0], kNoGraphic);
  // Two pixels, red and blue, become the two halves.
  Ui().SetClipboardImage({2, 1, {255, 0, 0, 0, 0, 255}});
  w.PasteHeader();
  ui::Picture h = w.HeaderPicture();
  ASSERT_EQ(h.width, 240);
  ASSERT_EQ(h.height, 120);
  // The index is (row x 240 + column) x 3 + channel. Column 119 is the last red one and column 120
  // the first blue one, so these checks pin the boundary.
  EXPECT_EQ(h.rgb[(119 * 240 + 119) * 3], 255);
  EXPECT_EQ(h.rgb[(0 * 240 + 120) * 3 + 2], 255);
  EXPECT_EQ(h.rgb[(0 * 240 + 120) * 3], 0);
  Ui().SetClipboardImage({});
  w.CopyHeader();
  const auto copied = Ui().GetClipboardImage();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(copied->width, 240);
  EXPECT_EQ(copied->rgb, h.rgb);
  // Queued as the next file dialog's answer. The load fails with a second message, and the header
  // pasted earlier must survive.
  ui->files.push_back("/nonexistent/header.png");
  w.LoadHeader();
  EXPECT_EQ(ui->messages.size(), 2u);
  EXPECT_EQ(w.HeaderPicture().rgb, h.rgb);
}

TEST(SampleWizard, AHeaderLoadedOrEditedComesBackAtTheHeadersSize) {
  kvtest::ScopedScriptedUi ui;
  kvtest::TempDir dir;
  const ui::Picture green{1, 2, {0, 255, 0, 0, 0, 0}};
  {
    const auto png = EncodePng(green);
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // LoadHeader() opens the file.
    std::ofstream(dir / "logo.png", std::ios::binary)
        .write(reinterpret_cast<const char *>(png.data()),
               static_cast<std::streamsize>(png.size()));
  }
  std::vector<std::string> started;
  SampleWizardSetup s = WizardSetup(1);
  s.launch = [&](const std::vector<std::string> &argv, std::string *) {
    started = argv;
    return true;
  };
  // Stands in for the dialog: it saves a new picture over the editor's file, as the started
  // program would, then applies it. The stream must close before Apply() reads.
  s.runEditor = [](PictureEditor &editor) {
    const auto png = EncodePng({2, 1, {0, 0, 255, 255, 255, 0}});
    std::ofstream(editor.File(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char *>(png.data()),
               static_cast<std::streamsize>(png.size()));
    return editor.Apply();
  };
  SampleWizard w(std::move(s));
  ui->files.push_back((dir / "logo.png").string());
  w.LoadHeader();
  ui::Picture h = w.HeaderPicture();
  ASSERT_EQ(h.width, 240);
  ASSERT_EQ(h.height, 120);
  EXPECT_EQ(h.rgb[(59 * 240 + 200) * 3 + 1], 255);  // the top half green
  EXPECT_EQ(h.rgb[(60 * 240 + 10) * 3 + 1], 0);     // the bottom half black
  w.EditHeader();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0], "xdg-open");
  h = w.HeaderPicture();
  // Before the edit both pixels held 0 in these channels, row 100 being black and row 10 green, so
  // 255 shows that the edited picture replaced the loaded one.
  EXPECT_EQ(h.rgb[(100 * 240 + 100) * 3 + 2], 255);  // the left half blue
  EXPECT_EQ(h.rgb[(10 * 240 + 150) * 3], 255);       // the right half yellow
  // The picture's folder goes with the editor.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(started[1]).parent_path()));
  EXPECT_TRUE(ui->messages.empty());
}

TEST(SampleWizard, AnEditorThatCannotStartSaysSoAndKeepsTheHeader) {
  kvtest::ScopedScriptedUi ui;
  SampleWizardSetup s = WizardSetup(1);
  s.launch = [](const std::vector<std::string> &, std::string *why) {
    *why = "no program for PNG files";
    return false;
  };
  bool shown = false;
  s.runEditor = [&](PictureEditor &) { return shown = true; };
  SampleWizard w(std::move(s));
  const ui::Picture before = w.HeaderPicture();
  w.EditHeader();
  EXPECT_FALSE(shown);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].find("no program for PNG files"), std::string::npos);
  EXPECT_EQ(w.HeaderPicture().rgb, before.rgb);
}

TEST(SampleThumbnail, TheOriginalWindowIsNeverMapped) {
  gamut::SetPreviewFromBitmap(gamut::DefaultPreviewPicture(), 320, 320);
  const TGmaRecord kept = gamut::ColourEngine().gma.CurrentGma;
  TGmaRecord original = kept;
  original.Method = kOriginalMethod;
  original.Disabled = 0;
  // Method is the one difference between the three records, so a change in the pixels comes from
  // it.
  TGmaRecord unmapped = original;
  unmapped.Method = 2;  // the method the preview never maps
  const gamut::Bitmap24 a = SampleThumbnail(original);
  const gamut::Bitmap24 b = SampleThumbnail(unmapped);
  // Two empty bitmaps would also compare equal, so emptiness is ruled out first.
  ASSERT_FALSE(a.Empty());
  EXPECT_EQ(a.Bgr, b.Bgr);
  TGmaRecord mapped = original;
  mapped.Method = 0;
  EXPECT_NE(SampleThumbnail(mapped).Bgr, b.Bgr) << "the test needs a mapping that changes colours";
  gamut::SetCurrentGma(kept);
  gamut::FreePreview();
}

TEST(SampleWizard, PrintingKeepsTheRecordBeingEdited) {
  kvtest::ScopedScriptedUi ui;
  const TGmaRecord kept = gamut::ColourEngine().gma.CurrentGma;
  TGmaRecord editing = kept;
  // 0.375 is 3/8, exact in binary, so the comparison at the end needs no tolerance.
  editing.Values[0] = 0.375;
  gamut::SetCurrentGma(editing);
  // Both this handler and the thumbnail callback overwrite the engine's current record while
  // Print() runs; the edited one has to be back afterwards.
  Driver().PrintRequest = [](std::int32_t, const KvBitmap *, std::int32_t, std::int32_t) {
    TGmaRecord reloaded{};
    gamut::SetCurrentGma(reloaded);  // as a print that reloads the profile does
    return true;
  };
  SampleWizardSetup s = WizardSetup(3);
  s.thumbnail = [](const TGmaRecord &r) {
    gamut::SetCurrentGma(r);
    return gamut::Bitmap24(200, 150);
  };
  SampleWizard w(std::move(s));
  EXPECT_TRUE(w.Print(nullptr));
  Driver().PrintRequest = nullptr;
  EXPECT_EQ(gamut::ColourEngine().gma.CurrentGma.Values[0], 0.375);
  gamut::SetCurrentGma(kept);
}

TEST(SampleWizard, TheEnginesPreviewFillsEachTileAtItsOwnSize) {
  // The default picture drawn through the start-up mapping set and curves.
  kvtest::FreshColourEngine engine;
  kvtest::ScopedScriptedUi ui;
  Handler handler(true);
  gamut::SetPreviewFromBitmap(gamut::DefaultPreviewPicture(), 320, 320);
  const gamut::PreviewState &p = gamut::ColourEngine().preview;
  // Fitted into 320 x 320, the default picture comes out 80 x 320; the positions checked below
  // rest on these sizes.
  ASSERT_EQ(p.Width, 80);
  ASSERT_EQ(p.Height, 320);
  TGmaRecord original = gamut::ColourEngine().gma.CurrentGma;
  original.Method = kOriginalMethod;
  SampleWizardInput input{"GMW0002.GMW", {original, Window(1), Window(2)}};
  SampleWizard w(DefaultSampleWizardSetup(input));
  ASSERT_TRUE(w.Print(nullptr));
  gamut::FreePreview();
  ASSERT_EQ(handler.calls.size(), 1u);
  // Three 240 x 360 tiles across a letter page.
  EXPECT_EQ(handler.calls[0].width, 3 * 240 + 2 * 120);
  EXPECT_EQ(handler.calls[0].height, 40 + 320 + 40);
  const auto &sheet = w.LastSheet();
  for (int k = 0; k < 3; ++k) {
    const int x = k * 360 + 80;  // the 80-pixel picture centred in 240
    // The default picture's first square is black, its last white.
    EXPECT_LT(sheet.At(x + 5, 45)[0], 40) << k;
    EXPECT_GT(sheet.At(x + 75, 355)[0], 200) << k;
    EXPECT_EQ(sheet.At(x - 1, 45), kPrintWhite) << k;
    EXPECT_EQ(sheet.At(x + 80, 45), kPrintWhite) << k;
  }
}

TEST(SampleWizard, WithoutADisplayNothingOpensAndNothingPrints) {
  kvtest::ScopedScriptedUi ui;
  // Would record a print if one happened; the empty list below shows that neither call got that
  // far.
  Handler handler(true);
  SampleWizardInput input;
  input.gmwName = "GMW0001.GMW";
  input.windows = {Window(0), Window(1)};
  EXPECT_FALSE(RunSampleWizard(input));
  RunColourChartDialog();
  EXPECT_TRUE(handler.calls.empty());
  EXPECT_TRUE(ui->messages.empty());
  EXPECT_TRUE(ui->questions.empty());
  EXPECT_FALSE(Ui().GetClipboardImage().has_value());
}

TEST(SampleSheetCaption, TheListNameWithoutExtensionAndTheDate) {
  EXPECT_EQ(SampleSheetCaption("GMW0001.GMW", "2026-12-24"), "[GMW0001]  2026-12-24");
  // The folders and the last extension go, in either letter case, while the dot inside the name
  // stays.
  EXPECT_EQ(SampleSheetCaption("/a/b/My.list.gmw", "d"), "[My.list]  d");
  EXPECT_EQ(SampleSheetCaption("plain", "d"), "[plain]  d");
}

}  // namespace
}  // namespace kv::dialogs

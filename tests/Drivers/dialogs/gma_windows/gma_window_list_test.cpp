/*
 * Runs a GmaWindowList against a fake host and the real colour engine, and checks what its model,
 * the host's notes, the scripted questions and the saved files show afterwards. The fixture loads
 * a profile, a preview and a current record before each test, and the expected pictures come from
 * asking the same engine directly. Since that engine state is shared with the list, several tests
 * take the current record beforehand and check that the list has put it back. Windows are
 * addressed by their index in the list, which stays the same when others are closed, raised or
 * dragged.
 */
#include "Drivers/dialogs/gma_windows/gma_window_list.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Drivers/Gamut/colour/preview/lab_bitmap.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gamut_tools/gma_files.h"
#include "Drivers/dialogs/gma_windows/gma_window_list_model.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"
#include "tests/Drivers/dialogs/gma_windows/fake_gma_host.h"

namespace kv::dialogs {
namespace {

using gmatest::Record;

// Compares raw bytes, so the unused tail of the description and any padding count as well. That
// suits a record and its copy, but two records built separately with equal fields could still
// differ.
bool SameRecord(const TGmaRecord &a, const TGmaRecord &b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The preview as the engine shows it now, in the windows' RGB order.
std::vector<std::uint8_t> ShownPreview(int w, int h) {
  // The loop treats the buffer as one run of triples and ignores row ends. The widths used here,
  // 64 and 32, give rows of 192 and 96 bytes, so even rows rounded up to four bytes would have no
  // padding to upset it.
  const gamut::Bitmap24 b = gamut::PreviewBitmap(w, h);
  std::vector<std::uint8_t> rgb(b.Bgr.size());
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    rgb[i] = b.Bgr[i + 2];
    rgb[i + 1] = b.Bgr[i + 1];
    rgb[i + 2] = b.Bgr[i];
  }
  return rgb;
}

// The bundled profile's printer gamut (smaller than the display's, so a
// mapped picture differs from the unmapped one) and a 64 x 48 preview.
class GmaList : public previewtest::EngineState {
 protected:
  // The base set-up runs first, then the profile and the preview are loaded. The engine's current
  // record ends up equal to the host's, which the tests take as the state the list must leave
  // behind.
  void SetUp() override {
    EngineState::SetUp();
    gamut::LoadProfileGamutData(kvtest::SourceDir() / "samples" / "profiles" /
                                "TX40_CMYK_Resin_Paper_600.icc");
    gamut::SetPreviewFromBitmap(previewtest::Gradient(64, 48), 320, 320);
    gamut::SetCurrentGma(host.current);
  }
  // A fixture member, so it outlives each list, which is a local of the test body built on this
  // host.
  gmatest::FakeHost host;
};

// The number is the window's place in the whole list, not a count per description. The fourth
// window arrives as "Vivid [0]" and becomes "Vivid [3]": the old suffix is replaced, not added to.
TEST_F(GmaList, AddNumbersTheCaptionsAfterTheWindowsBefore) {
  GmaWindowList list(host);
  for (int i = 0; i < 3; ++i) list.Add(Record("Vivid"));
  list.Add(Record("Vivid [0]"));  // a description already numbered is numbered anew
  list.Add(Record("A description that is forty characters!!"));
  const auto &w = list.Model().List();
  const char *want[] = {"Vivid [0]", "Vivid [1]", "Vivid [2]", "Vivid [3]",
                        "A description that is forty characters!!"};
  ASSERT_EQ(w.size(), 5u);
  for (std::size_t i = 0; i < w.size(); ++i) {
    EXPECT_EQ(w[i].caption, want[i]);
    // The record's copy carries the caption, so a saved list shows it again.
    EXPECT_EQ(GetShortString(w[i].record.Description), want[i]);
  }
  // "[4]" did not fit in forty characters.
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.Model().ItemsText(), "Items: 5");
}

// Making a window's pictures needs its record in the engine for a moment, so this checks both
// sides: the pictures follow the added record, and afterwards the engine's record and shown
// preview are what they were.
TEST_F(GmaList, AddedWindowsShowThePreviewMappedWithTheirRecordAndCurrentGmaStays) {
  const TGmaRecord before = gamut::ColourEngine().gma.CurrentGma;
  const auto shownBefore = ShownPreview(64, 48);
  GmaWindowList list(host);
  const TGmaRecord dull = Record("Dull", 0.05);
  list.Add(dull);
  EXPECT_TRUE(SameRecord(gamut::ColourEngine().gma.CurrentGma, before));
  EXPECT_EQ(ShownPreview(64, 48), shownBefore);

  // The expected pictures are made by setting the same record in the engine by hand, once at the
  // full 64 x 48 and once at half that size for the small view. The earlier record is then put
  // back.
  gamut::SetCurrentGma(dull);
  const auto dullShown = ShownPreview(64, 48), dullHalf = ShownPreview(32, 24);
  gamut::SetCurrentGma(before);
  const GmaWindow &w = list.Model().List().at(0);
  EXPECT_EQ(w.pictures.large.width, 64);
  EXPECT_EQ(w.pictures.large.rgb, dullShown);
  EXPECT_EQ(w.pictures.small.width, 32);
  EXPECT_EQ(w.pictures.small.rgb, dullHalf);
  // Without this difference the equalities above would also hold for a window that ignored its
  // record.
  EXPECT_NE(dullShown, shownBefore) << "the records map differently";
}

TEST_F(GmaList, OriginalIsNeverMappedAndIgnoresClicks) {
  // Takes the unmapped picture as the reference, then sets the record again so the engine is back
  // to mapping. The check that the two pictures differ keeps the later comparisons meaningful.
  gamut::RefreshPreviewUnmapped();
  const auto unmapped = ShownPreview(64, 48);
  gamut::SetCurrentGma(host.current);
  ASSERT_NE(ShownPreview(64, 48), unmapped);

  GmaWindowList list(host);
  list.AddOriginal();
  const GmaWindow &original = list.Model().List().at(0);
  EXPECT_EQ(original.caption, "Original");
  EXPECT_EQ(original.record.Method, -1);
  EXPECT_EQ(original.pictures.large.rgb, unmapped);
  EXPECT_TRUE(SameRecord(gamut::ColourEngine().gma.CurrentGma, host.current));
  EXPECT_FALSE(list.Model().Windows().at(0).editable);

  // Neither kind of click may reach the host or the status bar: no edit is recorded and the picked
  // text stays empty.
  list.Model().PictureClicked(0);
  list.Model().EditClicked(0);
  EXPECT_TRUE(host.edits.empty());
  EXPECT_EQ(list.Model().PickedText(), "");

  // Saved and opened again after CurrentGma changed: still the unmapped
  // preview, and still the one that ignores clicks.
  kvtest::TempDir dir;
  ASSERT_TRUE(list.SaveWindowList(dir / "list.gmw"));
  // The current record now differs from the one in force when the list was saved, so a picture
  // mapped with either of them would not match the reference.
  gamut::SetCurrentGma(Record("Other", 0.95));
  list.OpenList(dir / "list.gmw");
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.Model().List().at(0).pictures.large.rgb, unmapped);
  EXPECT_EQ(list.Model().List().at(0).caption, "Original");
  list.Model().PictureClicked(0);
  EXPECT_TRUE(host.edits.empty());

  // Printed (a sample sheet prints each saved window's Lab picture):
  // unmapped as well.
  TGmaRecord unmappedRecord = host.current;
  // Disabling the host's record gives the unmapped Lab picture to compare with. The last check
  // shows that the same record, left enabled, gives a different one.
  unmappedRecord.Disabled = 1;
  const gamut::Bitmap24 unmappedLab = gamut::LabPreviewBitmap(unmappedRecord);
  EXPECT_EQ(gamut::LabPreviewBitmap(list.VisibleRecords().at(0)).Bgr, unmappedLab.Bgr);
  EXPECT_NE(gamut::LabPreviewBitmap(host.current).Bgr, unmappedLab.Bgr);
}

TEST_F(GmaList, ClicksHandTheRecordToTheHostAndNameItInTheStatusBar) {
  GmaWindowList list(host);
  list.Add(Record("Soft"));
  list.Add(Record("Hard"));
  // A click on the picture and a click on edit both hand over the record and name it. They differ
  // in the flag: the picture passes false and edit passes true, so only edit asks for the editor
  // to come forward.
  list.Model().PictureClicked(0);
  EXPECT_EQ(list.Model().PickedText(), "Soft [0]");
  list.Model().EditClicked(1);
  EXPECT_EQ(list.Model().PickedText(), "Hard [1]");
  ASSERT_EQ(host.edits.size(), 2u);
  EXPECT_EQ(host.edits[0].description, "Soft [0]");
  EXPECT_FALSE(host.edits[0].bringToFront);
  EXPECT_EQ(host.edits[1].description, "Hard [1]");
  EXPECT_TRUE(host.edits[1].bringToFront);
  // The clicked window comes to the front.
  EXPECT_EQ(list.Model().Stacking(), (std::vector<int>{0, 1}));
  list.Model().PictureClicked(0);
  // Stacking runs from back to front: window 0, clicked last, moves from the first place to the
  // last.
  EXPECT_EQ(list.Model().Stacking(), (std::vector<int>{1, 0}));

  list.Model().Run(ui::GmaListCommand::EditCurrent);
  list.Model().Run(ui::GmaListCommand::PrintSamples);
  EXPECT_EQ(host.broughtToFront, 1);
  EXPECT_EQ(host.samplesPrinted, 1);
}

// The window named in the status bar is the one its view marks selected, so
// the list can highlight it; the Original, which ignores clicks, never is.
TEST_F(GmaList, TheWindowPickedLastIsTheSelectedOne) {
  GmaWindowList list(host);
  list.Add(Record("Soft"));
  list.Add(Record("Hard"));
  list.AddOriginal();
  // Collects all selected views instead of stopping at the first, so a mark left behind on an
  // earlier window would show up as a second index.
  auto selected = [&] {
    std::vector<int> out;
    const auto views = list.Model().Windows();
    for (std::size_t i = 0; i < views.size(); ++i)
      if (views[i].selected) out.push_back(static_cast<int>(i));
    return out;
  };
  EXPECT_EQ(selected(), std::vector<int>{});
  list.Model().PictureClicked(0);
  EXPECT_EQ(selected(), std::vector<int>{0});
  list.Model().EditClicked(1);
  EXPECT_EQ(selected(), std::vector<int>{1});
  list.Model().PictureClicked(2);
  list.Model().EditClicked(2);
  EXPECT_EQ(selected(), std::vector<int>{1}) << "the Original is never picked";
  EXPECT_EQ(list.Model().PickedText(), "Hard [1]");
  // Dragging, zooming or raising another window picks nothing.
  list.Model().RaiseWindow(0);
  list.Model().ZoomClicked(0);
  list.Model().DragWindow(0, 10, 10);
  EXPECT_EQ(selected(), std::vector<int>{1});
  // A cleared list forgets it: a new window with the same place in the list
  // is not selected.
  list.CloseAll(false);
  list.Add(Record("Soft"));
  list.Add(Record("Hard"));
  // Index 1 was the last one picked before the list was cleared, and a window has that index
  // again. A remembered index would therefore mark it here.
  EXPECT_EQ(selected(), std::vector<int>{});
}

TEST_F(GmaList, AddedWindowsStepDownTheCascadeOffsetAndWrapPastWidthLessTwoHundred) {
  GmaWindowList list(host);
  list.Model().SetAreaSize(236, 500);  // the offset wraps once it passes 36
  for (int i = 0; i < 5; ++i) list.Add(Record("W"));
  std::vector<int> xs, ys;
  for (const GmaWindow &w : list.Model().List()) {
    xs.push_back(w.x);
    ys.push_back(w.y);
  }
  // The offset grows by 18 a window: 0, 18, 36. The next would be 54, past 236 - 200 = 36, so it
  // starts again at 0. The y offset is the same number, although the area is 500 high and would
  // leave room for more.
  EXPECT_EQ(xs, (std::vector<int>{0, 18, 36, 0, 18}));
  EXPECT_EQ(ys, xs);
}

TEST_F(GmaList, TileCascadeAndSizeWorkOnTheVisibleWindows) {
  GmaWindowList list(host);
  auto &m = list.Model();
  m.SetAreaSize(400, 600);
  for (int i = 0; i < 4; ++i) list.Add(Record("W"));
  // Closing hides window 1 but keeps its entry, so the windows after it are still addressed as 2
  // and 3 below.
  m.CloseClicked(1);
  // Small panels are 150 wide (the picture is only 32) and
  // 2 + 20 + 24 + 26 + 2 = 74 tall.
  m.Run(ui::GmaListCommand::Tile);
  // Two panels of 150 fit in a width of 400, while a third would need 450. The closed window takes
  // up no place, so 0 and 2 fill the first row and 3 starts the second.
  const auto views = m.Windows();
  EXPECT_EQ(views[0].place.x, 0);
  EXPECT_EQ(views[2].place.x, 150);
  EXPECT_EQ(views[3].place.x, 0);
  EXPECT_EQ(views[3].place.y, 74);
  EXPECT_EQ(views[0].place.height, 74);

  m.Run(ui::GmaListCommand::LargeWindows);
  for (const auto &v : m.Windows()) EXPECT_TRUE(v.large);
  m.Run(ui::GmaListCommand::Tile);
  // Large: a 64-pixel picture still fits the minimum width; 48 + 50 tall.
  EXPECT_EQ(m.Windows()[3].place.y, 98);
  m.Run(ui::GmaListCommand::Cascade);
  // The cascade steps by 50 for each visible window, not by index: windows 0, 2 and 3 land at 0,
  // 50 and 100. The closed window is missing from the stacking order as well.
  const auto cascaded = m.Windows();
  EXPECT_EQ(cascaded[0].place.x, 0);
  EXPECT_EQ(cascaded[2].place.x, 50);
  EXPECT_EQ(cascaded[3].place.y, 100);
  EXPECT_EQ(m.Stacking(), (std::vector<int>{0, 2, 3}));

  // Zooming switches this one window from large back to small, whereas the commands below and
  // above set the size of all the windows at once.
  m.ZoomClicked(2);
  EXPECT_FALSE(m.Windows()[2].large);
  EXPECT_EQ(m.Windows()[2].picture.width, 32);
  m.Run(ui::GmaListCommand::SmallWindows);
  for (const auto &v : m.Windows()) EXPECT_FALSE(v.large);

  // A smaller area brings every window back inside it.
  m.SetAreaSize(200, 100);
  for (const auto &v : m.Windows()) {
    EXPECT_LE(v.place.x + v.place.width, 200);
    EXPECT_LE(v.place.y + v.place.height, 100);
  }
  // The cascade had left this window at (100, 100). With a small panel of 150 x 74, the furthest
  // it can stay inside the area is 200 - 150 = 50 and 100 - 74 = 26.
  EXPECT_EQ(m.Windows()[3].place.x, 50);
  EXPECT_EQ(m.Windows()[3].place.y, 26);
}

TEST_F(GmaList, DraggedWindowsSnapToVisibleWindowsOnly) {
  GmaWindowList list(host);
  auto &m = list.Model();
  for (int i = 0; i < 3; ++i) list.Add(Record("W"));
  m.Run(ui::GmaListCommand::Tile);  // at x 0, 150 and 300, all 150 x 74
  // The third's left edge dragged 5 px short of the second's right edge.
  EXPECT_EQ(m.DragWindow(2, 295, 30).x, 300);
  m.CloseClicked(1);
  // The edge at 300 belonged to the closed window. The nearest one left is the first window's at
  // 150, far out of snapping range of 295, so the drag is taken as it is.
  EXPECT_EQ(m.DragWindow(2, 295, 30).x, 295) << "a closed window does not attract";
  EXPECT_EQ(m.DragWindow(2, 144, 30).x, 150) << "the first's right edge";
  // A drag far past the corner is held inside the area: the left edge stops at the area's width
  // less the panel's 150, and the top at its height less 74.
  EXPECT_EQ(m.DragWindow(2, 10000, 10000).x, kDefaultListAreaWidth - 150);
  EXPECT_EQ(m.Windows()[2].place.y, kDefaultListAreaHeight - 74);
}

TEST_F(GmaList, SavedListHoldsTheVisibleWindowsNumberedFromZero) {
  GmaWindowList list(host);
  for (const char *d : {"Soft", "Hidden", "Hard", "Late"}) list.Add(Record(d));
  list.Model().CloseClicked(1);
  list.Model().CloseClicked(3);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Model().ItemsText(), "Items: 2");
  kvtest::TempDir dir;
  ASSERT_TRUE(list.SaveWindowList(dir / "list.gmw"));
  const ini::IniFile doc = ini::IniFile::Load(dir / "list.gmw");
  // The default of -1 makes a missing key fail the check instead of passing for a count.
  EXPECT_EQ(doc.ReadInteger("GMA WINDOWS", "COUNT", -1), 2);
  EXPECT_EQ(doc.ReadString("GMA WINDOWS", "PROFILENAME", ""), host.profile);
  // Sections are numbered afresh without gaps, but each record keeps the caption it was given when
  // added. The third window added is therefore stored in GMW_1 and still called "Hard [2]".
  EXPECT_EQ(doc.ReadString("GMW_0", "DESC", ""), "Soft [0]");
  EXPECT_EQ(doc.ReadString("GMW_1", "DESC", ""), "Hard [2]");
  EXPECT_FALSE(doc.HasSection("GMW_2"));
  EXPECT_FALSE(doc.HasSection("GMW_3"));
  const auto records = list.VisibleRecords();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(GetShortString(records[1].Description), "Hard [2]");
}

TEST_F(GmaList, OpeningAListReplacesTheWindowsTilesThemAndKeepsCurrentGma) {
  struct Case {
    const char *file;
    std::vector<std::string> captions;  // empty: the list stays as it was
    std::vector<std::string> messages;
  } cases[] = {
      // COUNT 7 over two sections: two windows.
      {"count_beyond_sections.gmw", {"Near [0]", "Far [1]"}, {}},
      {"count_huge.gmw", {"Only [0]"}, {}},
      // GMW_1 is missing: the sections end at the gap.
      {"section_gap.gmw", {"First [0]"}, {}},
      {"count_zero.gmw", {}, {"This file does not contain any GMA Windows"}},
      {"count_negative.gmw", {}, {"This file does not contain any GMA Windows"}},
      {"other_profile.gmw",
       {"Theirs [0]", "Original"},
       {"These GMA Windows where created for a different profile!\r\rTX40_CMYK_Wax_Film_300."
        "icc\rTX40_CMYK_Resin_Paper_600.icc"}},
  };
  // Each case starts with a list already holding one window, which shows whether the file replaced
  // the list or left it alone.
  for (const Case &c : cases) {
    kvtest::ScopedScriptedUi ui;
    GmaWindowList list(host);
    list.Add(Record("Kept"));
    const TGmaRecord before = gamut::ColourEngine().gma.CurrentGma;
    list.OpenList(kvtest::BadInput(std::string("gmw/") + c.file));
    // A count of zero or below gives a message and changes nothing. For a file made with another
    // profile the message is only a notice, naming the file's profile and then the host's: its
    // windows are opened all the same.
    EXPECT_EQ(ui->messages, c.messages) << c.file;
    EXPECT_TRUE(SameRecord(gamut::ColourEngine().gma.CurrentGma, before)) << c.file;
    std::vector<std::string> captions;
    for (const GmaWindow &w : list.Model().List()) captions.push_back(w.caption);
    const std::vector<std::string> want =
        c.captions.empty() ? std::vector<std::string>{"Kept [0]"} : c.captions;
    EXPECT_EQ(captions, want) << c.file;
    if (!c.captions.empty()) {
      // Small windows, tiled from the corner.
      const auto views = list.Model().Windows();
      EXPECT_FALSE(views[0].large);
      EXPECT_EQ(views[0].place.x, 0);
      if (views.size() > 1) {
        // Tiling puts the second window directly at the right edge of the first, so its x equals
        // the first one's width.
        EXPECT_EQ(views[1].place.x, views[0].place.width) << c.file;
      }
    }
  }
}

TEST_F(GmaList, AddAllPresetsLoadsEachPrintModeAfterAskingToClear) {
  host.modes = {Record("Accurate"), Record("Vivid"), Record("Photo")};
  for (const kv::Answer answer : {kv::Answer::Yes, kv::Answer::No}) {
    kvtest::ScopedScriptedUi ui;
    // One answer is enough for both calls. The first finds the list empty and asks nothing, so the
    // answer is still waiting for the second.
    ui->answers = {answer};
    GmaWindowList list(host);
    list.AddAll();  // an empty list asks nothing
    EXPECT_TRUE(ui->questions.empty());
    list.AddAll();
    ASSERT_EQ(ui->questions, std::vector<std::string>{"Clear current Windows first?"});
    const auto &w = list.Model().List();
    ASSERT_EQ(w.size(), answer == kv::Answer::Yes ? 3u : 6u);
    // After Yes the list was cleared and numbering began again at 0, so the last of three is [2].
    // After No the second round follows the first three windows and ends at [5].
    EXPECT_EQ(w.back().caption, answer == kv::Answer::Yes ? "Photo [2]" : "Photo [5]");
    // Cascaded, each brought to the front in turn.
    EXPECT_EQ(w[1].x, 50);
    EXPECT_EQ(w[2].y, 100);
    EXPECT_EQ(list.Model().Stacking().back(), static_cast<int>(w.size()) - 1);
  }
  // The host is shared by both passes, and each pass adds the presets twice, so the three modes
  // are loaded four times over, in order.
  EXPECT_EQ(host.loaded, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2}));
}

TEST_F(GmaList, CloseAllSaysWhenThereIsNothingAndOtherwiseAsks) {
  struct Case {
    int windows;
    std::deque<kv::Answer> answers;
    std::vector<std::string> messages, questions;
    int left;
  } cases[] = {
      {0, {}, {"No Windows to Close!"}, {}, 0},
      {2, {kv::Answer::No}, {}, {"Are you sure you want to close current windows?"}, 2},
      {2, {kv::Answer::Yes}, {}, {"Are you sure you want to close current windows?"}, 0},
  };
  for (const Case &c : cases) {
    kvtest::ScopedScriptedUi ui;
    ui->answers = c.answers;
    GmaWindowList list(host);
    for (int i = 0; i < c.windows; ++i) list.Add(Record("W"));
    // The command goes through the question, or through the message when no window is there.
    // Calling CloseAll(false) further down skips the asking.
    list.Model().Run(ui::GmaListCommand::CloseAll);
    EXPECT_EQ(ui->messages, c.messages);
    EXPECT_EQ(ui->questions, c.questions);
    EXPECT_EQ(list.Count(), c.left);
  }
  // Without asking, and the numbering and the offset start again.
  GmaWindowList list(host);
  list.Add(Record("W"));
  list.Add(Record("W"));
  list.CloseAll(false);
  list.Add(Record("W"));
  // Two windows had been added before, so a list that went on counting would give "W [2]" and an
  // offset of 36 here.
  EXPECT_EQ(list.Model().List().at(0).caption, "W [0]");
  EXPECT_EQ(list.Model().List().at(0).x, 0);
}

TEST_F(GmaList, TheListHoldsAsManyWindowsAsItsFileMaySoEveryOneCanBeSaved) {
  gamut::FreePreview();  // grey pictures: quick to make
  kvtest::ScopedScriptedUi ui;
  GmaWindowList list(host);
  // Filling the list exactly to the limit must raise no message; the very next window is the first
  // to be refused.
  for (int i = 0; i < gamut_tools::kMaxGmaWindows; ++i) list.Add(Record("W"));
  EXPECT_TRUE(ui->messages.empty());
  list.Add(Record("W"));
  list.AddOriginal();
  host.modes = {Record("M")};
  ui->answers = {kv::Answer::No};
  // The answer No keeps the full list, so the single mode on offer finds no room. Together with
  // the refused Add and AddOriginal above, that makes the three messages expected below.
  list.AddAll();
  EXPECT_EQ(list.Count(), gamut_tools::kMaxGmaWindows);
  EXPECT_EQ(ui->messages, std::vector<std::string>(3, "The list holds no more windows."));
  kvtest::TempDir dir;
  EXPECT_TRUE(list.SaveWindowList(dir / "full.gmw"));
}

TEST_F(GmaList, WithoutADisplayNothingShowsNothingWaitsAndTheListStillWorks) {
  // The headless services: every question takes its safe answer at once.
  ASSERT_EQ(ui::Module(), nullptr) << "the unit tests run without the interface module";
  GmaWindowList list(host);
  list.Show();
  list.Add(Record("W"));
  list.AddOriginal();
  // Neither Show nor the windows added after it make the list count as shown, yet the windows are
  // held and can be saved as usual.
  EXPECT_FALSE(list.Shown());
  list.CloseAll(true);  // "No" without a display: the windows stay
  EXPECT_EQ(list.Count(), 2);
  host.modes = {Record("M")};
  // The question is again answered No, so the mode joins the two windows already there and the
  // count goes to 3, the Original included. The file read back below holds the same three records.
  list.AddAll();  // not cleared first
  EXPECT_EQ(list.Count(), 3);
  kvtest::TempDir dir;
  EXPECT_TRUE(list.SaveWindowList(dir / "l.gmw"));
  EXPECT_EQ(gamut_tools::ReadGmaFile(dir / "l.gmw").records.size(), 3u);
  // The list's file choices are cancelled: nothing changes.
  list.Model().Run(ui::GmaListCommand::OpenList);
  list.Model().Run(ui::GmaListCommand::SaveList);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_FALSE(list.Shown());
}

}  // namespace
}  // namespace kv::dialogs

// Printing sheets as whole jobs: output size and row map, the exact order of
// the job calls, what a failed call or a cancel does, and the bitmap checks
// of Plugin_Rip_BMP. A recording stand-in takes the place of the driver's
// job calls.
#include "Drivers/job/sheets/print_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/sheets/rip_bitmap.h"
#include "support/scripted_ui.h"

namespace kv::sheets {
namespace {

// Every call but Status and EngineFailed, which are only asked, adds a line to `log`, so a test
// can compare the whole sequence. Mind the results: Prepare, StartDoc and the row calls return
// true for failure, and OpenPrinter returns non-zero.
class RecordingCalls final : public JobCalls {
 public:
  std::vector<std::string> log;
  // ResetJobRecord hands this out, so a test changes passes or resolution here before it starts
  // the print.
  TJobRecord record{};
  // Calls named here fail (once per entry); "row:N" fails output row N.
  std::multiset<std::string> failing;
  int cancelAfterRows = -1;  // Status turns non-zero after this many output rows
  bool engineFailed = false;
  // A PrintRow entry has six numbers, four planes, count and the `ignored` argument; a SixInkRow
  // entry has seven, six inks and the count.
  std::vector<std::vector<int>> handedOver;  // the four plane values of pixel 0 and the count
  // The start value is neither 0 nor 1, so a Prepare that never ran cannot pass for either
  // setting.
  std::uint8_t gmaDisabledAtPrepare = 77;

  RecordingCalls() {
    record.RibbonPasses = 2;
    // The two axes differ, so mixing them up shows in the output size.
    record.ResolutionX = 200;
    record.ResolutionY = 100;
  }
  // Uses up one entry for the name, which is what makes a retry work: with "open" listed once, the
  // first OpenPrinter fails and the second succeeds.
  bool Fails(const std::string &name) {
    auto it = failing.find(name);
    if (it == failing.end()) return false;
    failing.erase(it);
    return true;
  }
  TJobRecord ResetJobRecord() override {
    log.push_back("reset");
    return record;
  }
  bool Prepare(std::int32_t sw, std::int32_t sh, std::int32_t ow, std::int32_t oh,
               std::int32_t type, const std::string &name) override {
    // Sampled during the call because RipBitmap puts the setting back before it returns, when a
    // test could no longer see it.
    gmaDisabledAtPrepare = Driver().Settings.Gma.Disabled;
    log.push_back("prepare " + std::to_string(sw) + "x" + std::to_string(sh) + " -> " +
                  std::to_string(ow) + "x" + std::to_string(oh) + " type " + std::to_string(type) +
                  " " + name);
    return Fails("prepare");
  }
  std::int32_t OpenPrinter() override {
    log.push_back("open");
    return Fails("open") ? 1 : 0;
  }
  bool StartDoc(const std::string &name) override {
    log.push_back("startdoc " + name);
    return Fails("startdoc");
  }
  std::int32_t StartPage(std::int32_t page) override {
    log.push_back("startpage " + std::to_string(page));
    return 0;
  }
  bool PrintRow(const std::uint8_t *p0, const std::uint8_t *p1, const std::uint8_t *p2,
                const std::uint8_t *p3, std::int32_t count, std::int32_t ignored,
                std::int32_t row) override {
    // A negative row hands over a source row and prints nothing, so it is logged apart, does not
    // add to rows_ and cannot be made to fail.
    if (row < 0) {
      handedOver.push_back({p0[0], p1[0], p2[0], p3[0], count, ignored});
      log.push_back("handover");
      return false;
    }
    ++rows_;
    log.push_back("row " + std::to_string(row));
    return Fails("row:" + std::to_string(row));
  }
  bool SixInkRow(const std::uint8_t *a, const std::uint8_t *b, std::int32_t count,
                 std::int32_t row) override {
    if (row < 0) {
      // Each buffer holds three inks a pixel, so pixel 0 is the first three bytes of both.
      handedOver.push_back({a[0], a[1], a[2], b[0], b[1], b[2], count});
      log.push_back("six handover");
      return false;
    }
    ++rows_;
    log.push_back("six row " + std::to_string(row));
    return Fails("row:" + std::to_string(row));
  }
  void EndPage() override { log.push_back("endpage"); }
  void EndDoc() override { log.push_back("enddoc"); }
  void ClosePrinter() override { log.push_back("close"); }
  void Finalize() override { log.push_back("finalize"); }
  // With cancelAfterRows = 2 this turns to 1 once rows 0 and 1 have been sent. rows_ runs on from
  // pass to pass, and failed rows count as well.
  std::int32_t Status() override { return cancelAfterRows >= 0 && rows_ >= cancelAfterRows; }
  bool EngineFailed() override { return engineFailed; }

 private:
  int rows_ = 0;
};

// A 2 x 3 ink-code bitmap whose pixel bytes tell rows and planes apart.
std::vector<std::uint8_t> Pixels() {
  std::vector<std::uint8_t> p(2 * 3 * 4);
  // Byte i holds i, so the byte of row r, column x and plane p is 8r + 4x + p, and row 2 starts
  // with 16.
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<std::uint8_t>(i);
  return p;
}

class SheetPrint : public ::testing::Test {
 protected:
  void TearDown() override { Driver().Settings = TDriverSettings{}; }
  std::vector<std::uint8_t> pixels_ = Pixels();
  // Takes the address of pixels_' data, so pixels_ has to be declared first: members are built in
  // the order of their declaration. The 8 is the row length, 2 pixels of 4 bytes.
  PixelRows rows_{2, 3, 8, pixels_.data()};
  kvtest::ScopedScriptedUi ui_;
};

TEST(SheetOutputSize, UsesEachAxisOwnResolutionInSixtyFourBits) {
  struct Case {
    std::int64_t w, h, sx, sy, rx, ry;
    std::int32_t ow, oh;
  };
  // The size is pixels * printer resolution / picture resolution on each axis: 118 * 1200 / 100 =
  // 1416 and 95 * 600 / 100 = 570. In the last case 4194304 * 1200 = 5033164800, which would wrap
  // in 32 bits.
  for (const Case &c : {
           Case{118, 95, 100, 100, 1200, 600, 1416, 570},
           Case{709, 79, 100, 100, 600, 600, 4254, 474}, Case{3, 1, 100, 100, 600, 600, 18, 6},
           Case{1 << 22, 1 << 20, 1, 1, 1200, 600, 0, 0},  // beyond 32 bits: no size
       }) {
    const auto s = SheetOutputSize(c.w, c.h, c.sx, c.sy, c.rx, c.ry);
    // An expected width of 0 marks the cases that must give no size.
    if (c.ow == 0) {
      EXPECT_FALSE(s.has_value());
      continue;
    }
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->width, c.ow);
    EXPECT_EQ(s->height, c.oh);
  }
  // A picture resolution of 0 would be a division by zero, so it gives no size either.
  EXPECT_FALSE(SheetOutputSize(10, 10, 0, 100, 600, 600).has_value());
}

TEST(SheetSourceRow, MapsTheFirstAndLastRowsAndOneOutputRowToRowZero) {
  // With a single output row there is no last row to map onto the last source row, so the first
  // one is used.
  EXPECT_EQ(SheetSourceRow(0, 5, 1), 0);
  std::vector<int> rows;
  for (int r = 0; r < 12; ++r) rows.push_back(SheetSourceRow(r, 2, 12));
  // These values fit row * (source - 1) / (output - 1), cut to a whole number: with 2 source and
  // 12 output rows, r * 1 / 11 stays 0 up to row 10 and reaches 1 at row 11. Below, row 2 of 5
  // from 3 source rows gives 2 * 2 / 4 = 1.
  EXPECT_EQ(rows, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(SheetSourceRow(4, 3, 5), 2);
  EXPECT_EQ(SheetSourceRow(2, 3, 5), 1);
}

TEST_F(SheetPrint, PrintsEveryPassWithEachSourceRowHandedOverOnce) {
  RecordingCalls calls;
  // True means failure here as well, so EXPECT_FALSE says that the sheet was printed.
  EXPECT_FALSE(PrintInkBitmap(calls, rows_, 100, 100, 5, 0, "job", "doc"));
  // 2 x 3 pixels at 100 ppi on 200 x 100 dpi: 4 x 3 dots.
  const std::vector<std::string> onePass = {"handover", "row 0",    "handover",
                                            "row 1",    "handover", "row 2"};
  std::vector<std::string> expected = {"reset", "prepare 2x3 -> 4x3 type 5 job", "open",
                                       "startdoc doc", "startpage 1"};
  expected.insert(expected.end(), onePass.begin(), onePass.end());
  expected.insert(expected.end(), {"endpage", "startpage 2"});
  // The second ribbon pass starts again at the top of the page, so it needs the source rows handed
  // over once more.
  expected.insert(expected.end(), onePass.begin(), onePass.end());
  expected.insert(expected.end(), {"endpage", "enddoc", "close", "finalize"});
  EXPECT_EQ(calls.log, expected);
  // Planes 0..3 take bytes 0..3 of a pixel; the count is the bitmap's width.
  ASSERT_EQ(calls.handedOver.size(), 6u);
  EXPECT_EQ(calls.handedOver[0], (std::vector<int>{0, 1, 2, 3, 2, 0}));
  // Entry 2 belongs to source row 2, whose first pixel starts at byte 2 * 8 = 16.
  EXPECT_EQ(calls.handedOver[2], (std::vector<int>{16, 17, 18, 19, 2, 0}));
}

TEST_F(SheetPrint, FailedCallsEndTheSheetAsFailedOrRetry) {
  struct Case {
    const char *name;
    std::vector<std::string> failing;
    // Answers the scripted user gives in turn. With none listed, the question ends as an abort, as
    // the cases named "aborted" expect.
    std::deque<Answer> answers;
    bool failed;
    std::vector<std::string> mustSee, mustNotSee;
    // How often each call must be seen; a retry of open or prepare raises its count to 2.
    int opens = 1, prepares = 1;
  };
  // A retried prepare or open is called again, and the sheet can still succeed. A failed row is
  // not sent again: Retry goes on with the next row, and the sheet still counts as failed.
  for (const Case &c : {
           Case{
               "prepare aborted", {"prepare"}, {}, true, {"close", "finalize"}, {"open", "enddoc"}},
           Case{"prepare retried", {"prepare"}, {Answer::Retry}, false, {"enddoc"}, {}, 1, 2},
           Case{"open aborted",
                {"open"},
                {},
                true,
                {"close", "finalize"},
                {"startdoc doc", "enddoc"}},
           Case{"open retried", {"open"}, {Answer::Retry}, false, {"enddoc"}, {}, 2},
           Case{"start of document aborted", {"startdoc"}, {}, true, {"enddoc"}, {"startpage 1"}},
           Case{"row aborted", {"row:1"}, {}, true, {"enddoc", "close"}, {"row 2", "endpage"}},
           Case{"row gone on", {"row:1"}, {Answer::Retry}, true, {"row 2", "enddoc"}, {}},
       }) {
    SCOPED_TRACE(c.name);
    RecordingCalls calls;
    calls.record.RibbonPasses = 1;
    calls.failing.insert(c.failing.begin(), c.failing.end());
    ui_->answers = c.answers;
    ui_->questions.clear();
    EXPECT_EQ(PrintInkBitmap(calls, rows_, 100, 100, 5, 0, "job", "doc"), c.failed);
    auto count = [&](const std::string &prefix) {
      int n = 0;
      // rfind with position 0 matches at the start only. Prefixes are needed because a prepare
      // line goes on with sizes and name.
      for (const auto &l : calls.log) n += l.rfind(prefix, 0) == 0;
      return n;
    };
    for (const auto &s : c.mustSee) EXPECT_EQ(count(s), 1) << s;
    for (const auto &s : c.mustNotSee) EXPECT_EQ(count(s), 0) << s;
    // An aborted prepare never reaches open, so that case expects 0 and not the default of 1.
    EXPECT_EQ(count("open"), c.failing[0] == "prepare" && c.failed ? 0 : c.opens);
    EXPECT_EQ(count("prepare"), c.prepares);
    ASSERT_FALSE(ui_->questions.empty());
    EXPECT_EQ(ui_->questions[0], kAskContinueText);
    EXPECT_EQ(calls.log.back(), "finalize");
  }
}

TEST_F(SheetPrint, ACancelledOrEngineFailedJobIsAFailure) {
  RecordingCalls cancelled;
  // The cancel takes hold after rows 0 and 1 of the first pass: row 2 and the end of the page are
  // left out, but the document is still ended, closed and finalized, which puts "enddoc" third
  // from the end.
  cancelled.cancelAfterRows = 2;
  EXPECT_TRUE(PrintInkBitmap(cancelled, rows_, 100, 100, 5, 0, "job", "doc"));
  EXPECT_EQ(std::count(cancelled.log.begin(), cancelled.log.end(), "endpage"), 0);
  EXPECT_EQ(std::count(cancelled.log.begin(), cancelled.log.end(), "row 2"), 0);
  EXPECT_EQ(cancelled.log[cancelled.log.size() - 3], "enddoc");

  RecordingCalls broken;
  // No call fails and no cancel comes in this job, so the failure it returns rests on EngineFailed
  // alone.
  broken.engineFailed = true;
  EXPECT_TRUE(PrintInkBitmap(broken, rows_, 100, 100, 5, 0, "job", "doc"));
}

TEST_F(SheetPrint, NothingPrintsWithoutResolutionOrPasses) {
  RecordingCalls zero;
  // A picture resolution of 0 ends the job quietly after the reset and is not a failure. Having no
  // passes or an unusable gamma, tested below, does count as one.
  EXPECT_FALSE(PrintInkBitmap(zero, rows_, 0, 100, 5, 0, "job", "doc"));
  EXPECT_EQ(zero.log, (std::vector<std::string>{"reset"}));

  RecordingCalls noPasses;
  noPasses.record.RibbonPasses = 0;
  EXPECT_TRUE(PrintInkBitmap(noPasses, rows_, 100, 100, 5, 0, "job", "doc"));
  ASSERT_EQ(ui_->messages.size(), 1u);
  EXPECT_EQ(ui_->messages[0], "RenderSettings<1");

  // Comparisons with NaN are false, so a plain test for gamma < 0 would let it through; both
  // values must stop the job before Prepare.
  for (double gamma : {-1.0, std::nan("")}) {
    RecordingCalls badGamma;
    EXPECT_TRUE(PrintInkBitmap(badGamma, rows_, 100, 100, 5, gamma, "job", "doc"));
    EXPECT_EQ(badGamma.log, (std::vector<std::string>{"reset"}));
  }
}

TEST_F(SheetPrint, SixInkSheetsGoThroughTheirOwnRowEntryAndRetryTheOpen) {
  // Six inks travel as two bitmaps of three each; the fill values 1 to 6 show which bitmap and
  // which byte a plane came from.
  raster::CarrierBitmap a(2, 2), b(2, 2);
  a.Fill(0, 0, 2, 2, 1, 2, 3);
  b.Fill(0, 0, 2, 2, 4, 5, 6);
  RecordingCalls calls;
  calls.record.RibbonPasses = 1;
  calls.failing.insert("open");
  ui_->answers = {Answer::Retry};
  EXPECT_FALSE(PrintSixInkSheet(calls, a, b, 100, "job", "doc"));
  // "open" stands twice because the first attempt failed and was retried; prepare is not repeated
  // for that. At 100 ppi on 200 x 100 dpi, 2 x 2 pixels become 4 x 2 dots.
  EXPECT_EQ(calls.log, (std::vector<std::string>{
                           "reset", "prepare 2x2 -> 4x2 type 5 job", "open", "open", "startdoc doc",
                           "startpage 1", "six handover", "six row 0", "six handover", "six row 1",
                           "endpage", "enddoc", "close", "finalize"}));
  EXPECT_EQ(calls.handedOver[0], (std::vector<int>{1, 2, 3, 4, 5, 6, 2}));
  RecordingCalls unequal;
  // Sheets of 2 x 2 and 3 x 2 cannot be paired pixel by pixel, and the refusal comes before any
  // job call, even the reset.
  EXPECT_TRUE(PrintSixInkSheet(unequal, a, raster::CarrierBitmap(3, 2), 100, "job", "doc"));
  EXPECT_TRUE(unequal.log.empty());
}

TEST_F(SheetPrint, RipBitmapCopiesTwentyFourBitPicturesAndSwitchesGamutMapping) {
  // 2 x 1 pixels of three bytes in rows of 8 bytes.
  std::vector<std::uint8_t> bytes = {10, 20, 30, 40, 50, 60, 99, 99};
  KvBitmap bitmap{2, 1, 24, 8, bytes.data()};
  const std::int32_t resolution[2] = {100, 50};
  Driver().Settings.Gma.Disabled = 0;
  RecordingCalls calls;
  EXPECT_FALSE(RipBitmap(calls, &bitmap, 2, resolution, false, "j", "d"));
  // The setting was 0 before the call. The false passed to RipBitmap asks for no gamut mapping, so
  // the setting must be 1 by the time Prepare reads it.
  EXPECT_EQ(calls.gmaDisabledAtPrepare, 1);
  EXPECT_EQ(Driver().Settings.Gma.Disabled, 0);  // restored
  // 100 x 50 ppi on 200 x 100 dpi: 4 x 2 dots; two passes of two rows,
  // the one source row handed over once per pass.
  EXPECT_EQ(calls.log,
            (std::vector<std::string>{"reset", "prepare 2x1 -> 4x2 type 2 j", "open", "startdoc d",
                                      "startpage 1", "handover", "row 0", "row 1", "endpage",
                                      "startpage 2", "handover", "row 0", "row 1", "endpage",
                                      "enddoc", "close", "finalize"}));
  ASSERT_FALSE(calls.handedOver.empty());
  // The three bytes of a pixel go to planes 0 to 2, and plane 3, which a 24-bit picture does not
  // have, is 0. The width of 2 and the unused argument follow.
  EXPECT_EQ(calls.handedOver[0], (std::vector<int>{10, 20, 30, 0, 2, 0}));
  EXPECT_EQ(bytes[6], 99);  // the host's picture is left as it was

  RecordingCalls withGma;
  EXPECT_FALSE(RipBitmap(withGma, &bitmap, 1, resolution, true, "j", "d"));
  EXPECT_EQ(withGma.gmaDisabledAtPrepare, 0);
}

TEST_F(SheetPrint, RipBitmapRefusesWhatItCannotReadAsAFailure) {
  std::vector<std::uint8_t> bytes(64, 0);
  const std::int32_t good[2] = {100, 100}, zero[2] = {0, 100}, negative[2] = {100, -1};
  struct Case {
    const char *name;
    KvBitmap bitmap;
    const std::int32_t *resolution;
  };
  // Rows of 2 pixels at 32 bits need 2 * 4 = 8 bytes, the stride used throughout; a width of 4
  // would need 16, so those rows are too short.
  for (const Case &c : {
           Case{"no pixels", {2, 2, 32, 8, nullptr}, good},
           Case{"16 bits", {2, 2, 16, 8, bytes.data()}, good},
           Case{"rows shorter than the width", {4, 2, 32, 8, bytes.data()}, good},
           Case{"no width", {0, 2, 32, 8, bytes.data()}, good},
           Case{"no resolution", {2, 2, 32, 8, bytes.data()}, nullptr},
           Case{"resolution 0", {2, 2, 32, 8, bytes.data()}, zero},
           Case{"negative resolution", {2, 2, 32, 8, bytes.data()}, negative},
       }) {
    RecordingCalls calls;
    EXPECT_TRUE(RipBitmap(calls, &c.bitmap, 5, c.resolution, false, "j", "d")) << c.name;
    // Refusal comes before the job record is reset. A resolution of 0 is a failure here, unlike in
    // PrintInkBitmap.
    EXPECT_TRUE(calls.log.empty()) << c.name;
  }
  RecordingCalls calls;
  EXPECT_TRUE(RipBitmap(calls, nullptr, 5, good, false, "j", "d"));
}

}  // namespace
}  // namespace kv::sheets

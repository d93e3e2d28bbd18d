/*
 * Runs print jobs through the exported job calls into an in-memory channel and checks the record
 * the host polls, the rows the engine gets and the bytes sent. A job goes through PreparePrintJob,
 * OpenPrinter and StartDoc, then StartPage, PrintRow and EndPage for every ribbon pass, and last
 * EndDoc, ClosePrinter and FinalizePrintJob. PrintRow with row -1 hands over a source row, and
 * with a row from 0 up it prints an output row from the data handed over last. The calls share the
 * one state behind Driver(), so the fixture installs its own factories, settings and status
 * display there and ends the job before it swaps them back.
 */
#include "Drivers/job/job_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/status_display.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/device/memory_channel.h"
#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "support/scripted_ui.h"

namespace kv {
namespace {

// An engine that keeps a copy of the plane rows as the job hands them over,
// before halftoning changes them.
class RecordingEngine final : public TPrintEngine_Multi {
 public:
  explicit RecordingEngine(const TDriverSettings *s) : TPrintEngine_Multi(s) {
    // It records every plane, so the job must fill every plane.
    HalftoneEveryPlane = true;
  }
  // The real engine still runs after the copy, so the stream, the header and the byte counts are
  // those of a normal job.
  void PrintRow(TRasterBuffers &buffers) override {
    std::vector<std::vector<std::uint8_t>> planes;
    for (int i = 0; i < buffers.PlaneCount; ++i)
      planes.emplace_back(buffers.PlaneRows[i].begin(),
                          buffers.PlaneRows[i].begin() + buffers.Width);
    rows.push_back(std::move(planes));
    directions.push_back(buffers.Direction);
    TPrintEngine_Multi::PrintRow(buffers);
  }
  std::vector<std::vector<std::vector<std::uint8_t>>> rows;
  std::vector<std::int32_t> directions;
};

// A channel whose open fails with a chosen code.
class RefusingChannel final : public OutputChannel {
 public:
  explicit RefusingChannel(std::int32_t code) : code_(code) {}
  bool Open(std::int32_t, std::string_view) override { return false; }
  bool StartDoc(std::string_view, std::string_view) override { return false; }
  bool StartPage() override { return false; }
  std::size_t Write(std::span<const std::uint8_t>) override { return 0; }
  bool EndPage() override { return false; }
  bool EndDoc() override { return false; }
  bool Close() override { return false; }
  bool Failed() const override { return true; }
  std::int32_t LastErrorCode() const override { return code_; }
  std::string LastErrorText() const override { return "The queue is gone."; }

 private:
  std::int32_t code_;
};

// Writes the display calls into one list in the order they come. The list is borrowed from the
// fixture, which swaps this display out in TearDown, before its own members are destroyed.
struct StatusLog final : StatusDisplay {
  explicit StatusLog(std::vector<std::string> *log) : log_(log) {}
  void Open() override { log_->push_back("open"); }
  void Refresh() override { log_->push_back("refresh"); }
  void ClearPreview() override { log_->push_back("clear"); }
  void DrawPreviewRow(std::int32_t row) override { log_->push_back("row " + std::to_string(row)); }
  void Close() override { log_->push_back("close"); }
  std::vector<std::string> *log_;
};

class JobControl : public ::testing::Test {
 protected:
  void SetUp() override {
    DriverState &d = Driver();
    saved_ = {d.MakeEngine, d.MakeChannel};
    d.Settings = TDriverSettings{};
    SetFixedDefaults(d.Settings);
    d.Settings.DitherMethod = 1;  // the Bayer screen: no screen files needed
    // The faults are read when the job makes its channel, so a test has to set them before it
    // prepares the job.
    d.MakeChannel = [this] { return std::make_unique<MemoryChannel>(faults); };
    d.MakeEngine = [](const TDriverSettings *s) { return std::make_unique<RecordingEngine>(s); };
    oldStatus_ = SetStatusDisplay(std::make_unique<StatusLog>(&status));
  }
  void TearDown() override {
    // The job ends while the factories and the display are still the ones it was started with.
    FinalizePrintJob();
    DriverState &d = Driver();
    d.MakeEngine = saved_.first;
    d.MakeChannel = saved_.second;
    d.DebugPrintMode = 0;
    d.Settings = TDriverSettings{};
    d.JobRecord = TJobRecord{};
    SetStatusDisplay(std::move(oldStatus_));
  }
  // The cast holds only while a job is prepared with the fixture's own factory; tests that install
  // a plain TPrintEngine_Multi go through Driver().Job.Engine instead.
  static RecordingEngine &Engine() { return static_cast<RecordingEngine &>(*Driver().Job.Engine); }
  static MemoryChannel &Channel() { return static_cast<MemoryChannel &>(*Engine().Channel()); }
  static std::string Text(const std::uint8_t (&field)[256]) { return GetShortString(field); }
  static std::string Sent() { return {Channel().Bytes().begin(), Channel().Bytes().end()}; }
  // Writes separated ink values straight into the job's row, past the hand-over and the
  // separation, so a test knows the exact bytes. The job must be prepared and the values no longer
  // than the row; the rest of the row keeps its content.
  static void Fill(std::int32_t channel, std::vector<std::uint8_t> values) {
    std::copy(values.begin(), values.end(), Driver().Job.SepRows[channel].begin());
  }

  MemoryChannel::Faults faults;
  std::vector<std::string> status;
  kvtest::ScopedScriptedUi ui;

 private:
  std::pair<EngineFactory, ChannelFactory> saved_;
  std::unique_ptr<StatusDisplay> oldStatus_;
};

TEST(PreviewSize, FitsTheBoxKeepingTheAspectRatio) {
  struct Case {
    std::int32_t w, h, pw, ph;
  };
  // The box is 210 x 200. 1000 x 500 is bound by the width, 210 * 500 / 1000 = 105, and 500 x 1000
  // by the height, 200 * 500 / 1000 = 100. Extreme shapes drop to 0 on the short side, as 200 * 1
  // / 1000 does, and the height 0x7FFFFFFF needs products wider than 32 bits.
  for (const Case &c :
       {Case{1000, 500, 210, 105}, Case{500, 1000, 100, 200}, Case{210, 200, 210, 200},
        Case{1, 200, 1, 200}, Case{1, 1000, 0, 200}, Case{1000, 1, 210, 0},
        Case{kMaxSourceWidth, 3, 210, 0}, Case{kMaxSourceWidth, 0x7FFFFFFF, 0, 200}}) {
    PreviewSize p = PreviewSizeFor(c.w, c.h);
    EXPECT_EQ(p.width, c.pw) << c.w << " x " << c.h;
    EXPECT_EQ(p.height, c.ph) << c.w << " x " << c.h;
  }
}

TEST_F(JobControl, UnusableSizesFailPreparationAndEveryLaterCall) {
  struct Case {
    std::int32_t sw, sh, ow, oh;
  };
  for (const Case &c :
       {Case{0, 10, 100, 10}, Case{10, 0, 100, 10}, Case{10, 10, 0, 10}, Case{10, 10, 1, 10},
        Case{-3, 10, 100, 10}, Case{10, 10, 100, -1}, Case{kMaxSourceWidth + 1, 10, 100, 10},
        Case{10, 10, kMaxRowDots + 1, 10}}) {
    // A good job comes first each time, so that the refused one has an engine to free and cannot
    // pass by finding nothing there.
    ASSERT_FALSE(PreparePrintJob(20, 20, 40, 20, 1, "good"));
    EXPECT_TRUE(PreparePrintJob(c.sw, c.sh, c.ow, c.oh, 1, "bad"))
        << c.sw << " " << c.sh << " " << c.ow << " " << c.oh;
    EXPECT_EQ(Driver().Job.Engine, nullptr) << "the previous job's engine is freed";
    // The record takes the requested sizes even when they are refused.
    EXPECT_EQ(Driver().JobRecord.OutputWidth, c.ow);
    // OpenPrinter, StartDoc and PrintRow report the missing job as 1 or true. StartPage and
    // PrintVector return 0 regardless, so a host cannot learn of the failure from them.
    EXPECT_EQ(OpenPrinter(), 1);
    EXPECT_TRUE(StartDoc("doc"));
    EXPECT_EQ(StartPage(1), 0);
    std::uint8_t px[4] = {};
    EXPECT_TRUE(PrintRow(px, px, px, px, 1, -1));
    EXPECT_TRUE(PrintRow(px, px, px, px, 1, 0));
    EXPECT_EQ(PrintVector(6, 1, 1), 0);
    StartCut();
    EndCut();
    EndPage();
    EndDoc();
    ClosePrinter();
    EXPECT_EQ(Driver().JobRecord.Status, 0) << "closing without a job changes nothing";
  }
}

TEST_F(JobControl, JobExportsWithoutAnyPreparationFail) {
  EXPECT_EQ(OpenPrinter(), 1);
  ASSERT_FALSE(ui->messages.empty());
  // rfind from position 0 compares only the start of the text; the reason after the two line
  // breaks is left open.
  EXPECT_EQ(ui->messages.back().rfind("Cant Open Printer!\r\r", 0), 0u);
  EXPECT_TRUE(StartDoc("doc"));
  EXPECT_TRUE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, 3));
  // Ending twice with no job prepared must do no harm, since a host may finalize after a failed
  // start.
  FinalizePrintJob();
  FinalizePrintJob();
}

TEST_F(JobControl, PreparationBuildsEngineAndBuffersForTheInkSet) {
  struct Case {
    std::int32_t inkSet, dotStyle, dither, channels, planes, bits;
  };
  // Ink set 2 separates into 4 channels but prints 6 planes, so the two counts are checked apart.
  // Dot styles 3 and 5 take 2 bits per dot, style 0 takes 1.
  for (const Case &c : {Case{0, 0, 1, 4, 4, 1}, Case{1, 3, 0, 6, 6, 2}, Case{2, 0, 2, 4, 6, 1},
                        Case{5, 5, 3, 8, 8, 2}}) {
    DriverState &d = Driver();
    d.Settings.InkSet = c.inkSet;
    d.Settings.DotStyle = c.dotStyle;
    d.Settings.DitherMethod = c.dither;
    ASSERT_FALSE(PreparePrintJob(1000, 500, 1200, 600, 2, "job " + std::to_string(c.inkSet)));
    const JobState &job = d.Job;
    ASSERT_TRUE(job.Prepared);
    EXPECT_EQ(Text(d.JobRecord.JobName), "job " + std::to_string(c.inkSet));
    EXPECT_EQ(d.JobRecord.ImageType, 2);
    EXPECT_EQ(d.JobRecord.SourceWidth, 1000);
    EXPECT_EQ(d.JobRecord.OutputHeight, 600);
    EXPECT_EQ(Text(d.JobRecord.StatusText), "Initializing Printjob...");
    EXPECT_EQ(Engine().PlaneCount, c.planes);
    EXPECT_EQ(Engine().BitsPerDot, c.bits);
    EXPECT_EQ(Engine().HalftoneMethod, c.dither);
    EXPECT_EQ(Engine().ImageWidth, 1200);
    EXPECT_EQ(Engine().ImageLength, 600);
    ASSERT_NE(Engine().Buffers, nullptr);
    EXPECT_EQ(Engine().Buffers->Width, 1200);
    // The error rows belong to diffusion, method 0; the screened methods must not allocate them.
    EXPECT_EQ(Engine().Buffers->ErrorRows[0].empty(), c.dither != 0);
    EXPECT_EQ(job.SepChannels, c.channels);
    EXPECT_EQ(job.SepWidth, 1000);
    for (int i = 0; i < kMaxPlanes; ++i) {
      const bool used = i < c.channels;
      // The rows carry 8 spare bytes: 1000 + 8 for the separation, and 210 x 105 + 8 for the
      // preview of a 1000 x 500 source. Channels the ink set does not use stay empty.
      EXPECT_EQ(job.SepRows[i].size(), used ? 1008u : 0u);
      EXPECT_EQ(job.PreviewRows[i].size(), used ? 210u * 105 + 8 : 0u);
      if (used) {
        // 255 is no ink, so a row printed before the first hand-over comes out blank.
        EXPECT_TRUE(std::all_of(job.SepRows[i].begin(), job.SepRows[i].end(),
                                [](std::uint8_t v) { return v == 255; }));
      }
    }
    // -1 means that no preview row has been drawn yet; 0 would claim the first one.
    EXPECT_EQ(job.LastPreviewRow, -1);
  }
}

TEST_F(JobControl, InkSetOutsideTheDevicesSetsIsRefusedWithAMessage) {
  // A host blob is accepted on its signature alone, so it may carry any ink
  // set; a job must not print one the device has no planes for.
  for (std::int32_t inkSet : {-1, 6, 9, 1000}) {
    // A new scripted UI for each value hides the fixture's, so the message count starts from zero
    // every time.
    kvtest::ScopedScriptedUi ui;
    Driver().Settings.InkSet = inkSet;
    EXPECT_TRUE(PreparePrintJob(100, 50, 120, 60, 2, "job")) << inkSet;
    EXPECT_FALSE(Driver().Job.Prepared);
    EXPECT_EQ(Driver().Job.Engine, nullptr);
    ASSERT_EQ(ui->messages.size(), 1u) << inkSet;
    EXPECT_NE(ui->messages[0].find("ink set " + std::to_string(inkSet)), std::string::npos)
        << ui->messages[0];
  }
  kvtest::ScopedScriptedUi ui;
  // The accepted sets run from 0 to 5, so 5 is the last good one and the 6 above the first
  // refused. Other messages, such as the warning about the profile, may still appear here.
  Driver().Settings.InkSet = 5;
  EXPECT_FALSE(PreparePrintJob(100, 50, 120, 60, 2, "job"));
  for (const auto &m : ui->messages) EXPECT_EQ(m.find("ink set"), std::string::npos) << m;
  FinalizePrintJob();
}

// The factory's exception must not escape into the host; it turns into the ordinary failed result.
TEST_F(JobControl, EngineThatCannotBeCreatedFailsThePreparation) {
  Driver().MakeEngine = [](const TDriverSettings *) -> std::unique_ptr<TPrintEngine_Multi> {
    throw std::runtime_error("no engine");
  };
  EXPECT_TRUE(PreparePrintJob(10, 10, 10, 10, 1, "x"));
  EXPECT_EQ(Driver().Job.Engine, nullptr);
}

TEST_F(JobControl, ProgressTextsAndCountersFollowTheJob) {
  DriverState &d = Driver();
  TJobRecord &r = d.JobRecord;
  ASSERT_FALSE(PreparePrintJob(8, 4, 16, 4, 1, "the job"));
  ASSERT_EQ(OpenPrinter(), 0);
  EXPECT_EQ(Channel().DocumentName(), "the job");
  EXPECT_EQ(Channel().DataType(), "RAW");
  // A job in progress has a tick other than 0, because 0 is the value that ClosePrinter leaves
  // behind.
  EXPECT_NE(d.Job.OpenTick, 0);
  EXPECT_FALSE(StartDoc("the document"));
  EXPECT_EQ(Text(r.JobName), "the document");
  EXPECT_EQ(Text(r.StatusText), "Printing Header...");
  // The header does not count as a page; the counter moves with StartPage.
  EXPECT_EQ(r.PagesStarted, 0);
  for (std::int32_t pass = 1; pass <= r.RibbonPasses; ++pass) {
    EXPECT_EQ(StartPage(pass), 0);
    EXPECT_EQ(Text(r.StatusText), "Printing...");
    EXPECT_EQ(r.PageNumber, pass);
    EXPECT_EQ(r.PagesStarted, pass);
    for (std::int32_t row = 0; row < 4; ++row) {
      std::uint8_t px[8] = {};
      EXPECT_FALSE(PrintRow(px, px, px, px, 8, -1));
      EXPECT_FALSE(PrintRow(px, px, px, px, 8, row));
      EXPECT_EQ(r.CurrentRow, row);
      // BytesSent follows the channel after every printed row, not just at the end of a pass.
      EXPECT_EQ(r.BytesSent, static_cast<std::int32_t>(Channel().Bytes().size()));
    }
    EndPage();
  }
  EXPECT_EQ(StartCut(), 0);
  EXPECT_EQ(PrintVector(6, 10.0, 2.5), 0);
  EXPECT_EQ(PrintVector(0, 10.0, 2.5), 0);
  EndCut();
  EndDoc();
  EXPECT_EQ(Text(r.StatusText), "Printing Footer...");
  // EndDoc sends the trailer but leaves the channel open; closing it is ClosePrinter's work.
  EXPECT_TRUE(Channel().IsOpen());
  ClosePrinter();
  EXPECT_EQ(Text(r.StatusText), "Finalizing Printjob...");
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(d.Job.OpenTick, 0);
  EXPECT_FALSE(Channel().IsOpen());
  // Four passes of four rows; the hand-overs with row -1 do not reach the engine as rows.
  EXPECT_EQ(Engine().rows.size(), 16u);
  const std::string sent = Sent();
  EXPECT_EQ(sent.rfind("\x1b\x65", 0), 0u) << "the stream starts with the job header";
  // The coordinates are scaled by 40: 10.0 becomes 400 and 2.5 becomes 100.
  EXPECT_NE(sent.find("PU;PA400,100;PD400,100;"), std::string::npos);
  EXPECT_EQ(status.front(), "open");
  EXPECT_EQ(status.back(), "close");
  // One clean preview for each of the four passes.
  EXPECT_EQ(std::count(status.begin(), status.end(), "clear"), 4);
  // The settings name no profile, so the only message is the warning about it.
  EXPECT_EQ(ui->messages,
            std::vector<std::string>{"No Profile selected!\rYou will not obtain correct results."});
}

TEST_F(JobControl, PrintedRowsAlternateDirectionAndScaleHorizontally) {
  Driver().Settings.InkSet = 1;  // six channels
  ASSERT_FALSE(PreparePrintJob(5, 2, 9, 4, 1, "scale"));
  ASSERT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  StartPage(1);
  // Each channel gets its own values, 10 + c, 20 + c and so on, so a mixed-up channel shows in the
  // comparison.
  for (std::int32_t c = 0; c < 6; ++c)
    Fill(c, {std::uint8_t(10 + c), std::uint8_t(20 + c), std::uint8_t(30 + c), std::uint8_t(40 + c),
             std::uint8_t(50 + c)});
  // No planes and a count of 0 are fine when printing: the row comes from the separated data that
  // Fill has just written.
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, 0));
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, 0));  // same row again
  ASSERT_EQ(Engine().rows.size(), 2u);
  // Five pixels spread over nine dots with both ends kept: dot x takes pixel x * 4 / 8, cut down,
  // so dots 0 and 1 take pixel 0 and dot 8 takes pixel 4.
  for (std::int32_t c = 0; c < 6; ++c) {
    const std::uint8_t b = static_cast<std::uint8_t>(c);
    const std::vector<std::uint8_t> expected = {
        std::uint8_t(10 + b), std::uint8_t(10 + b), std::uint8_t(20 + b),
        std::uint8_t(20 + b), std::uint8_t(30 + b), std::uint8_t(30 + b),
        std::uint8_t(40 + b), std::uint8_t(40 + b), std::uint8_t(50 + b)};
    EXPECT_EQ(Engine().rows[0][c], expected) << "channel " << c;
    EXPECT_EQ(Engine().rows[1][c], expected) << "the second print uses the same data";
  }
  // The direction flips with every printed row, even when the same row is printed again, and the
  // first row goes with -1.
  EXPECT_EQ(Engine().directions, (std::vector<std::int32_t>{-1, 1}));
}

TEST_F(JobControl, RowsFilledForTheSentPlanesOnlyGiveTheStreamOfEveryPlane) {
  // Whole jobs with the engine halftoning only what each pass sends (the job
  // then separates and copies only those planes) against the same jobs with
  // every plane filled and halftoned: the same bytes and the same preview.
  Driver().MakeEngine = [](const TDriverSettings *s) {
    // The plain engine, because RecordingEngine would switch HalftoneEveryPlane on for itself and
    // hide the difference under test.
    return std::make_unique<TPrintEngine_Multi>(s);
  };
  struct Case {
    std::int32_t inkSet, method, srcW, srcH, outW, outH;
  } cases[] = {{0, 0, 37, 11, 53, 17}, {0, 1, 40, 9, 40, 9},   {2, 0, 23, 7, 61, 13},
               {4, 1, 50, 12, 19, 5},  {5, 0, 31, 10, 31, 23}, {1, 1, 7, 3, 2, 9}};
  for (const auto &c : cases) {
    std::vector<std::uint8_t> streams[2];
    std::array<std::vector<std::uint8_t>, kMaxPlanes> previews[2];
    for (int everyPlane = 0; everyPlane < 2; ++everyPlane) {
      Driver().Settings.InkSet = c.inkSet;
      Driver().Settings.DitherMethod = c.method;
      // Both runs have to start from the same random state, or their streams could differ for
      // reasons that have nothing to do with the planes.
      Halftone().Rng.Seed = 12345;
      ASSERT_FALSE(PreparePrintJob(c.srcW, c.srcH, c.outW, c.outH, 1, "sent"));
      // This has to follow the preparation, which creates the engine, and come before the first
      // row.
      Driver().Job.Engine->HalftoneEveryPlane = everyPlane != 0;
      ASSERT_EQ(OpenPrinter(), 0);
      StartDoc("d");
      std::vector<std::uint8_t> r(c.srcW), g(c.srcW), b(c.srcW), k(c.srcW, 0);
      const std::int32_t passes = Driver().Job.Engine->PlaneCount;
      for (std::int32_t pass = 1; pass <= passes; ++pass) {
        StartPage(pass);
        std::int32_t handedOver = -1;
        for (std::int32_t y = 0; y < c.outH; ++y) {
          // The source row for output row y. With 11 source rows and 17 output rows, y = 1 gives 0
          // and y = 2 gives 22 / 17 = 1, so some rows print twice; with 12 rows going to 5, y = 1
          // gives 2 and source row 1 is never handed over.
          const std::int32_t s = y * c.srcH / c.outH;
          if (s != handedOver) {
            for (std::int32_t x = 0; x < c.srcW; ++x) {
              r[x] = static_cast<std::uint8_t>(x * 255 / c.srcW);
              g[x] = static_cast<std::uint8_t>(s * 255 / c.srcH);
              b[x] = static_cast<std::uint8_t>((x * 37 + s * 11) % 256);
            }
            ASSERT_FALSE(PrintRow(r.data(), g.data(), b.data(), k.data(), c.srcW, -1));
            handedOver = s;
          }
          ASSERT_FALSE(PrintRow(r.data(), g.data(), b.data(), k.data(), c.srcW, y));
        }
        EndPage();
      }
      EndDoc();
      const auto &sent = static_cast<MemoryChannel &>(*Driver().Job.Engine->Channel()).Bytes();
      // The bytes are copied here because FinalizePrintJob frees the engine, and the channel is
      // reached through it.
      streams[everyPlane].assign(sent.begin(), sent.end());
      previews[everyPlane] = Driver().Job.PreviewRows;
      ClosePrinter();
      FinalizePrintJob();
    }
    // The comparison sits inside EXPECT_TRUE so that a failure does not print two whole streams.
    EXPECT_TRUE(streams[0] == streams[1]) << "ink set " << c.inkSet << ", method " << c.method;
    EXPECT_EQ(previews[0], previews[1]) << "ink set " << c.inkSet << ", method " << c.method;
  }
}

// A whole job through the job's calls with a table whose every node
// differs from its neighbours, so that a wrong node or channel shows in the
// dots; its stream and preview. `plain`: every plane halftoned on the
// host's thread alone, the form the others are held to.
struct WorkerJob {
  // The threads value applies to the worker form; the plain form runs with 1 whatever stands here.
  std::int32_t inkSet, method, imageType, srcW, srcH, outW, outH, threads;
};
struct JobOutput {
  std::vector<std::uint8_t> stream;
  std::array<std::vector<std::uint8_t>, kMaxPlanes> preview;
};

// Returns empty output if the preparation fails, so a caller that compares two results should also
// check that they hold something.
JobOutput RunWorkerJob(const WorkerJob &c, bool plain) {
  auto &d = Driver();
  JobOutput out;
  d.Settings.InkSet = c.inkSet;
  d.Settings.DitherMethod = c.method;
  // Set before the preparation, so that the whole job runs with this number of threads.
  d.SeparationBuildThreads = plain ? 1 : c.threads;
  Halftone().Rng.Seed = 777;
  EXPECT_FALSE(PreparePrintJob(c.srcW, c.srcH, c.outW, c.outH, c.imageType, "workers"));
  if (!d.Job.Prepared) return out;
  d.Job.Engine->HalftoneEveryPlane = plain;
  raster::SeparationTables &tables = d.Job.SeparationTables;
  // The table is filled by hand between the preparation, which settles the number of channels, and
  // the first row that needs it.
  tables.Allocate(d.Job.SepChannels);
  // The multiplication scatters neighbouring nodes: in channel 0, node 0 gets 0 and node 1 gets
  // 2654435761 >> 13 = 324027, whose low byte is 187. The 41 per channel keeps the channels apart.
  for (int ch = 0; ch < d.Job.SepChannels; ++ch)
    for (std::size_t n = 0; n < raster::kNodeCount; ++n)
      tables.Set(ch, n, static_cast<std::uint8_t>((n * 2654435761u >> 13) + 41u * ch));
  EXPECT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  std::vector<std::uint8_t> p0(c.srcW), p1(c.srcW), p2(c.srcW), p3(c.srcW);
  const std::int32_t passes = d.Job.Engine->PlaneCount;
  for (std::int32_t pass = 1; pass <= passes; ++pass) {
    StartPage(pass);
    std::int32_t handedOver = -1;
    for (std::int32_t y = 0; y < c.outH; ++y) {
      const std::int32_t s = y * c.srcH / c.outH;
      if (s != handedOver) {
        for (std::int32_t x = 0; x < c.srcW; ++x) {
          p0[x] = static_cast<std::uint8_t>(x * 255 / c.srcW);
          p1[x] = static_cast<std::uint8_t>((s * 255 / c.srcH) ^ (x * 7));
          p2[x] = static_cast<std::uint8_t>((x * 37 + s * 11) % 256);
          // Ink codes: channel amounts, never the two refused codes.
          p3[x] = static_cast<std::uint8_t>((x + s) % 100);
        }
        // Now and then a hand-over without pixels: the row before stays.
        const std::int32_t count = s % 7 == 3 ? 0 : c.srcW;
        // The count is 0 for source rows 3, 10, 17 and so on; printing must then go on with the
        // pixels of the row before.
        EXPECT_FALSE(PrintRow(p0.data(), p1.data(), p2.data(), p3.data(), count, -1));
        handedOver = s;
      }
      EXPECT_FALSE(PrintRow(p0.data(), p1.data(), p2.data(), p3.data(), c.srcW, y));
    }
    EndPage();
  }
  EndDoc();
  const auto &sent = static_cast<MemoryChannel &>(*d.Job.Engine->Channel()).Bytes();
  out.stream.assign(sent.begin(), sent.end());
  out.preview = d.Job.PreviewRows;
  ClosePrinter();
  FinalizePrintJob();
  return out;
}

TEST_F(JobControl, RowsFinishedOnWorkerThreadsGiveTheStreamOfOneThread) {
  // A screened job leaves each row's separation, scaling, screening and
  // encoding to the engine's workers; diffused jobs leave the sent plane's
  // rows to one. Against the plain form on the host's thread alone: the
  // same bytes and the same preview, for RGB and Lab rows (separated on the
  // workers), ink-code rows (separated here), scaled both ways, rows
  // printed more than once, rows handed over without pixels, and more rows
  // than the workers hold.
  Driver().MakeEngine = [](const TDriverSettings *s) {
    return std::make_unique<TPrintEngine_Multi>(s);
  };
  // Method 1 is screened and method 0 diffused. The 7 rows stretched to 130 print 18 or 19 times
  // each, and the jobs of 90 and 100 rows are there to outrun what the workers hold.
  const WorkerJob cases[] = {{0, 1, 1, 37, 11, 53, 17, 2}, {0, 1, 1, 40, 90, 40, 90, 5},
                             {2, 1, 2, 23, 7, 61, 130, 3}, {4, 1, 1, 50, 12, 19, 5, 8},
                             {5, 1, 5, 31, 10, 31, 23, 4}, {1, 0, 1, 7, 30, 2, 90, 3},
                             {0, 0, 1, 64, 70, 64, 70, 2}, {3, 1, 1, 9, 100, 33, 100, 16}};
  auto &d = Driver();
  // TearDown does not restore the thread count, and RunWorkerJob overwrites it, so the test puts
  // it back itself.
  const int savedThreads = d.SeparationBuildThreads;
  for (const auto &c : cases) {
    const JobOutput workers = RunWorkerJob(c, false);
    const JobOutput plain = RunWorkerJob(c, true);
    EXPECT_TRUE(workers.stream == plain.stream)
        << "ink set " << c.inkSet << ", method " << c.method << ", image type " << c.imageType
        << ", " << c.threads << " threads";
    EXPECT_EQ(workers.preview, plain.preview) << "ink set " << c.inkSet << ", method " << c.method;
  }
  d.SeparationBuildThreads = savedThreads;
}

TEST_F(JobControl, DiffusedRowsSeparatedOnTheWorkersGiveTheStreamOfOneThread) {
  // A diffused job leaves each row's separation to the threads that diffuse
  // its planes. Random jobs over every ink set (light-ink splits among
  // them), RGB and Lab rows, widths scaled both ways, rows repeated and
  // skipped, more rows than the kept host rows, and one to sixteen row
  // threads (no workers; the sent row's worker alone; carrying workers and
  // the fill stage too).
  Driver().MakeEngine = [](const TDriverSettings *s) {
    return std::make_unique<TPrintEngine_Multi>(s);
  };
  auto &d = Driver();
  const int savedThreads = d.SeparationBuildThreads;
  // A fixed seed, so a failing round comes back with the same job on the next run.
  std::mt19937 g(1207);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  const int threadCounts[] = {1, 2, 3, 4, 6, 16};
  // The ink set and the thread count both follow round % 6, so 18 rounds give each ink set three
  // random jobs with the same number of threads.
  for (int round = 0; round < 18; ++round) {
    WorkerJob c{};
    c.inkSet = round % 6;
    c.method = 0;
    c.imageType = pick(0, 2) == 0 ? 2 : 1;
    c.srcW = pick(1, 4) == 1 ? pick(1, 6) : pick(7, 120);
    c.outW = pick(0, 2) == 0 ? c.srcW : pick(2, 150);
    // The output width may have been taken from a source width of 1, and PreparePrintJob refuses
    // an output one dot wide.
    c.outW = std::max(c.outW, 2);
    c.srcH = pick(0, 2) == 0 ? pick(1, 10) : pick(50, 140);
    c.outH = pick(0, 3) == 0 ? pick(1, 10) : pick(60, 160);
    c.threads = threadCounts[round % 6];
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ": ink set " << c.inkSet << ", image type " << c.imageType
                 << ", " << c.srcW << " x " << c.srcH << " to " << c.outW << " x " << c.outH << ", "
                 << c.threads << " threads");
    const JobOutput workers = RunWorkerJob(c, false);
    const JobOutput plain = RunWorkerJob(c, true);
    // Two empty streams would compare equal, so a job that did not run must fail here.
    ASSERT_FALSE(plain.stream.empty());
    EXPECT_TRUE(workers.stream == plain.stream);
    EXPECT_EQ(workers.preview, plain.preview);
  }
  d.SeparationBuildThreads = savedThreads;
}

TEST_F(JobControl, DownscaledRowsTakeFirstAndLastPixel) {
  ASSERT_FALSE(PreparePrintJob(10, 2, 4, 4, 1, "down"));
  ASSERT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  StartPage(1);
  Fill(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, 3));
  // Ten pixels onto four dots: dot x takes pixel x * 9 / 3, which keeps both ends.
  EXPECT_EQ(Engine().rows[0][0], (std::vector<std::uint8_t>{0, 3, 6, 9}));
  EXPECT_EQ(Engine().Buffers->Row, 3);
}

TEST_F(JobControl, EveryPassRestartsTheScreensAtPhaseZero) {
  for (double &a : Driver().Settings.ScreenAngles) a = 45.0;
  ASSERT_FALSE(PreparePrintJob(4, 4, 16, 4, 1, "screens"));
  ASSERT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  StartPage(1);
  for (int row = 0; row < 3; ++row) PrintRow(nullptr, nullptr, nullptr, nullptr, 0, row);
  // The phase must have moved by now, or finding it at zero after the next StartPage would prove
  // nothing.
  EXPECT_NE(Engine().Buffers->ScreenSteps[0].PhaseA, 0);
  EndPage();
  StartPage(2);
  for (const TScreenStep &s : Engine().Buffers->ScreenSteps) {
    EXPECT_EQ(s.PhaseA, 0);
    EXPECT_EQ(s.PhaseB, 0);
    // The step is the sine of the angle in 16-bit fixed point: sin 45 * 65536 = 46340.95, rounded
    // to 46341.
    EXPECT_EQ(s.SineStep, 46341);
  }
}

TEST_F(JobControl, PreviewFollowsTheLastPrintedRow) {
  // The source's shape gives a preview of 210 x 105, so two of the 210 output rows share one
  // preview row.
  ASSERT_FALSE(PreparePrintJob(1000, 500, 100, 210, 1, "preview"));
  ASSERT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  StartPage(1);
  std::vector<std::uint8_t> px(1000, 255);  // white
  for (std::int32_t row = 0; row < 210; ++row) {
    // The preview is drawn at the hand-over, before the row itself is printed, so it lags by one:
    // at row 5 the last printed row is 4, and 105 * 5 / 210 = 2.
    ASSERT_FALSE(PrintRow(px.data(), px.data(), px.data(), px.data(), 1000, -1));
    // p = 105 * (last printed row + 1) / 210; the engine's Row is 0 at first.
    EXPECT_EQ(Driver().Job.LastPreviewRow, 105 * ((row == 0 ? 0 : row - 1) + 1) / 210);
    ASSERT_FALSE(PrintRow(px.data(), px.data(), px.data(), px.data(), 1000, row));
  }
  const auto drawn = std::count_if(status.begin(), status.end(),
                                   [](const std::string &s) { return s.rfind("row ", 0) == 0; });
  // The last hand-over reaches 105 * 209 / 210 = 104, so preview rows 0 to 104 have been drawn.
  EXPECT_EQ(drawn, 105) << "each preview row is drawn once";
  // White rows stay white in the preview.
  EXPECT_EQ(Driver().Job.PreviewRows[0][5 * 210 + 17], 255);
}

TEST_F(JobControl, DebugModesSkipPrintingOrEverything) {
  ASSERT_FALSE(PreparePrintJob(100, 100, 100, 50, 1, "debug"));
  ASSERT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  StartPage(1);
  // Taken after StartPage, so that bytes sent before the first row do not count against the debug
  // mode.
  const std::size_t headerBytes = Channel().Bytes().size();
  std::vector<std::uint8_t> px(100, 0);

  // Mode 2 still separates and previews the hand-overs, but the printed rows stop short of the
  // engine.
  Driver().DebugPrintMode = 2;
  for (std::int32_t row = 0; row < 50; ++row) {
    EXPECT_FALSE(PrintRow(px.data(), px.data(), px.data(), px.data(), 100, -1));
    EXPECT_FALSE(PrintRow(px.data(), px.data(), px.data(), px.data(), 100, row));
  }
  EXPECT_TRUE(Engine().rows.empty()) << "the engine receives no rows";
  EXPECT_EQ(Channel().Bytes().size(), headerBytes);
  // The preview of a square source is 200 rows high. The engine's Row stays at 0 because it gets
  // no rows, so each hand-over arrives at 200 * (0 + 1) / 50 = 4.
  EXPECT_EQ(Driver().Job.LastPreviewRow, 200 / 50) << "only the first preview row is drawn";

  Driver().DebugPrintMode = 1;
  // Back to "nothing drawn", so that a preview drawn in mode 1 would show.
  Driver().Job.LastPreviewRow = -1;
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, 100, -1));
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, 100, 0));
  EXPECT_EQ(Driver().Job.LastPreviewRow, -1) << "mode 1 does nothing at all";
  EXPECT_TRUE(Engine().rows.empty());
}

TEST_F(JobControl, MissingPlanesStopTheJobButAnEmptyRowDoesNot) {
  ASSERT_FALSE(PreparePrintJob(10, 10, 10, 10, 5, "ink codes"));
  std::uint8_t px[10] = {};
  EXPECT_TRUE(PrintRow(px, px, px, nullptr, 10, -1)) << "ink codes need the fourth plane";
  EXPECT_TRUE(PrintRow(nullptr, px, px, px, 10, -1));
  // With a count of 0 or less there are no pixels to read, so the missing planes do not matter and
  // the job goes on.
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, -1));
  EXPECT_FALSE(PrintRow(nullptr, nullptr, nullptr, nullptr, -7, -1));
}

TEST_F(JobControl, NoOutputRowsLeavesThePreviewAlone) {
  // An output height of 0 is accepted, unlike a negative one, for jobs that only cut.
  ASSERT_FALSE(PreparePrintJob(10, 10, 10, 0, 1, "cut only"));
  std::uint8_t px[10] = {};
  // The preview position is a division by the output height, so with no output rows it has to be
  // left out.
  EXPECT_FALSE(PrintRow(px, px, px, px, 10, -1));
  EXPECT_EQ(Driver().Job.LastPreviewRow, -1);
}

TEST_F(JobControl, OutputErrorStopsTheJobAtTheRowThatFailed) {
  // Room for everything before the rows and for at least the first of them, but not for all 64.
  faults.writeLimit = 600;
  ASSERT_FALSE(PreparePrintJob(64, 64, 2000, 64, 1, "fails"));
  ASSERT_EQ(OpenPrinter(), 0);
  ASSERT_FALSE(StartDoc("d"));
  StartPage(1);
  std::int32_t row = 0;
  for (; row < 64; ++row)
    if (PrintRow(nullptr, nullptr, nullptr, nullptr, 0, row)) break;
  ASSERT_LT(row, 64) << "the full channel stopped the job";
  EXPECT_GT(row, 0);
  const TJobRecord &r = Driver().JobRecord;
  EXPECT_EQ(Text(r.StatusText), "Print Error Detected!");
  // 0 makes the next status refresh due at once, so the error does not wait for the throttle.
  EXPECT_EQ(Driver().Job.OpenTick, 0);
  // The bytes the channel still took from the write that failed are counted too.
  EXPECT_EQ(r.BytesSent, 600);
  EXPECT_TRUE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, row + 1)) << "and stays stopped";
}

// Only a document whose trailer went out whole is handed on (the queue's job
// finished, the file stored); one the host stopped early, or whose last
// bytes could not be written, is taken back, and the host learns the
// difference from the status it polls.
TEST_F(JobControl, OnlyAJobWhoseTrailerWentOutIsHandedOn) {
  // Stops short of ClosePrinter, so that a test can read the status between the end of the
  // document and the close.
  auto run = [&](bool endDoc) {
    EXPECT_FALSE(PreparePrintJob(64, 4, 200, 4, 1, "end"));
    EXPECT_EQ(OpenPrinter(), 0);
    EXPECT_FALSE(StartDoc("d"));
    StartPage(1);
    for (std::int32_t row = 0; row < 4; ++row) PrintRow(nullptr, nullptr, nullptr, nullptr, 0, row);
    EndPage();
    if (endDoc) EndDoc();
  };
  run(true);
  // A clean run first measures the stream. The third case below then allows four bytes fewer,
  // which lets the job run well until the trailer is nearly out.
  const std::size_t whole = Channel().Bytes().size();
  ClosePrinter();
  ASSERT_GT(whole, 9u);
  FinalizePrintJob();

  struct Case {
    const char *name;
    bool endDoc;
    std::size_t writeLimit;  // 0: none
    bool abandoned;
    std::int32_t statusAfterEndDoc, statusAfterClose;
  };
  const Case cases[] = {
      {"whole job", true, 0, false, 0, 1},
      {"host stopped before the end", false, 0, true, 0, 1},
      {"the trailer's last bytes failed", true, whole - 4, true, kJobStatusOutputFailed,
       kJobStatusOutputFailed},
  };
  for (const Case &c : cases) {
    faults = MemoryChannel::Faults{};
    if (c.writeLimit != 0) faults.writeLimit = c.writeLimit;
    run(c.endDoc);
    EXPECT_EQ(Driver().JobRecord.Status, c.statusAfterEndDoc) << c.name;
    ClosePrinter();
    // The channel can still be asked after the close, because it lives until FinalizePrintJob
    // frees the engine.
    EXPECT_EQ(Channel().Abandoned(), c.abandoned) << c.name;
    EXPECT_EQ(Driver().JobRecord.Status, c.statusAfterClose) << c.name;
    if (c.statusAfterClose == kJobStatusOutputFailed) {
      EXPECT_EQ(Text(Driver().JobRecord.StatusText), "Print Error Detected!") << c.name;
    }
    FinalizePrintJob();
  }
}

// A window's event inside a running job call (a click on another Print
// while the status window refreshes) may try to start a job or end one.
struct ReenteringStatus final : StatusDisplay {
  std::vector<bool> preparedAgain;  // PreparePrintJob's "failed" each time
  void Open() override {}
  void Refresh() override { Reenter(); }
  void ClearPreview() override {}
  void DrawPreviewRow(std::int32_t) override {}
  void Close() override { Reenter(); }
  // Both calls come from inside a job call that is still running. The preparation must report
  // failure, and the finalizing must do nothing, or the outer call would return to a freed engine.
  void Reenter() {
    preparedAgain.push_back(PreparePrintJob(8, 2, 16, 2, 1, "second"));
    FinalizePrintJob();
  }
};

TEST_F(JobControl, AJobStartedOrEndedFromInsideARunningCallIsRefused) {
  auto reentering = std::make_unique<ReenteringStatus>();
  // Valid until the old display is put back below: that call returns this display in a unique_ptr
  // which nobody keeps, so it is destroyed there.
  ReenteringStatus *seen = reentering.get();
  auto old = SetStatusDisplay(std::move(reentering));
  ASSERT_FALSE(PreparePrintJob(8, 4, 16, 4, 1, "first"));
  ASSERT_EQ(OpenPrinter(), 0);
  EXPECT_FALSE(StartDoc("first"));
  for (std::int32_t pass = 1; pass <= Driver().JobRecord.RibbonPasses; ++pass) {
    StartPage(pass);
    for (std::int32_t row = 0; row < 4; ++row) {
      std::uint8_t px[8] = {};
      EXPECT_FALSE(PrintRow(px, px, px, px, 8, -1));
      EXPECT_FALSE(PrintRow(px, px, px, px, 8, row));
    }
    EndPage();
  }
  EndDoc();
  ClosePrinter();
  ASSERT_FALSE(seen->preparedAgain.empty()) << "the status window was never refreshed";
  for (bool failed : seen->preparedAgain) EXPECT_TRUE(failed);
  // The first job ran to its end on its own engine.
  EXPECT_EQ(Text(Driver().JobRecord.JobName), "first");
  ASSERT_TRUE(Driver().Job.Engine);
  EXPECT_EQ(Engine().rows.size(), 4u * static_cast<std::size_t>(Driver().JobRecord.RibbonPasses));
  EXPECT_FALSE(Channel().Abandoned()) << "the whole job was handed on";
  SetStatusDisplay(std::move(old));
  // Outside a call the next job starts as ever.
  EXPECT_FALSE(PreparePrintJob(8, 2, 16, 2, 1, "second"));
}

TEST_F(JobControl, FailedOpenTellsTheUserUnlessTheCodeIsSilent) {
  faults.failOpen = true;
  ASSERT_FALSE(PreparePrintJob(10, 10, 10, 10, 1, "x"));
  ui->messages.clear();  // the warning that no profile is set
  EXPECT_EQ(OpenPrinter(), 1);
  EXPECT_EQ(Driver().Job.OpenTick, 0);
  ASSERT_EQ(ui->messages.size(), 1u);
  // The text is the fixed heading, two line breaks and the channel's own error text.
  EXPECT_EQ(ui->messages[0], "Cant Open Printer!\r\rAccess is denied.");
  // The status window opens only after the printer did, so a failed open leaves none to close.
  EXPECT_EQ(std::count(status.begin(), status.end(), "open"), 0);
  EXPECT_TRUE(StartDoc("d")) << "the engine reports the output error";

  // This code means that the user needs no message, so the open fails quietly while the host still
  // gets its 1.
  Driver().MakeChannel = [] { return std::make_unique<RefusingChannel>(0x20000001); };
  ASSERT_FALSE(PreparePrintJob(10, 10, 10, 10, 1, "x"));
  ui->messages.resize(1);  // drop the no-profile warning again
  EXPECT_EQ(OpenPrinter(), 1);
  EXPECT_EQ(ui->messages.size(), 1u) << "no second message";
}

TEST_F(JobControl, FinalizeFreesEverythingAndANewJobStartsClean) {
  ASSERT_FALSE(PreparePrintJob(10, 10, 10, 10, 1, "first"));
  ASSERT_EQ(OpenPrinter(), 0);
  FinalizePrintJob();
  const JobState &job = Driver().Job;
  EXPECT_EQ(job.Engine, nullptr);
  EXPECT_FALSE(job.Prepared);
  for (int i = 0; i < kMaxPlanes; ++i) {
    EXPECT_TRUE(job.SepRows[i].empty());
    EXPECT_TRUE(job.PreviewRows[i].empty());
    EXPECT_FALSE(job.SeparationTables.Exists());
  }
  // After the end a print call reports failure, just as it does when no job was ever prepared.
  EXPECT_TRUE(PrintRow(nullptr, nullptr, nullptr, nullptr, 0, 0));
  ASSERT_FALSE(PreparePrintJob(20, 10, 30, 10, 1, "second"));
  // The width comes from the new job, with nothing left of the first one's 10.
  EXPECT_EQ(Driver().Job.SepWidth, 20);
}

TEST_F(JobControl, HugeCutCoordinatesDoNotBreakTheStream) {
  ASSERT_FALSE(PreparePrintJob(10, 10, 10, 10, 1, "cut"));
  ASSERT_EQ(OpenPrinter(), 0);
  StartDoc("d");
  StartCut();
  const std::size_t before = Channel().WriteSizes().size();
  // Far outside any integer, and converting such a double directly is undefined in C++, so the
  // values have to be bounded first. The call still reports 0 and sends its command in one write.
  EXPECT_EQ(PrintVector(0, 1e300, -1e300), 0);
  EXPECT_EQ(Channel().WriteSizes().size(), before + 1);
}

}  // namespace
}  // namespace kv

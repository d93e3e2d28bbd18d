/*
 * Drives StatusWindow against a recorded UI module and a scripted job source, so its behaviour can
 * be checked without a screen. The module callbacks find the current fixture through g_fake, which
 * is set before the window is built and cleared after the window is gone. The source hands out the
 * job record and the refresh deadline by reference, so the test and the window share both. A test
 * moves the clock or the job state, calls Refresh, and then looks at the window's pictures and
 * labels, at the counters of the fake and at the record's Status.
 */
#include "Drivers/dialogs/status/status_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Drivers/dialogs/status/picture_draw.h"
#include "Drivers/dialogs/status/status_texts.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

// The module side, recorded: which windows were shown, refreshed and closed,
// how often events were pumped, and what was asked.
struct FakeModule {
  std::vector<std::string> shown, messages, questions;
  int refreshes = 0, closes = 0, pumps = 0, waits = 0;
  // An int rather than an Answer, because the question callback returns it unchanged.
  int answer = static_cast<int>(Answer::No);
  std::function<void()> onWait;  // what the user does while the job waits
  ui::UiModuleEntry entry;
  // Its address serves as the window handle, so show returns something that is not null; the value
  // is unused.
  int handle = 0;
};
FakeModule *g_fake = nullptr;

// The lambdas capture nothing and look up g_fake at call time, so g_fake has to be set whenever
// the window calls the module.
ui::UiModuleEntry MakeEntry() {
  ui::UiModuleEntry e;
  e.message = [](const char *text, ui::MessageKind) {
    g_fake->messages.emplace_back(text);
    return true;
  };
  e.question = [](const char *text, int, int) {
    g_fake->questions.emplace_back(text);
    return g_fake->answer;
  };
  e.show = [](const char *name, ui::WindowModel *) -> void * {
    g_fake->shown.emplace_back(name);
    return &g_fake->handle;
  };
  e.refresh = [](void *) { ++g_fake->refreshes; };
  e.close = [](void *) { ++g_fake->closes; };
  e.processEvents = [] { ++g_fake->pumps; };
  // The counter rises before the hook runs, so a hook that tests for waits == 3 acts during the
  // third wait.
  e.waitEvents = [](int) {
    ++g_fake->waits;
    if (g_fake->onWait) g_fake->onWait();
  };
  return e;
}

// A job of 300 x 100 dots at 300 dpi in the first of four passes, with a 20 x 10 thumbnail.
struct FakeSource final : StatusSource {
  TJobRecord record{};
  bool failed = false;
  std::int32_t openTick = 0, now = 100'000;
  std::string queue = "rawq";
  std::vector<std::uint8_t> planes[4];
  int lastRow = -1;
  FakeSource() {
    record.OutputHeight = 100;
    record.OutputWidth = 300;
    record.RibbonPasses = 4;
    record.PagesStarted = 1;
    record.ResolutionX = 300;
    record.ResolutionY = 300;
    // One byte per pixel, where 255 is no ink and 0 is full ink, so the thumbnail is blank but for
    // a cyan line on top.
    for (auto &p : planes) p.assign(20 * 10, 255);
    for (int j = 0; j < 20; ++j) planes[1][static_cast<std::size_t>(j)] = 0;  // cyan row 0
  }
  TJobRecord &Record() override { return record; }
  bool Failed() override { return failed; }
  ThumbnailView Thumbnail() override {
    ThumbnailView t;
    for (std::size_t c = 0; c < 4; ++c) t.planes[c] = planes[c];
    t.inks = 4;
    t.width = 20;
    t.height = 10;
    t.lastRow = lastRow;
    return t;
  }
  // A reference, because the window writes its next deadline here and the job writes 0 to force a
  // refresh.
  std::int32_t &OpenTick() override { return openTick; }
  std::int32_t Now() override { return now; }
  // An empty queue still gets a name to show, "3", while the returned name stays empty; the
  // message test needs the two to differ.
  std::string QueueName(std::string *shown) override {
    *shown = queue.empty() ? "3" : queue;
    return queue;
  }
};

class StatusWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake_.entry = MakeEntry();
    g_fake = &fake_;
    auto source = std::make_unique<FakeSource>();
    // The raw pointer survives the move of the unique_ptr and stays valid for as long as window_
    // owns the source.
    src_ = source.get();
    window_ =
        std::make_unique<StatusWindow>([this] { return &fake_.entry; }, std::move(source),
                                       [this](const std::vector<std::string> &argv, std::string *) {
                                         launched_.push_back(argv);
                                         return launchWorks_;
                                       });
  }
  void TearDown() override {
    // The window goes first, so that a module call made while it is destroyed still finds g_fake
    // set.
    window_.reset();
    g_fake = nullptr;
  }
  // A refresh that is due now.
  void RefreshNow() {
    // 0 counts as due whatever the clock reads, so this gets past the throttle without moving the
    // time.
    src_->openTick = 0;
    window_->Refresh();
  }

  FakeModule fake_;
  FakeSource *src_ = nullptr;
  std::unique_ptr<StatusWindow> window_;
  std::vector<std::vector<std::string>> launched_;
  bool launchWorks_ = true;
};

// A null module entry is the headless case: Open leaves the window closed, and the later calls
// return without touching the deadline or the job's Status.
TEST(StatusWindowHeadless, WithoutAModuleNothingShowsAndTheJobIsUntouched) {
  auto source = std::make_unique<FakeSource>();
  FakeSource *src = source.get();
  StatusWindow w([] { return nullptr; }, std::move(source));
  w.Open();
  EXPECT_FALSE(w.IsOpen());
  w.Refresh();
  w.DrawPreviewRow(0);
  w.TableBuildStarted();
  w.TableBuildProgress(10);
  w.TableBuildFinished();
  EXPECT_EQ(src->record.Status, 0);
  EXPECT_EQ(src->openTick, 0);
}

TEST_F(StatusWindowTest, OpenShowsOnceAndStartsTheRefreshClock) {
  src_->record.InkSet = 0;
  window_->Open();
  window_->Open();
  ASSERT_EQ(fake_.shown, std::vector<std::string>{"status"});
  EXPECT_EQ(fake_.pumps, 1);
  // The deadline starts at the opening time itself, so the first Refresh after Open is already
  // due.
  EXPECT_EQ(src_->openTick, src_->now);
  EXPECT_EQ(window_->Thumbnail().width, 20);
  EXPECT_EQ(PixelAt(window_->Thumbnail(), 5, 5), (Rgb{240, 240, 240}));
  EXPECT_EQ(window_->UsageGraph().width, kUsageGraphWidth);
  EXPECT_EQ(window_->Labels().resolution, "300 x 300 dpi.");
  // 300 dots / 300 dpi = 1.00 in and 100 rows / 300 dpi = 0.33 in.
  EXPECT_EQ(window_->Labels().jobSize, "1.00 x 0.33 in.");
  EXPECT_FALSE(window_->Detailed());
  const auto cov = window_->Coverage();
  EXPECT_TRUE(cov[1].enabled);
  EXPECT_FALSE(cov[4].enabled);
  // A disabled ink cannot be chosen.
  window_->ChooseInk(4);
  EXPECT_EQ(window_->ChosenInk(), 0);
  window_->ChooseInk(2);
  EXPECT_EQ(window_->ChosenInk(), 2);
}

TEST_F(StatusWindowTest, RefreshIsThrottledAndPumpsEvents) {
  window_->Open();
  const int pumps = fake_.pumps;
  window_->Refresh();  // opened at `now`: due
  EXPECT_EQ(fake_.refreshes, 1);
  EXPECT_EQ(src_->openTick, src_->now + kStatusRefreshMs);
  // The deadline is 250 ms after the last refresh: 100 ms falls short of it, and the 150 ms added
  // below reach it exactly, which counts as due.
  src_->now += 100;
  window_->Refresh();
  EXPECT_EQ(fake_.refreshes, 1);
  src_->now += 150;
  src_->record.CurrentRow = 50;
  window_->Refresh();
  EXPECT_EQ(fake_.refreshes, 2);
  // The two refreshes that drew pumped once each; the throttled call between them did not pump.
  EXPECT_EQ(fake_.pumps, pumps + 2);
  EXPECT_EQ(window_->Labels().scanline, "50 / 100");
  // The job forces one at a stage change.
  src_->openTick = 0;
  window_->Refresh();
  EXPECT_EQ(fake_.refreshes, 3);
}

TEST_F(StatusWindowTest, ConfirmedAbortStopsTheJobAtTheNextRefresh) {
  window_->Open();
  RefreshNow();
  EXPECT_TRUE(window_->Animating());
  fake_.answer = static_cast<int>(Answer::No);
  window_->AbortClicked();
  EXPECT_EQ(fake_.questions, std::vector<std::string>{"Abort Printing?"});
  RefreshNow();
  EXPECT_EQ(src_->record.Status, 0);
  EXPECT_TRUE(window_->Animating());

  fake_.answer = static_cast<int>(Answer::Yes);
  // The click only notes the request. Refresh, which the job calls, carries it into the record, so
  // Status does not change in the middle of a click.
  window_->AbortClicked();
  EXPECT_EQ(src_->record.Status, 0);  // the job learns it at its next refresh
  src_->now += 100;                   // throttled: not yet
  window_->Refresh();
  EXPECT_EQ(src_->record.Status, 0);
  src_->now += 150;
  window_->Refresh();
  EXPECT_EQ(src_->record.Status, 1);
  EXPECT_FALSE(window_->Animating());
  // From then on the job counts as done.
  RefreshNow();
  EXPECT_EQ(window_->Labels().progress, 100);
}

TEST_F(StatusWindowTest, CloseIsRefusedAndAsksTheAbortQuestion) {
  window_->Open();
  fake_.answer = static_cast<int>(Answer::Yes);
  // False tells the module to keep the window, because the job still reports to it; a Yes here has
  // the same effect as the abort button.
  EXPECT_FALSE(window_->CloseRequested());
  EXPECT_EQ(fake_.questions, std::vector<std::string>{"Abort Printing?"});
  EXPECT_TRUE(window_->IsOpen());
  EXPECT_TRUE(window_->AbortRequested());
  RefreshNow();
  EXPECT_EQ(src_->record.Status, 1);
}

TEST_F(StatusWindowTest, PauseHoldsTheJobWaitingForEvents) {
  window_->Open();
  window_->SetPaused(true);
  EXPECT_FALSE(window_->Animating());
  // While paused, Refresh keeps calling waitEvents and returns once the pause is lifted, so
  // without this hook the test would hang.
  fake_.onWait = [&] {
    if (fake_.waits == 3) window_->SetPaused(false);
  };
  const int pumps = fake_.pumps;
  RefreshNow();
  EXPECT_EQ(fake_.waits, 3);
  EXPECT_EQ(fake_.pumps, pumps + 1);  // waits, not a busy loop of pumps
  EXPECT_FALSE(window_->Paused());
  EXPECT_TRUE(window_->Animating());
  EXPECT_EQ(src_->record.Status, 0);
}

TEST_F(StatusWindowTest, AbortWhilePausedReleasesThePause) {
  window_->Open();
  window_->SetPaused(true);
  fake_.answer = static_cast<int>(Answer::Yes);
  // The Yes arrives inside the first wait. It has to lift the pause as well, or the refresh could
  // never get to passing the abort on.
  fake_.onWait = [&] { window_->AbortClicked(); };
  RefreshNow();
  EXPECT_EQ(fake_.waits, 1);
  EXPECT_FALSE(window_->Paused());
  EXPECT_EQ(src_->record.Status, 1);
}

TEST_F(StatusWindowTest, FailedOrClosedJobStopsTheAnimation) {
  window_->Open();
  src_->failed = true;
  RefreshNow();
  EXPECT_FALSE(window_->Animating());
  EXPECT_TRUE(window_->Labels().showError);
  // The window shows a failure but does not turn it into an abort, so Status keeps the job's own
  // value.
  EXPECT_EQ(src_->record.Status, 0);
  src_->failed = false;
  src_->record.Status = 1;  // the printer is being closed
  RefreshNow();
  EXPECT_FALSE(window_->Animating());
  EXPECT_FALSE(window_->Labels().showError);
  EXPECT_EQ(src_->record.Status, 1);
}

TEST_F(StatusWindowTest, PreviewRowsDrawThumbnailSeparationAndGraph) {
  src_->record.InkSet = 0;
  window_->Open();
  window_->ChooseInk(1);
  // A copy, kept to show that the graph changes with the rows and returns to this state after
  // ClearPreview.
  const ui::Picture graph = window_->UsageGraph();
  const int pumps = fake_.pumps;
  // The source's last row is moved on before the draw call, in the order a job would do it; the
  // coverage depends on how far it has come.
  src_->lastRow = 0;
  window_->DrawPreviewRow(0);
  src_->lastRow = 1;
  window_->DrawPreviewRow(1);
  // Rows are drawn into the pictures; the window is repainted (and its
  // events run) only by the throttled refresh.
  EXPECT_EQ(fake_.pumps, pumps);
  EXPECT_EQ(fake_.refreshes, 0);
  // Still the empty background: the separation picture waits for the refresh even though the rows
  // have been drawn.
  EXPECT_EQ(PixelAt(window_->Separation(), 3, 0), (Rgb{230, 230, 230}));
  RefreshNow();
  EXPECT_EQ(fake_.refreshes, 1);
  EXPECT_EQ(PixelAt(window_->Thumbnail(), 3, 0), (Rgb{0, 255, 255}));
  EXPECT_EQ(PixelAt(window_->Thumbnail(), 3, 1), (Rgb{255, 255, 255}));
  // Row 2 has not been reached and keeps the background, while row 1 above is white because it was
  // drawn without ink.
  EXPECT_EQ(PixelAt(window_->Thumbnail(), 3, 2), (Rgb{240, 240, 240}));
  EXPECT_EQ(PixelAt(window_->Separation(), 3, 0), (Rgb{0, 255, 255}));
  EXPECT_EQ(PixelAt(window_->Separation(), 3, 5), (Rgb{230, 230, 230}));
  EXPECT_NE(window_->UsageGraph().rgb, graph.rgb);
  // Row 0 is counted once row 1 is reached: all of cyan so far.
  EXPECT_EQ(window_->Coverage()[1].gauge, 99);  // 5100 * 100 / 5101
  EXPECT_EQ(window_->Coverage()[1].percent, "99 %");
  window_->SetIncludePaper(true);
  EXPECT_EQ(window_->Coverage()[1].gauge, 100);
  window_->SetGrayscale(true);
  EXPECT_EQ(PixelAt(window_->Separation(), 3, 0), (Rgb{0, 0, 0}));
  // The 40 is 20 pixels times the two rows reached, and 49.99 is cut to 49.
  EXPECT_EQ(window_->SeparationTotal(), "49 %");  // 5100 * 100 / (1 + 255 * 40)
  // A new pass starts a clean picture.
  window_->ClearPreview();
  EXPECT_EQ(PixelAt(window_->Thumbnail(), 3, 0), (Rgb{240, 240, 240}));
  EXPECT_EQ(window_->UsageGraph().rgb, graph.rgb);
  // Rows outside the thumbnail are ignored.
  const ui::Picture thumb = window_->Thumbnail();
  // The height is 10, so 10 is the first row past the end.
  window_->DrawPreviewRow(10);
  window_->DrawPreviewRow(-1);
  EXPECT_EQ(window_->Thumbnail().rgb, thumb.rgb);
}

TEST_F(StatusWindowTest, QueueOpensTheQueuesPageWithAnArgumentVector) {
  window_->Open();
  // A shell would split this name and run its second half; as one element of the argument vector
  // it stays plain text.
  src_->queue = "raw q; rm -rf ~";
  window_->QueueClicked();
  ASSERT_EQ(launched_.size(), 1u);
  const auto &argv = launched_[0];
  ASSERT_GE(argv.size(), 2u);
  // Either launcher is accepted. In the address the spaces become %20 and the semicolon %3B, while
  // the hyphen and the tilde stay as they are.
  if (argv[0] == "xdg-open") {
    EXPECT_NE(argv[1].find("/printers/raw%20q%3B%20rm%20-rf%20~"), std::string::npos) << argv[1];
  } else {
    EXPECT_EQ(argv,
              (std::vector<std::string>{"system-config-printer", "--show-jobs", src_->queue}));
  }
  EXPECT_TRUE(fake_.messages.empty());
}

TEST_F(StatusWindowTest, QueueThatCannotBeShownIsReported) {
  window_->Open();
  src_->queue = "";
  // Without a queue name nothing is launched, and the message falls back to the shown name "3"; a
  // launcher that fails gives the same message with the real name.
  window_->QueueClicked();
  EXPECT_TRUE(launched_.empty());
  EXPECT_EQ(fake_.messages, std::vector<std::string>{"Queue for Printer 3 is not available"});
  src_->queue = "rawq";
  launchWorks_ = false;
  window_->QueueClicked();
  EXPECT_EQ(fake_.messages.back(), "Queue for Printer rawq is not available");
}

TEST_F(StatusWindowTest, CloseReleasesThePauseAndClosesOnce) {
  window_->Open();
  window_->SetPaused(true);
  window_->Close();
  window_->Close();
  EXPECT_EQ(fake_.closes, 1);
  EXPECT_FALSE(window_->Paused());
  EXPECT_FALSE(window_->IsOpen());
  window_->Refresh();  // after close: nothing, and no wait
  EXPECT_EQ(fake_.waits, 0);
  // The next job gets a fresh window without the old abort.
  fake_.answer = static_cast<int>(Answer::Yes);
  // A Yes given while no window is open must not reach the next job, so Status is still 0 after
  // the refresh below.
  window_->AbortClicked();
  window_->Open();
  RefreshNow();
  EXPECT_EQ(src_->record.Status, 0);
}

TEST_F(StatusWindowTest, TableBuildDrawsOnlyOnTheBuildingThread) {
  window_->TableBuildStarted();
  ASSERT_EQ(fake_.shown, std::vector<std::string>{"table_progress"});
  const int pumps = fake_.pumps;
  std::thread worker([&] { window_->TableBuildProgress(40); });
  // Joining first makes sure the worker's report has arrived before the counters are read.
  worker.join();
  EXPECT_EQ(fake_.refreshes, 0);
  EXPECT_EQ(fake_.pumps, pumps);
  EXPECT_EQ(window_->TableProgress().Percent(), 0);
  // The building thread's next report draws what the worker finished too.
  window_->TableBuildProgress(30);
  // The higher count wins over the later one: 40 slabs, not 30, give 4000 / 64 = 62 percent.
  EXPECT_EQ(window_->TableProgress().Percent(), 40 * 100 / 64);
  EXPECT_EQ(fake_.refreshes, 1);
  EXPECT_EQ(fake_.pumps, pumps + 1);
  // The last slab is number 65 but the percentage is taken of 64, so it is capped at 100.
  window_->TableBuildProgress(65);
  EXPECT_EQ(window_->TableProgress().Percent(), 100);
  window_->TableBuildFinished();
  window_->TableBuildFinished();
  EXPECT_EQ(fake_.closes, 1);
}

}  // namespace
}  // namespace kv::dialogs

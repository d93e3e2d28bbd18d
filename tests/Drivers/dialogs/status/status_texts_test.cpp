#include "Drivers/dialogs/status/status_texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>

#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {
namespace {

TJobRecord Job(std::int32_t height, std::int32_t passes, std::int32_t pagesStarted,
               std::int32_t row) {
  TJobRecord r{};
  r.OutputHeight = height;
  r.OutputWidth = 3000;
  r.RibbonPasses = passes;
  r.PagesStarted = pagesStarted;
  r.CurrentRow = row;
  r.ResolutionX = 300;
  r.ResolutionY = 600;
  return r;
}

TEST(StatusTexts, JobFractionCountsEarlierPassesAndClamps) {
  struct Case {
    std::int32_t height, passes, started, row, status;
    double p;
  } cases[] = {
      {1000, 4, 2, 250, 0, 0.3125},  // second of four passes, 250 rows in
      {1000, 4, 0, 250, 0, 0.0625},  // before the first pass: no negative rows
      {1000, 4, 1, 0, 0, 0.0},      {0, 4, 2, 10, 0, 0.0},  // no rows at all
      {1000, 4, 2, 250, 1, 1.0},                            // stopped: done
      {1000, 1, 3, 999, 0, 1.0},                            // more passes than announced
      {1000, 4, 1, -5000, 0, 0.0},                          // a nonsense row never goes below 0
  };
  for (const Case &c : cases) {
    TJobRecord r = Job(c.height, c.passes, c.started, c.row);
    r.Status = c.status;
    EXPECT_DOUBLE_EQ(JobFraction(r), c.p) << c.height << " " << c.started << " " << c.row;
  }
}

TEST(StatusTexts, TimesFromTheWindowOpenTick) {
  // 10 s since the window opened, half the rows done: total 20 s (10 / 0.501
  // rounded), remaining 10 s shown rounded down to tens plus five.
  const std::int32_t now = 50'000;
  const TJobRecord r = Job(1000, 2, 1, 1000);
  const ui::StatusLabels l = ComputeStatusLabels(r, false, now, now - 10'000);
  EXPECT_EQ(l.timeElapsed, "0:10");
  EXPECT_EQ(l.totalTime, "0:20");
  EXPECT_EQ(l.timeRemaining, "0:15");
  EXPECT_EQ(l.progress, 50);
}

TEST(StatusTexts, EstimateForms) {
  struct Case {
    std::int32_t elapsedMs, row;  // of 1000 rows, one pass
    const char *elapsed, *total, *remaining;
  } cases[] = {
      // 100 s at 0.25: T = round(100 / 0.251) = 398 = 6:38 -> 6:30; R = 398 - round(99.5) = 298
      // (ties to even: 99.5 -> 100) -> 4:58 -> 4:55.
      {100'000, 250, "1:40", "6:30", "4:55"},
      // Nothing done yet: T = s / 0.001.
      {3'000, 0, "0:03", "50:00", "50:05"},
      {0, 0, "0:00", "0:00", "0:05"},
      // Done: T = round(65 / 1.001) = 65 -> 1:00, R = 0 -> 0:05.
      {65'000, 1000, "1:05", "1:00", "0:05"},
  };
  for (const Case &c : cases) {
    const TJobRecord r = Job(1000, 1, 1, c.row);
    const ui::StatusLabels l = ComputeStatusLabels(r, false, 1'000'000, 1'000'000 - c.elapsedMs);
    EXPECT_EQ(l.timeElapsed, c.elapsed) << c.elapsedMs;
    EXPECT_EQ(l.totalTime, c.total) << c.elapsedMs;
    EXPECT_EQ(l.timeRemaining, c.remaining) << c.elapsedMs;
  }
}

TEST(StatusTexts, ByteSizes) {
  struct Case {
    double bytes;
    const char *text;
  } cases[] = {{0, "0.00 Kb"},
               {1536, "1.50 Kb"},
               {1048576, "1024.00 Kb"},
               {1048577, "1.00 Mb"},
               {5.5 * 1048576, "5.50 Mb"}};
  for (const Case &c : cases) EXPECT_EQ(ByteSize(c.bytes), c.text) << c.bytes;
}

TEST(StatusTexts, EstimatedSizeAndScanlineAndStatusBar) {
  TJobRecord r = Job(1000, 2, 1, 1000);  // p = 0.5
  r.BytesSent = 1000;                    // 1000 / 0.501 = 1996.0 -> 1.95 Kb
  r.PageNumber = 3;
  SetShortString(r.StatusText, "Printing...");
  SetShortString(r.JobName, "poster");
  const std::int32_t now = 7'000;
  const ui::StatusLabels l = ComputeStatusLabels(r, false, now, now - 10'000);
  EXPECT_EQ(l.bytesSent, "0.98 Kb");
  EXPECT_EQ(l.totalSize, "1.95 Kb");
  EXPECT_EQ(l.scanline, "1000 / 1000");
  EXPECT_EQ(l.stage, "Printing...");
  EXPECT_EQ(l.jobName, "poster");
  EXPECT_EQ(l.pageNumber, "3");
  EXPECT_EQ(l.statusBar, "Status:  Page 3   Time: 0:10   Remaining: 0:15   File Size: 1.95 Kb");
}

TEST(StatusTexts, ProgressRoundsHalfToEven) {
  struct Case {
    std::int32_t row;  // of 1000, one pass
    int progress;
  } cases[] = {{125, 12}, {135, 14}, {3125, 100}, {999, 100}, {994, 99}};
  for (const Case &c : cases)
    EXPECT_EQ(ComputeStatusLabels(Job(1000, 1, 1, c.row), false, 0, 0).progress, c.progress)
        << c.row;
}

TEST(StatusTexts, SpeedsUseLengthDownThePageAndTheRowWidth) {
  // 1200 rows at 600 dpi down the page = 2 in; the row is 3000 dots at 300 dpi
  // = 10 in wide: 20 sq.in in the 2 s of this pass.
  TJobRecord r = Job(6000, 4, 2, 1200);
  const std::int32_t now = 900'000;
  r.StartTick = now - 2'000;
  // The job's own clock started long before this pass.
  const ui::StatusLabels l = ComputeStatusLabels(r, false, now, now - 100'000);
  EXPECT_EQ(l.throughput, "1.00 in/sec. 91.44 m/hr.");
  EXPECT_EQ(l.performance, "10.00 sq.in/sec. 23.23 sq.m/hr.");
  EXPECT_EQ(l.timeElapsed, "1:40");
}

TEST(StatusTexts, SpeedsOfAJustStartedPassDivideByOneSecond) {
  TJobRecord r = Job(6000, 4, 1, 600);
  r.StartTick = 1000;
  const ui::StatusLabels l = ComputeStatusLabels(r, false, 1400, 0);
  EXPECT_EQ(l.throughput, "1.00 in/sec. 91.44 m/hr.");
}

TEST(StatusTexts, MissingResolutionLeavesSizeAndSpeedsEmpty) {
  for (auto [x, y] : {std::pair{0, 600}, std::pair{300, 0}, std::pair{0, 0}}) {
    TJobRecord r = Job(6000, 4, 1, 1200);
    r.ResolutionX = x;
    r.ResolutionY = y;
    const ui::StatusLabels l = ComputeStatusLabels(r, false, 5000, 0);
    EXPECT_EQ(l.jobSize, "") << x << " " << y;
    EXPECT_EQ(l.throughput, "") << x << " " << y;
    EXPECT_EQ(l.performance, "") << x << " " << y;
    EXPECT_EQ(l.resolution, std::to_string(x) + " x " + std::to_string(y) + " dpi.");
  }
  TJobRecord r = Job(6000, 4, 1, 1200);
  EXPECT_EQ(JobSizeText(r), "10.00 x 10.00 in.");
  EXPECT_EQ(ResolutionText(r), "300 x 600 dpi.");
}

TEST(StatusTexts, ErrorPictureFollowsFailed) {
  EXPECT_TRUE(ComputeStatusLabels(Job(10, 1, 1, 1), true, 0, 0).showError);
  EXPECT_FALSE(ComputeStatusLabels(Job(10, 1, 1, 1), false, 0, 0).showError);
}

TEST(StatusTexts, TicksAcrossTheWrap) {
  struct Case {
    std::int32_t now, openTick;
    bool due;
  } cases[] = {
      {100, 0, true},            // 0 forces a refresh
      {INT32_MIN + 5, 0, true},  // even when the tick reads negative
      {10, 10, true},
      {5, 10, false},
      {INT32_MIN + 100, INT32_MAX - 100, true},   // the tick wrapped past the deadline
      {INT32_MAX - 100, INT32_MIN + 100, false},  // the deadline lies beyond the wrap
      {-300, -50, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(RefreshDue(c.now, c.openTick), c.due) << c.now << " " << c.openTick;

  EXPECT_EQ(NextRefreshTick(1000), 1250);
  EXPECT_EQ(NextRefreshTick(INT32_MAX - 100), INT32_MIN + 149);
  EXPECT_EQ(NextRefreshTick(-250), 1);  // never the "at once" value
  EXPECT_FALSE(RefreshDue(INT32_MAX - 100, NextRefreshTick(INT32_MAX - 100)));
  EXPECT_TRUE(RefreshDue(INT32_MIN + 149, NextRefreshTick(INT32_MAX - 100)));

  // Elapsed time across the wrap.
  const TJobRecord r = Job(1000, 1, 1, 500);
  EXPECT_EQ(ComputeStatusLabels(r, false, INT32_MIN + 4'999, INT32_MAX - 5'000).timeElapsed,
            "0:10");
  // A start tick "in the future" (a clock that went back) counts as no time.
  EXPECT_EQ(TicksSince(100, 200), 0);
}

TEST(StatusTexts, NumbersIgnoreTheProcessLocale) {
  const char *old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  bool set = false;
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      set = true;
      break;
    }
  EXPECT_EQ(Fixed2(1.5), "1.50");
  EXPECT_EQ(ByteSize(1536), "1.50 Kb");
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!set) GTEST_SKIP() << "no other locale installed";
}

}  // namespace
}  // namespace kv::dialogs

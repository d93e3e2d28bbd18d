/*
 * Turns one snapshot of the job record into the strings of the print status window, and does the
 * wrapping tick arithmetic that paces the window's refreshes. ComputeStatusLabels takes the
 * progress from JobFraction and the elapsed seconds from TicksSince, and extrapolates total time,
 * remaining time and total size from them. Nothing here keeps state, so the caller supplies both
 * the current tick and the opening tick.
 */
#include "Drivers/dialogs/status/status_texts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {

namespace {

// Subtracting as unsigned makes the wrap well defined, and the cast back gives a signed distance:
// from 2147483647 to -2147483648 is 1. The sign is meaningful only for ticks less than 2^31 ms
// apart.
std::int32_t TickDifference(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Rounds to the nearest integer, ties to even.
std::int64_t RoundEven(double v) {
  return static_cast<std::int64_t>(std::nearbyint(v));
}

std::string TwoDigits(std::int64_t v) {
  return (v < 10 ? "0" : "") + std::to_string(v);
}

// Minutes and the seconds rounded down to a multiple of ten, plus `add`.
std::string Estimate(std::int64_t seconds, int add) {
  // 137 seconds give 2:10 with add 0 and 2:15 with add 5.
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60 / 10 * 10 + add);
}

bool Finite(double v) {
  return std::isfinite(v);
}

}  // namespace

bool RefreshDue(std::int32_t now, std::int32_t openTick) {
  return openTick == 0 || TickDifference(now, openTick) >= 0;
}

std::int32_t NextRefreshTick(std::int32_t now) {
  // Subtracting the negated period adds it with the same wrap. A now of -250 lands on 0, which
  // RefreshDue would take as a forced refresh, so 1 replaces it.
  const std::int32_t next = TickDifference(now, -kStatusRefreshMs);
  return next == 0 ? 1 : next;
}

std::int64_t TicksSince(std::int32_t now, std::int32_t from) {
  return std::max<std::int64_t>(0, TickDifference(now, from));
}

double JobFraction(const TJobRecord &job) {
  if (job.Status > 0) return 1.0;
  const std::int64_t height = job.OutputHeight;
  // With 1000 rows, 4 passes, PagesStarted 3 and CurrentRow 500 this is 2500 of 4000 rows, 0.625.
  // The max keeps PagesStarted 0 from counting as a negative pass.
  const std::int64_t done =
      std::max<std::int64_t>(0, height * (std::int64_t{job.PagesStarted} - 1)) + job.CurrentRow;
  const std::int64_t total = height * job.RibbonPasses;
  if (total == 0) return 0.0;
  // A host that sends more passes or rows than it announced must not push the
  // estimates below zero.
  return std::clamp(static_cast<double>(done) / static_cast<double>(total), 0.0, 1.0);
}

std::string Fixed2(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  if (r.ec != std::errc()) return {};
  return std::string(buf, r.ptr);
}

std::string MinutesSeconds(std::int64_t seconds) {
  return std::to_string(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string ByteSize(double bytes) {
  if (bytes <= 1048576.0) return Fixed2(bytes / 1024.0) + " Kb";
  return Fixed2(bytes / 1048576.0) + " Mb";
}

std::string JobSizeText(const TJobRecord &job) {
  // No resolution, no size: an empty label rather than a division by zero.
  if (job.ResolutionX == 0 || job.ResolutionY == 0) return {};
  return Fixed2(static_cast<double>(job.OutputWidth) / job.ResolutionX) + " x " +
         Fixed2(static_cast<double>(job.OutputHeight) / job.ResolutionY) + " in.";
}

std::string ResolutionText(const TJobRecord &job) {
  return std::to_string(job.ResolutionX) + " x " + std::to_string(job.ResolutionY) + " dpi.";
}

ui::StatusLabels ComputeStatusLabels(const TJobRecord &job, bool failed, std::int32_t now,
                                     std::int32_t jobOpenTick) {
  ui::StatusLabels l;
  l.stage = GetShortString(job.StatusText);
  l.jobName = GetShortString(job.JobName);
  l.pageNumber = std::to_string(job.PageNumber);

  const std::int64_t s = TicksSince(now, jobOpenTick) / 1000;
  l.timeElapsed = MinutesSeconds(s);
  const double p = JobFraction(job);
  // The 0.001 avoids a division by zero while p is still 0. At 60 s and p = 0.5 the total is 60 /
  // 0.501, rounded to 120, and the remaining time is 60 s, shown as 1:05.
  const std::int64_t total = RoundEven(static_cast<double>(s) / (p + 0.001));
  l.totalTime = Estimate(total, 0);
  const std::int64_t remaining = total - RoundEven(static_cast<double>(total) * p);
  l.timeRemaining = Estimate(remaining, 5);

  l.bytesSent = ByteSize(job.BytesSent);
  l.totalSize = ByteSize(static_cast<double>(RoundEven(job.BytesSent / (p + 0.001))));
  l.scanline = std::to_string(job.CurrentRow) + " / " + std::to_string(job.OutputHeight);

  // Speeds of the current pass: the rows printed are a length down the page
  // (vertical resolution), the row is the output width (horizontal one).
  if (job.ResolutionX != 0 && job.ResolutionY != 0) {
    // At least one second, so a pass that has just started does not divide by zero.
    const double e =
        static_cast<double>(std::max<std::int64_t>(1, TicksSince(now, job.StartTick) / 1000));
    const double inches = static_cast<double>(job.CurrentRow) / job.ResolutionY;
    const double area = inches * job.OutputWidth / job.ResolutionX;
    // An inch per second is 0.0254 m x 3600 = 91.44 m per hour; a square inch per second is
    // 2.32258 square metres per hour.
    const double v[4] = {inches / e, inches * 91.44 / e, area / e, area * 2.32258 / e};
    if (std::all_of(std::begin(v), std::end(v), Finite)) {
      l.throughput = Fixed2(v[0]) + " in/sec. " + Fixed2(v[1]) + " m/hr.";
      l.performance = Fixed2(v[2]) + " sq.in/sec. " + Fixed2(v[3]) + " sq.m/hr.";
    }
  }

  l.resolution = ResolutionText(job);
  l.jobSize = JobSizeText(job);
  l.statusBar = "Status:  Page " + l.pageNumber + "   Time: " + l.timeElapsed +
                "   Remaining: " + l.timeRemaining + "   File Size: " + l.totalSize;
  l.progress = static_cast<int>(RoundEven(p * 100.0));
  l.showError = failed;
  return l;
}

}  // namespace kv::dialogs

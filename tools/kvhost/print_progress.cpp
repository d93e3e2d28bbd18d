/*
 * Turns the calls made after each printed row into a progress display with an estimate of the time
 * left. Row passes its position to Draw, which drops most calls by comparing the clock with the
 * last drawing, then derives percentage, bar and remaining time from the rows done over all
 * passes. Finish closes the display after the last row. StatusWindowExpected stands apart from
 * this and only inspects the environment and the file system.
 */
#include "tools/kvhost/print_progress.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "Drivers/platform/ui/ui_module.h"

namespace kvhost {
namespace {

// A terminal bar redraws at most this often; a log line comes this often.
constexpr auto kTerminalInterval = std::chrono::milliseconds(100);
constexpr auto kLogInterval = std::chrono::seconds(10);
constexpr int kBarCells = 30;

}  // namespace

// lastDraw_ starts at the start time, so the first output waits a full interval unless a pass ends
// sooner.
PrintProgress::PrintProgress(std::FILE *out, bool terminal, int passes, std::int64_t rowsPerPass)
    : out_(out),
      terminal_(terminal),
      passes_(passes),
      rowsPerPass_(rowsPerPass),
      start_(Clock::now()),
      lastDraw_(start_) {}

// If 250 of 1000 rows took 30 s, the other 750 need 30 * 750 / 250 = 90 s.
double PrintProgress::SecondsLeft(double elapsed, std::int64_t done, std::int64_t total) {
  if (done <= 0 || total <= 0) return -1;
  if (done >= total) return 0;
  return elapsed * static_cast<double>(total - done) / static_cast<double>(done);
}

std::string PrintProgress::Clocktime(double seconds) {
  // Written as a negation so that NaN also gives "?", like the negative value from SecondsLeft.
  if (!(seconds >= 0)) return "?";
  // Rounded before it is split into fields, so 59.6 s reads "1:00" and not "0:60".
  const auto s = static_cast<long long>(std::llround(seconds));
  char text[32];
  if (s >= 3600)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", s / 60, s % 60);
  return text;
}

void PrintProgress::Row(int pass, std::int64_t row) {
  // Both forms show the end of every pass; between, a terminal redraws every
  // tenth of a second and a log gets a line every ten seconds.
  Draw(pass, row, row + 1 >= rowsPerPass_);
}

bool PrintProgress::StatusWindowExpected(const std::string &driverPath) {
  const char *off = std::getenv("KV_NO_WINDOWS");
  // Unset, empty and "0" all leave the windows on; any other value switches them off.
  if (off != nullptr && *off != '\0' && std::string_view(off) != "0") return false;
  std::error_code ec;
  const auto module =
      std::filesystem::absolute(driverPath, ec).parent_path() / kv::ui::kUiModuleFileName;
  // The display is tried only when the module file exists.
  return std::filesystem::is_regular_file(module, ec) && kv::ui::DisplayUsable();
}

void PrintProgress::Draw(int pass, std::int64_t row, bool force) {
  if (out_ == nullptr) return;
  const auto now = Clock::now();
  const auto interval = terminal_ ? kTerminalInterval : kLogInterval;
  if (!force && now - lastDraw_ < interval) return;
  lastDraw_ = now;
  const std::int64_t total = static_cast<std::int64_t>(passes_) * rowsPerPass_;
  // Passes count from 1 and rows from 0: pass 2, row 49 of 100 gives 100 + 49 + 1 = 150 rows done,
  // 75% of a two-pass job.
  const std::int64_t done = static_cast<std::int64_t>(pass - 1) * rowsPerPass_ + row + 1;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  const double fraction = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
  const std::string left = Clocktime(SecondsLeft(elapsed, done, total));
  if (terminal_) {
    // Truncated, so the bar fills up only when the last row is done: 75% of 30 cells shows 22.
    const int cells = static_cast<int>(fraction * kBarCells);
    std::string bar(static_cast<std::size_t>(cells), '#');
    bar.resize(kBarCells, '.');
    // The carriage return overwrites the previous bar, and the closing escape sequence erases what
    // is left of a longer one.
    std::fprintf(out_, "\r[%s] %3d%%  pass %d/%d  row %lld/%lld  %s left \033[K", bar.c_str(),
                 static_cast<int>(fraction * 100), pass, passes_, static_cast<long long>(row + 1),
                 static_cast<long long>(rowsPerPass_), left.c_str());
  } else {
    std::fprintf(out_, "kvhost print: pass %d/%d, row %lld/%lld, %d%%, %s left\n", pass, passes_,
                 static_cast<long long>(row + 1), static_cast<long long>(rowsPerPass_),
                 static_cast<int>(fraction * 100), left.c_str());
  }
  std::fflush(out_);
  drawn_ = true;
}

void PrintProgress::Finish() {
  if (out_ == nullptr) return;
  if (terminal_ && drawn_) std::fputc('\n', out_);
  std::fflush(out_);
  // A second Finish then adds no further newline.
  drawn_ = false;
}

}  // namespace kvhost

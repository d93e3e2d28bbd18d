#pragma once
// Progress of a `kvhost print` job on standard error: a bar redrawn in place
// when standard error is a terminal, otherwise a plain line now and then so
// a log stays readable.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kvhost {

class PrintProgress {
 public:
  using Clock = std::chrono::steady_clock;

  // A null `out` draws nothing (the driver's status window shows the job).
  PrintProgress(std::FILE *out, bool terminal, int passes, std::int64_t rowsPerPass);
  // After each printed row: pass 1 .. passes, row 0 .. rowsPerPass - 1.
  void Row(int pass, std::int64_t row);
  // Ends the bar's line (a terminal keeps the last state visible).
  void Finish();

  // Seconds left at a constant rate; negative when nothing is done yet.
  static double SecondsLeft(double elapsed, std::int64_t done, std::int64_t total);
  // "1:05", "12:00:09".
  static std::string Clocktime(double seconds);
  // Whether the driver at driverPath will show its status window: windows
  // are not switched off (KV_NO_WINDOWS), a display answers and the
  // interface module lies beside the driver.
  static bool StatusWindowExpected(const std::string &driverPath);

 private:
  void Draw(int pass, std::int64_t row, bool force);

  std::FILE *out_;
  bool terminal_;
  int passes_;
  std::int64_t rowsPerPass_;
  Clock::time_point start_, lastDraw_;
  bool drawn_ = false;
};

}  // namespace kvhost

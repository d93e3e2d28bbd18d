// What the print status window costs a job: whole jobs printed through the
// job calls with the window up (the interface module, offscreen), and the
// processor time spent inside the window's calls (the throttled refresh
// after every row, the thumbnail rows, the pass changes) over the job's row
// time, both measured in the same run on the same thread.
//
// The clock around every call costs time of its own; it is measured on empty
// calls in the same run and taken off. Counters: "status_pct", the window's
// share of the row time in per cent; "row_us", one output row with the
// window; "refreshes", window repaints per second of rows (the 250 ms
// throttle allows four, and each job's first row repaints at once).
//
// Jobs: {dots per row, halftone method}: 4,800 dots with the Bayer screen
// (the cheapest row the engine makes, so the window's largest share) and
// 7,630 dots (the 323 mm roll at 600 dpi) with error diffusion.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Drivers/dialogs/status/status_window.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/status_display.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/device/output_channel.h"
#include "Drivers/print_core/settings/driver_settings.h"

namespace {

// This thread's processor time: on a busy machine the wall clock would count
// other processes against the rows or the window at random.
double ThreadSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class DiscardChannel final : public kv::OutputChannel {
 public:
  bool Open(std::int32_t, std::string_view) override { return true; }
  bool StartDoc(std::string_view, std::string_view) override { return true; }
  bool StartPage() override { return true; }
  std::size_t Write(std::span<const std::uint8_t> bytes) override { return bytes.size(); }
  bool EndPage() override { return true; }
  bool EndDoc() override { return true; }
  bool Close() override { return true; }
  bool Failed() const override { return false; }
  std::int32_t LastErrorCode() const override { return 0; }
  std::string LastErrorText() const override { return {}; }
};

// The status window with a clock on every call the rows make into it.
class TimedStatus final : public kv::StatusDisplay {
 public:
  explicit TimedStatus(std::unique_ptr<kv::dialogs::StatusWindow> w) : w_(std::move(w)) {}
  void Open() override { w_->Open(); }
  void Refresh() override {
    Time([&] { w_->Refresh(); });
  }
  void ClearPreview() override {
    Time([&] { w_->ClearPreview(); });
  }
  void DrawPreviewRow(std::int32_t row) override {
    Time([&] { w_->DrawPreviewRow(row); });
  }
  void Close() override { w_->Close(); }
  bool IsOpen() const { return w_->IsOpen(); }
  // The clock's own cost per call, from calls that do nothing.
  double Calibrate() {
    constexpr int kCalls = 200'000;
    const double before = seconds;
    for (int i = 0; i < kCalls; ++i) Time([] {});
    const double each = (seconds - before) / kCalls;
    seconds = before;
    calls -= kCalls;
    return each;
  }
  double seconds = 0;
  std::int64_t calls = 0;

 private:
  template <typename F>
  void Time(F &&f) {
    const double t0 = ThreadSeconds();
    f();
    seconds += ThreadSeconds() - t0;
    ++calls;
  }
  std::unique_ptr<kv::dialogs::StatusWindow> w_;
};

struct Repaints {
  const kv::ui::UiModuleEntry *module;
  inline static int count = 0;
  inline static void (*refresh)(void *) = nullptr;
  static void Counted(void *handle) {
    ++count;
    refresh(handle);
  }
};

void BM_StatusWindowShareOfRowTime(benchmark::State &state) {
  const auto outW = static_cast<std::int32_t>(state.range(0));
  const auto method = static_cast<std::int32_t>(state.range(1));
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string runtime = (std::filesystem::temp_directory_path() / "kv-bench-XXXXXX").string();
  if (::mkdtemp(runtime.data()) != nullptr) ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  const kv::ui::UiModuleEntry *real = kv::ui::LoadModuleFrom(KV_UI_MODULE_PATH);
  if (real == nullptr) {
    state.SkipWithError("the interface module does not load");
    return;
  }
  // The module's table with its repaints counted.
  static kv::ui::UiModuleEntry counted;
  counted = *real;
  Repaints::refresh = real->refresh;
  counted.refresh = Repaints::Counted;
  Repaints::count = 0;

  // The job's "No Profile selected!" warning, once per job, is not news here.
  struct Quiet final : kv::UiServices {
    void Message(std::string_view, kv::Severity) override {}
    kv::Answer Question(std::string_view, kv::Buttons, kv::Answer safe) override { return safe; }
    std::optional<std::string> InputBox(std::string_view, std::string_view,
                                        std::string_view) override {
      return std::nullopt;
    }
  };
  auto oldUi = kv::SetUi(std::make_unique<Quiet>());
  kv::DriverState &d = kv::Driver();
  d.Settings = TDriverSettings{};
  kv::SetFixedDefaults(d.Settings);
  d.Settings.DitherMethod = method;
  d.UseDefaultProfile = true;
  d.MakeChannel = [] { return std::make_unique<DiscardChannel>(); };
  auto timed = std::make_unique<TimedStatus>(
      std::make_unique<kv::dialogs::StatusWindow>([] { return &counted; }, nullptr));
  TimedStatus *status = timed.get();
  auto old = kv::SetStatusDisplay(std::move(timed));
  const double clockCost = status->Calibrate();

  constexpr std::int32_t kSourceW = 2400, kSourceH = 1200, kOutH = 2400;
  std::vector<std::uint8_t> r(kSourceW), g(kSourceW), b(kSourceW), k(kSourceW, 0);
  for (std::int32_t x = 0; x < kSourceW; ++x) {
    r[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x * 255 / kSourceW);
    g[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(255 - x * 255 / kSourceW);
    b[static_cast<std::size_t>(x)] = 128;
  }
  double rowsTime = 0;
  std::int64_t rows = 0;
  int repaints = 0;
  status->seconds = 0;
  status->calls = 0;
  for (auto _ : state) {
    // A whole job per iteration; only its rows are timed.
    if (kv::PreparePrintJob(kSourceW, kSourceH, outW, kOutH, 1, "bench") ||
        kv::OpenPrinter() != 0 || kv::StartDoc("bench") || !status->IsOpen()) {
      state.SkipWithError("the job did not start with its window");
      break;
    }
    const int repaintsBefore = Repaints::count;
    const double t0 = ThreadSeconds();
    for (int pass = 1; pass <= d.JobRecord.RibbonPasses; ++pass) {
      kv::StartPage(pass);
      std::int32_t handedOver = -1;
      for (std::int32_t y = 0; y < kOutH; ++y) {
        const std::int32_t s = y * kSourceH / kOutH;
        if (s != handedOver) kv::PrintRow(r.data(), g.data(), b.data(), k.data(), kSourceW, -1);
        handedOver = s;
        kv::PrintRow(r.data(), g.data(), b.data(), k.data(), kSourceW, y);
      }
      kv::EndPage();
      rows += kOutH;
    }
    rowsTime += ThreadSeconds() - t0;
    repaints += Repaints::count - repaintsBefore;
    kv::EndDoc();
    kv::ClosePrinter();
    kv::FinalizePrintJob();
  }
  const double inWindow = status->seconds - static_cast<double>(status->calls) * clockCost;
  // The clock calls themselves ran inside the row time too.
  const double rowsOnly = rowsTime - static_cast<double>(status->calls) * clockCost;
  state.counters["status_pct"] = 100.0 * inWindow / rowsOnly;
  state.counters["row_us"] = 1e6 * rowsOnly / static_cast<double>(rows);
  state.counters["refreshes"] = repaints / rowsOnly;
  kv::SetStatusDisplay(std::move(old));
  kv::SetUi(std::move(oldUi));
  d.MakeChannel = nullptr;
  d.UseDefaultProfile = false;
  std::error_code ec;
  std::filesystem::remove_all(runtime, ec);
}
// Four passes of 2,400 rows per job, enough jobs for some seconds of rows:
// the refresh's throttle comes round many times.
BENCHMARK(BM_StatusWindowShareOfRowTime)
    ->Args({4800, 1})
    ->Args({7630, 0})
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

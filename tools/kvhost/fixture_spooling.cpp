// The spooling window's pictures: before the copy, half-way through a
// megabyte, and after a failed block; `kvhost dialog spooling FILE` spools a
// file for real under the window.
#include <cstdio>
#include <memory>

#include "Drivers/job/megabytes.h"
#include "Drivers/job/spool_window.h"
#include "Drivers/platform/spooler/spooler_channel.h"
#include "Drivers/platform/ui/models/spooling_model.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

// Shows one frozen state: State returns what the constructor was given, the controls do nothing,
// and a request to close is granted at once.
class FixedSpooling final : public kv::ui::SpoolingModel {
 public:
  explicit FixedSpooling(kv::ui::SpoolingState s) : state_(std::move(s)) {}
  kv::ui::SpoolingState State() const override { return state_; }
  void Attach(kv::ui::SpoolingView *) override {}
  void Start() override {}
  void SetPaused(bool) override {}
  void AbortClicked() override {}
  bool CloseRequested() override { return true; }

 private:
  kv::ui::SpoolingState state_;
};

// Names common to the three pictures; the other fields keep their defaults until a fixture sets
// them.
kv::ui::SpoolingState Base() {
  kv::ui::SpoolingState s;
  s.queueName = "Vantor_TX40_Shop";
  s.fileName = "banner-2400x600.prn";
  return s;
}

std::unique_ptr<kv::ui::WindowModel> Idle() {
  return std::make_unique<FixedSpooling>(Base());
}

std::unique_ptr<kv::ui::WindowModel> MidCopy() {
  kv::ui::SpoolingState s = Base();
  s.fileSize = kv::FormatMegabytes(1048576);
  // The file is 64 blocks of 16384 bytes, so 32 blocks are 524288 bytes, matching the 50 percent
  // set below.
  s.dataSent = kv::FormatMegabytes(32 * 16384);
  s.percent = 50;
  s.abortVisible = true;
  s.animating = true;
  return std::make_unique<FixedSpooling>(s);
}

std::unique_ptr<kv::ui::WindowModel> Failed() {
  kv::ui::SpoolingState s = Base();
  s.fileSize = kv::FormatMegabytes(1048576);
  // 20 of 64 blocks are 31.25 percent, shown as 31. The percentage is set by hand, so change it
  // together with the block count.
  s.dataSent = kv::FormatMegabytes(20 * 16384);
  s.percent = 31;
  s.abortVisible = true;
  s.errorShown = true;
  return std::make_unique<FixedSpooling>(s);
}

// Returns 2 on wrong usage, and 1 when the windows cannot be loaded or the copy did not start or
// did not succeed.
int SpoolForReal(Context &ctx, const Args &args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "kvhost: usage: dialog spooling FILE (to the default queue)\n");
    return 2;
  }
  const kv::ui::UiModuleEntry *ui = LoadWindows(ctx.driverPath);
  if (ui == nullptr) return 1;
  // Declared before the window, which is given a reference to it, so the channel is destroyed
  // after the window.
  std::unique_ptr<kv::OutputChannel> channel = kv::platform::MakeSpoolerChannel();
  kv::SpoolWindow window(args[0], -1, *channel, kv::SpoolQueueName(-1));
  // The outcome is read from the window object once exec has returned.
  ui->exec(kv::kSpoolWindowName.data(), &window);
  return window.Started() && window.Result() ? 0 : 1;
}

const RegisterPicture idle{{"spooling-idle", "spooling", "", Idle}};
const RegisterPicture mid{{"spooling-copy", "spooling", "", MidCopy}};
const RegisterPicture failed{{"spooling-error", "spooling", "", Failed}};
const RegisterDialog dialog{{"spooling", "FILE", SpoolForReal}};

}  // namespace
}  // namespace kvhost

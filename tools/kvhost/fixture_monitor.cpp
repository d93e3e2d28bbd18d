// The monitor tool's pictures from a fixed "Monitors.ini" (three standard
// monitors), on its first view and with gamma matching open, and
// `kvhost dialog monitor` editing the real file.
#include <cstdio>
#include <memory>

#include "Drivers/dialogs/monitor/monitor_tool.h"
#include "Drivers/job/preview/monitor_file.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

// The pictures run the tool itself, but on a MonitorFiles whose first callback parses this text
// afresh and whose other two do no work and report success, so the callbacks supplied here touch
// no file. The dialog command takes the other road: windows first, then the stored monitor
// settings, then the tool. The section numbers jump from 1 to 4 and two sections give no RX, RY or
// RZ.
constexpr const char *kFixtureFile =
    "[MON_0]\nDESC=Current\nRG=2.2\nGG=2.2\nBG=2.2\nFB=80\nFR=0.01\nPALETTELEVEL=1500\n"
    "[MON_1]\nDESC=Studio LCD D65\nRX=0.4124\nRY=0.2126\nRZ=0.0193\nRG=2.4\nGG=2.4\nBG=2.4\n"
    "FB=160\nFR=0.005\nPALETTELEVEL=2000\n"
    "[MON_4]\nDESC=Office CRT\nRG=1.8\nGG=1.8\nBG=1.8\nFB=60\nFR=0.02\nPALETTELEVEL=1000\n";

std::unique_ptr<kv::ui::WindowModel> Fixture() {
  return std::make_unique<kv::dialogs::MonitorTool>(kv::dialogs::MonitorFiles{
      [] { return kv::ini::IniFile::Parse(kFixtureFile); },
      [](const kv::ini::IniFile &) { return true; }, "/opt/Kelvastor/Monitors.ini",
      [](const std::vector<std::string> &, std::string *) { return true; }});
}

int EditForReal(Context &ctx, const Args &args) {
  if (!args.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog monitor\n");
    return 2;
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  kv::preview::LoadMonitorSettings();
  const bool ok = kv::dialogs::ShowMonitorTool();
  // A cancel is a normal end, so the exit code stays 0 and just the printed word differs.
  std::printf("%s\n", ok ? "OK" : "cancelled");
  return 0;
}

const RegisterPicture picture{{"monitor", "monitor", "", Fixture}};
const RegisterPicture gamma{{"monitor-gamma", "monitor", "gamma", Fixture}};
const RegisterDialog dialog{{"monitor", "", EditForReal}};

}  // namespace
}  // namespace kvhost

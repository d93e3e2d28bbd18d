// tx40-app: the Vantor TX40 as an IPP Everywhere printer. PAPPL's main loop
// gives the sub-commands (server, add, submit, status, shutdown, ...); the
// server loads the driver once and prints every job through its exports.
#include <pappl/pappl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/tx40-app/app_state.h"
#include "tools/tx40-app/tx40_printer.h"

namespace {

constexpr const char *kAppName = "tx40-app";
constexpr const char *kVersion = "0.1";
constexpr const char *kFooter = "Vantor TX40 printer application";

// The device ID gives CUPS's driverless PPD its manufacturer and model.
pappl_pr_driver_t gDrivers[] = {
    {tx40app::kDriverName, tx40app::kDriverDescription, "MFG:Vantor;MDL:TX40;CMD:TX40;", nullptr}};

struct Cli {
  bool listingOnly = false;  // "drivers": no server, no driver loaded
};
Cli &CliState() {
  static Cli cli;
  return cli;
}

std::string HostFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

bool ParseLogLevel(const char *text, pappl_loglevel_t *level) {
  const struct {
    const char *name;
    pappl_loglevel_t level;
  } levels[] = {{"fatal", PAPPL_LOGLEVEL_FATAL},
                {"error", PAPPL_LOGLEVEL_ERROR},
                {"warn", PAPPL_LOGLEVEL_WARN},
                {"info", PAPPL_LOGLEVEL_INFO},
                {"debug", PAPPL_LOGLEVEL_DEBUG}};
  for (const auto &l : levels)
    if (std::strcmp(text, l.name) == 0) {
      *level = l.level;
      return true;
    }
  return false;
}

bool ParseServerOptions(const char *text, pappl_soptions_t *soptions) {
  std::string all = text;
  std::size_t start = 0;
  while (start <= all.size()) {
    const std::size_t end = std::min(all.find(',', start), all.size());
    const std::string tok = all.substr(start, end - start);
    if (tok == "none") {
      *soptions = PAPPL_SOPTIONS_NONE;
    } else if (tok == "no-tls") {
      *soptions |= PAPPL_SOPTIONS_NO_TLS;
    } else if (tok == "no-web-interface") {
      *soptions &= ~static_cast<pappl_soptions_t>(PAPPL_SOPTIONS_WEB_INTERFACE);
    } else if (tok == "web-log") {
      *soptions |= PAPPL_SOPTIONS_WEB_LOG;
    } else if (!tok.empty()) {
      std::fprintf(stderr, "%s: unknown server option \"%s\"\n", kAppName, tok.c_str());
      return false;
    }
    start = end + 1;
  }
  return true;
}

// Options (all "-o name=value"), besides PAPPL's own:
// Jobs are printed by tx40-job beside this program.
//   driver=PATH          the driver library (default $KV_DRIVER, else the
//                        Vantor_TX40.drv built beside this program)
//   profiles=DIR         where tx40-profile's profiles are (default
//                        Profiles/ beside this program)
//   log-file, log-level, server-port, listen-hostname (default localhost),
//   spool-directory, state-file, server-options (no-tls, no-web-interface,
//   web-log), private-server
pappl_system_t *SystemCallback(int numOptions, cups_option_t *options, void *) {
  const auto opt = [&](const char *name) { return cupsGetOption(name, numOptions, options); };
  if (CliState().listingOnly) {
    pappl_system_t *system =
        papplSystemCreate(PAPPL_SOPTIONS_NONE, kAppName, 0, nullptr, papplGetTempDir(), "-",
                          PAPPL_LOGLEVEL_ERROR, nullptr, false);
    if (system)
      papplSystemSetPrinterDrivers(system, 1, gDrivers, nullptr, nullptr, tx40app::DriverCallback,
                                   nullptr);
    return system;
  }
  // A client sub-command that finds no server starts one in the background
  // with the default state; tests forbid that so a mistake cannot leave a
  // server running.
  if (opt("private-server") && std::getenv("TX40_APP_NO_AUTOSTART")) {
    std::fprintf(stderr, "%s: not starting a server (TX40_APP_NO_AUTOSTART is set)\n", kAppName);
    return nullptr;
  }
  pappl_soptions_t soptions = PAPPL_SOPTIONS_MULTI_QUEUE | PAPPL_SOPTIONS_WEB_INTERFACE;
  pappl_loglevel_t level = PAPPL_LOGLEVEL_WARN;
  if (const char *v = opt("log-level"); v && !ParseLogLevel(v, &level)) {
    std::fprintf(stderr, "%s: bad log-level \"%s\"\n", kAppName, v);
    return nullptr;
  }
  if (const char *v = opt("server-options"); v && !ParseServerOptions(v, &soptions)) return nullptr;
  int port = 0;
  if (const char *v = opt("server-port")) {
    char *end = nullptr;
    errno = 0;
    const long p = std::strtol(v, &end, 10);
    if (errno || *end || p < 0 || p > 65535) {
      std::fprintf(stderr, "%s: bad server-port \"%s\"\n", kAppName, v);
      return nullptr;
    }
    port = static_cast<int>(p);
  }
  const char *logfile = opt("log-file") ? opt("log-file") : "-";
  const char *listen = opt("listen-hostname") ? opt("listen-hostname") : "localhost";
  const char *spool = opt("spool-directory");

  const char *envDriver = std::getenv("KV_DRIVER");
  const std::string driverPath = opt("driver")             ? opt("driver")
                                 : envDriver && *envDriver ? envDriver
                                                           : KV_DEFAULT_DRIVER;
  const std::string profiles = opt("profiles") ? opt("profiles") : HostFolder() + "/Profiles";
  const std::string worker = HostFolder() + "/tx40-job";
  try {
    tx40app::App().Start(driverPath, worker, profiles, spool ? spool : papplGetTempDir());
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: %s\n", kAppName, e.what());
    return nullptr;
  }

  pappl_system_t *system = papplSystemCreate(soptions, kAppName, port, "_print,_universal", spool,
                                             logfile, level, opt("auth-service"), false);
  if (!system) {
    std::fprintf(stderr, "%s: cannot create the printer system\n", kAppName);
    return nullptr;
  }
  if (!opt("private-server") && !papplSystemAddListeners(system, listen)) {
    std::fprintf(stderr, "%s: cannot listen on %s:%d (port in use?)\n", kAppName, listen, port);
    papplSystemDelete(system);
    return nullptr;
  }
  // Drivers and filters before the state is loaded: loading re-creates the
  // printers, and a printer computes its formats when it gets its driver.
  papplSystemSetPrinterDrivers(system, 1, gDrivers, nullptr, nullptr, tx40app::DriverCallback,
                               nullptr);
  tx40app::AddFilters(system);
  papplSystemSetFooterHTML(system, kFooter);
  if (const char *state = opt("state-file")) {
    // PAPPL keeps the pointer, not a copy.
    static std::string stateFile;
    stateFile = state;
    if (!papplSystemLoadState(system, stateFile.c_str()))
      papplLog(system, PAPPL_LOGLEVEL_INFO, "No usable state in \"%s\" (a new system).", state);
    papplSystemSetSaveCallback(system, reinterpret_cast<pappl_save_cb_t>(papplSystemSaveState),
                               stateFile.data());
  }
  return system;
}

}  // namespace

// Under the leak checker of the test build: PAPPL's main loop and libcups
// keep option arrays and per-thread buffers until exit on purpose.
extern "C" __attribute__((visibility("default"))) const char *__lsan_default_suppressions() {
  return "leak:libcups.so\nleak:libpappl.so\n";
}

int main(int argc, char **argv) {
  // The sub-command is the first argument that is neither an option nor an
  // option's value.
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-' && argv[i][1]) {
      if (!argv[i][2] && std::strchr("dhjmnotuv", argv[i][1])) ++i;
      continue;
    }
    CliState().listingOnly = std::strcmp(argv[i], "drivers") == 0;
    break;
  }
  return papplMainloop(argc, argv, kVersion, kFooter, 1, gDrivers, nullptr, tx40app::DriverCallback,
                       nullptr, nullptr, SystemCallback, nullptr, nullptr);
}

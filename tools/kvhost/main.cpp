// kvhost: a small host for the Vantor TX40 driver. It loads the driver by
// file name and drives it only through its exports.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"

namespace kvhost {

std::vector<Command> &Registry() {
  static std::vector<Command> commands;
  return commands;
}

}  // namespace kvhost

namespace {

void Usage() {
  std::fprintf(stderr, "usage: kvhost [--driver PATH] COMMAND ...\n\ncommands:\n");
  for (const auto &c : kvhost::Registry()) std::fprintf(stderr, "  %s\n", c.usage.c_str());
  std::fprintf(stderr,
               "\nThe driver defaults to $KV_DRIVER, else the Vantor_TX40.drv built beside "
               "kvhost.\n");
}

}  // namespace

// Fontconfig and D-Bus (which Qt uses on a real display) keep their caches
// until exit on purpose; the leak checker of the
// sanitizer build is told so (a normal build never calls this).
extern "C" __attribute__((visibility("default"), used)) const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

int main(int argc, char **argv) {
  kvhost::Context ctx;
  const char *env = std::getenv("KV_DRIVER");
  ctx.driverPath = env && *env ? env : KV_DEFAULT_DRIVER;
  int i = 1;
  for (; i < argc; ++i) {
    if (std::strcmp(argv[i], "--driver") == 0 && i + 1 < argc) {
      ctx.driverPath = argv[++i];
    } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      Usage();
      return 0;
    } else {
      break;
    }
  }
  if (i >= argc) {
    Usage();
    return 2;
  }
  const std::string name = argv[i++];
  kvhost::Args args(argv + i, argv + argc);
  for (const auto &c : kvhost::Registry()) {
    if (c.name != name) continue;
    try {
      if (c.needsDriver) {
        ctx.driver = std::make_unique<kvhost::Driver>(ctx.driverPath);
        ctx.driver->fn().Initialize_Plugin();
      }
      int rc = c.run(ctx, args);
      if (ctx.driver) ctx.driver->fn().Finalize_Plugin();
      return rc;
    } catch (const std::exception &e) {
      std::fprintf(stderr, "kvhost: %s\n", e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "kvhost: unknown command \"%s\"\n", name.c_str());
  Usage();
  return 2;
}

// kvhost flush-cache: "Flush Cache" of the settings dialog, removing the
// cached job separation tables ("~KV#*.tmp") from the driver's private
// cache folder.
#include <cstdio>

#include "Drivers/dialogs/sheets/sheet_commands.h"
#include "tools/kvhost/command.h"

namespace kvhost {
namespace {

int Run(Context &, const Args &args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: kvhost flush-cache\n");
    return 2;
  }
  std::printf("%s\n", kv::dialogs::sheets::FlushCache().message.c_str());
  return 0;
}

const Register reg{{"flush-cache", "flush-cache", false, Run}};

}  // namespace
}  // namespace kvhost

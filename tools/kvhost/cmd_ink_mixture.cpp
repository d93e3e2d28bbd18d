// kvhost ink-mixture "ix iy iz [im] gamma"
//
// "Calc Ink Mixture" of the settings dialog: what one ink-code pixel prints
// as through the settings' profile, black generation, ink limit and curves
// (gamma 0: the profile's own curves).
#include <cstdio>
#include <string>

#include "Drivers/dialogs/sheets/sheet_commands.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/sheet_host.h"

namespace kvhost {
namespace {

constexpr const char *kUsage = "ink-mixture \"ix iy iz [im] gamma\"";

int Run(Context &, const Args &args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: kvhost %s\n", kUsage);
    return 2;
  }
  InProcessDriver driver;
  auto [text, ok] = kv::dialogs::sheets::CalcInkMixtureText(args[0]);
  if (text.empty()) return 0;
  for (char &c : text)
    if (c == '\r') c = '\n';
  std::fprintf(ok ? stdout : stderr, "%s\n", text.c_str());
  return ok ? 0 : 1;
}

const Register reg{{"ink-mixture", kUsage, false, Run}};

}  // namespace
}  // namespace kvhost

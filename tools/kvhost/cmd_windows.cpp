// kvhost windows OUTDIR: every window and page of the driver rendered
// offscreen to a PNG each, from fixed fixture data. kvhost dialog NAME: one
// window opened for real.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {

// The list is a local static, built on the first call, so static initialisers in other files can
// add to it before this file's own statics exist.
std::vector<WindowPicture> &WindowPictures() {
  static std::vector<WindowPicture> pictures;
  return pictures;
}

std::vector<WindowDialog> &WindowDialogs() {
  static std::vector<WindowDialog> dialogs;
  return dialogs;
}

namespace {

// Exits 1 when a picture fails to render, yet still tries the rest; a window without a fixture is
// named on stderr and leaves the exit code alone.
int Windows(Context &ctx, const Args &args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "kvhost: usage: windows OUTDIR\n");
    return 2;
  }
  UseOffscreenRendering();
  const kv::ui::UiModuleEntry *ui = LoadWindows(ctx.driverPath);
  if (ui == nullptr) return 1;
  const std::filesystem::path out = args[0];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  std::vector<std::string> names;
  ui->listWindows(&names);
  std::set<std::string> pictured;
  int failures = 0;
  for (const WindowPicture &p : WindowPictures()) {
    auto model = p.fixture();
    const std::string png = (out / (p.file + ".png")).string();
    if (!ui->render(p.window.c_str(), model.get(), p.page.c_str(), png.c_str())) {
      std::fprintf(stderr, "kvhost: could not render \"%s\"%s%s\n", p.window.c_str(),
                   p.page.empty() ? "" : " page ", p.page.c_str());
      ++failures;
      continue;
    }
    // A window may have several pictures, one per page; the set keeps its name once, whichever
    // page rendered.
    pictured.insert(p.window);
    std::printf("%s\n", png.c_str());
  }
  for (const std::string &name : names)
    if (!pictured.count(name))
      std::fprintf(stderr, "kvhost: the window \"%s\" has no fixture\n", name.c_str());
  return failures ? 1 : 0;
}

int Dialog(Context &ctx, const Args &args) {
  if (args.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog NAME [ARGS]; the dialogs:\n");
    for (const WindowDialog &d : WindowDialogs())
      std::fprintf(stderr, "  %s %s\n", d.name.c_str(), d.usage.c_str());
    return 2;
  }
  // The name is stripped before the call: "dialog gma-editor a.icc" hands run just "a.icc". The
  // first entry with the name wins, and its result becomes the exit code.
  for (const WindowDialog &d : WindowDialogs())
    if (d.name == args[0]) return d.run(ctx, Args(args.begin() + 1, args.end()));
  std::fprintf(stderr, "kvhost: no dialog \"%s\"\n", args[0].c_str());
  return 2;
}

// needsDriver is false for both commands, so their handlers work from ctx.driverPath and must not
// count on ctx.driver being loaded.
const Register windows{{"windows",
                        "windows OUTDIR                          render every window to PNG", false,
                        Windows}};
const Register dialog{{"dialog",
                       "dialog NAME [ARGS]                      open one window (paths, help, ...)",
                       false, Dialog}};

}  // namespace
}  // namespace kvhost

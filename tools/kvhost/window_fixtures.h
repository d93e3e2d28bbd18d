#pragma once
// The pictures `kvhost windows` renders and the windows `kvhost dialog`
// opens. Each window's fixture lives in its own fixture_<window>.cpp and
// registers itself, so adding a window adds one file here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"
#include "tools/kvhost/command.h"

namespace kvhost {

struct WindowPicture {
  std::string file;    // OUTDIR/<file>.png
  std::string window;  // the module's name for the window
  std::string page;    // "" for the window as it opens
  // A model holding fixed fixture data (no store, no queue, no clock).
  std::function<std::unique_ptr<kv::ui::WindowModel>()> fixture;
};

struct WindowDialog {
  std::string name;   // kvhost dialog NAME
  std::string usage;  // its arguments, for the help text
  // Opens the window for real (LoadWindows first); returns the exit code.
  Handler run;
};

std::vector<WindowPicture> &WindowPictures();
std::vector<WindowDialog> &WindowDialogs();

struct RegisterPicture {
  explicit RegisterPicture(WindowPicture p) { WindowPictures().push_back(std::move(p)); }
};
struct RegisterDialog {
  explicit RegisterDialog(WindowDialog d) { WindowDialogs().push_back(std::move(d)); }
};

}  // namespace kvhost

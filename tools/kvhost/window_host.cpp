/*
 * Finds and loads the interface module that lies beside the driver, and sets the environment Qt
 * reads when windows are rendered without a display.
 */
#include "tools/kvhost/window_host.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Drivers/platform/ui/ui_module.h"

namespace kvhost {

const kv::ui::UiModuleEntry *LoadWindows(const std::string &driverPath) {
  std::error_code ec;
  // Made absolute first, because a bare file name such as driver.so has no parent folder to look
  // in.
  std::filesystem::path driver = std::filesystem::absolute(driverPath, ec);
  const std::string path = (driver.parent_path() / kv::ui::kUiModuleFileName).string();
  const kv::ui::UiModuleEntry *entry = kv::ui::LoadModuleFrom(path);
  if (entry == nullptr) {
    std::fprintf(stderr, "kvhost: no windows: %s\n", kv::ui::ModuleInfo().detail.c_str());
    return nullptr;
  }
  kv::ui::InstallModuleUiServices();
  return entry;
}

void UseOffscreenRendering() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return;
  // Qt wants a private runtime folder and makes one in /tmp otherwise.
  std::string dir = (std::filesystem::temp_directory_path() / "kvhost-runtime-XXXXXX").string();
  // mkdtemp replaces the X's in dir itself, so dir then holds the real folder name.
  if (::mkdtemp(dir.data()) != nullptr) ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
}

}  // namespace kvhost

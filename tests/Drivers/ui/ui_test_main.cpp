// The window tests run in one offscreen QApplication, made by the module's
// own code exactly as a host's first window would make it, under a locale
// whose numbers Qt would otherwise adopt. (A test is a host: it may link the
// module's objects and the driver's layers together.)
#include <gtest/gtest.h>

#include <cstdlib>

#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/ui/module/application.h"

// Fontconfig and D-Bus (which Qt uses on a real display) keep their caches
// until exit on purpose; the leak checker of the
// sanitizer build is told so (a normal build never calls this).
extern "C" __attribute__((visibility("default"), used)) const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  if (!kv::ui::qt::EnsureApplication()) return 1;
  kv::ui::qt::UseRenderLook();
  // The driver-side models pump events through the loader, as in a host.
  if (kv::ui::LoadModuleFrom(KV_UI_MODULE_PATH) == nullptr) return 1;
  return RUN_ALL_TESTS();
}

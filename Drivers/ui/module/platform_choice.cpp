#include "Drivers/ui/module/platform_choice.h"

namespace kv::ui::qt {

PlatformChoice ChoosePlatform(const PlatformEnvironment &env) {
  // The host (or the user) chose: the driver has probed that choice.
  if (!env.qpaPlatform.empty()) return {true, ""};
  if (!env.display.empty()) return {true, ""};
  if (!env.waylandDisplay.empty()) {
    if (env.waylandPluginInstalled) return {true, "wayland"};
    return {false, ""};
  }
  return {false, ""};
}

}  // namespace kv::ui::qt

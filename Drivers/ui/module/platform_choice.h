#pragma once
// Which Qt platform the module's QApplication asks for. Qt picks xcb when
// nothing is said, and ends the process when its platform cannot start, so a
// session with only a Wayland compositor must name "wayland", and only when
// Qt's Wayland plugin is installed.
#include <string>

namespace kv::ui::qt {

struct PlatformEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM
  std::string display;         // DISPLAY
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  bool waylandPluginInstalled = false;
};

struct PlatformChoice {
  bool usable = false;   // false: make no QApplication at all
  std::string platform;  // for "-platform"; empty: Qt's own choice
};

PlatformChoice ChoosePlatform(const PlatformEnvironment &env);

}  // namespace kv::ui::qt

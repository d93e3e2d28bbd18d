#pragma once
// The help pop-up ("help"): a small tool window with one topic's text, shown
// beside the button that asked for it. The window copies what it shows when
// it is made, so the model may go as soon as show() returns.
#include <algorithm>
#include <functional>
#include <string>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

// The pale yellow of the window (the colour value 13303807).
inline constexpr int kHelpBackgroundRed = 255, kHelpBackgroundGreen = 255,
                     kHelpBackgroundBlue = 202;

struct HelpAnchor {
  bool given = false;
  int right = 0, top = 0;  // the button's right edge and top, screen coordinates
};

class HelpModel final : public WindowModel {
 public:
  std::string caption;  // Title + "  [" + topic + "]"
  std::string shortcut = "Shortcut:  Ctrl + S";
  std::string body;  // plain text, "\n" between lines
  bool pdfEnabled = false;
  // Runs driver-side when "More Information" is clicked.
  std::function<void()> openPdf;
  HelpAnchor anchor;
};

struct HelpRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// Where the window goes: right edge on the button's right edge, top on its
// top, then moved (not shrunk) to stay on the screen's available area; a
// window larger than the screen keeps its top-left corner on it.
inline HelpRect PlaceHelpWindow(const HelpAnchor &anchor, int width, int height,
                                const HelpRect &screen) {
  HelpRect r{anchor.right - width, anchor.top, width, height};
  if (!anchor.given) {
    r.x = screen.x + (screen.width - width) / 2;
    r.y = screen.y + (screen.height - height) / 2;
  }
  r.x = std::max(screen.x, std::min(r.x, screen.x + screen.width - width));
  r.y = std::max(screen.y, std::min(r.y, screen.y + screen.height - height));
  return r;
}

}  // namespace kv::ui

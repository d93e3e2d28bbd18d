#pragma once
// The "Black Generation Options" editor ("blackgen") as the interface module
// sees it.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

struct BlackGenView {
  std::string title;                      // "Black Generation Options"
  Picture graph;                          // 255 x 256
  std::vector<std::string> presets;       // "Current Settings", then the fixed presets
  int preset = -1;                        // -1: none chosen
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // spin edits 0..1, step 0.05
  double maxInkPercent = 400.0;           // 100..400, one decimal
  std::string maxInkText;                 // "400.0"
  std::string status;                     // the status bar
};

enum class BlackGenValue : int { X1, Y1, X2, Y2, MaxInkPercent };

class BlackGenModel : public WindowModel {
 public:
  virtual BlackGenView View() = 0;
  virtual void SetValue(BlackGenValue which, double value) = 0;
  virtual void ChoosePreset(int index) = 0;
  virtual void Reset() = 0;
  // The mouse over graph pixel (x, y), or outside it (x < 0).
  virtual void Hover(int x, int y) = 0;
  virtual void Accept() = 0;
  virtual void Cancel() = 0;
};

}  // namespace kv::ui

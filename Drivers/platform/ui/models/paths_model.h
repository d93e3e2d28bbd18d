#pragma once
// The "System Path Editor" ("paths"): the ten folder values, grouped, with
// their stored values, their defaults and the OK that stores them.
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

struct PathField {
  std::string label;  // "Profiles:"
  std::string group;  // "Work files", "System Files" or "Output"
};

class PathEditorModel : public WindowModel {
 public:
  // In the order the window shows them; the value lists below use it too.
  virtual std::vector<PathField> Fields() const = 0;
  // Each folder as it is used now (stored, else its default). The window
  // asks once, when it opens.
  virtual std::vector<std::string> Current() = 0;
  virtual std::vector<std::string> Defaults() = 0;
  // OK: asks whether to store and stores on Yes (telling which folders could
  // not be created). The window closes with OK afterwards either way.
  virtual void Accept(const std::vector<std::string> &values) = 0;
};

}  // namespace kv::ui

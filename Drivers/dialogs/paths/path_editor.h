#pragma once
// The driver's half of the "System Path Editor".
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/platform/store/store.h"
#include "Drivers/platform/ui/models/paths_model.h"

namespace kv::dialogs {

inline constexpr std::string_view kPathsWindowName = "paths";
inline constexpr std::string_view kUpdatePathsQuestion = "Update System Paths?";

class PathEditor final : public ui::PathEditorModel {
 public:
  explicit PathEditor(platform::Store &store) : store_(store) {}
  std::vector<ui::PathField> Fields() const override;
  std::vector<std::string> Current() override;
  std::vector<std::string> Defaults() override;
  void Accept(const std::vector<std::string> &values) override;

  // Whether the last Accept stored the values.
  bool Stored() const { return stored_; }

 private:
  platform::Store &store_;
  bool stored_ = false;
};

// Shows the editor modally when a window can appear; true when closed with
// OK. Headless: false, nothing changes.
bool EditSystemPaths(platform::Store &store);

}  // namespace kv::dialogs

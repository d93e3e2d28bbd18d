/*
 * Connects the path dialog with the folder values in the store. The rows of kFieldInfo fix the
 * order: Fields(), Current() and Defaults() return one entry per row, and Accept() expects its
 * values in that same order.
 */
#include "Drivers/dialogs/paths/path_editor.h"

#include <cstdlib>

#include "Drivers/dialogs/paths/folder_text.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

struct FieldInfo {
  std::string_view valueName, label, group;
};

// In kFolderValueNames' order.
constexpr FieldInfo kFieldInfo[] = {
    {"DocumentDir", "Documents:", "Work files"}, {"ImageDir", "Images:", "Work files"},
    {"EMFDir", "Layer Files", "Work files"},     {"ProfileDir", "Profiles:", "System Files"},
    {"DataDir", "Data Files:", "System Files"},  {"CacheDir", "Cached:", "System Files"},
    {"TempDir", "Temp Files:", "System Files"},  {"RipDir", "Ripped Files:", "Output"},
    {"CutDir", "Cutfiles:", "Output"},           {"SpoolDir", "Spool Files:", "Output"},
};
// Compares the number of rows but not their order, which has to be kept by hand.
static_assert(std::size(kFieldInfo) == platform::kFolderValueNames.size());

}  // namespace

std::vector<ui::PathField> PathEditor::Fields() const {
  std::vector<ui::PathField> fields;
  for (const FieldInfo &f : kFieldInfo)
    fields.push_back({std::string(f.label), std::string(f.group)});
  return fields;
}

std::vector<std::string> PathEditor::Current() {
  std::vector<std::string> values;
  for (const FieldInfo &f : kFieldInfo) values.push_back(platform::ReadFolder(f.valueName, store_));
  return values;
}

std::vector<std::string> PathEditor::Defaults() {
  std::vector<std::string> values;
  for (const FieldInfo &f : kFieldInfo) values.push_back(platform::DefaultFolder(f.valueName));
  return values;
}

void PathEditor::Accept(const std::vector<std::string> &values) {
  // Cleared first, so a wrong number of values or a refused question leaves Stored() false and the
  // store untouched.
  stored_ = false;
  if (values.size() != std::size(kFieldInfo)) return;
  if (Ui().Question(kUpdatePathsQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  const char *home = std::getenv("HOME");
  std::string failed;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string text = AbsoluteFolderText(values[i], HostFolder(), home ? home : "/");
    const std::string stored = platform::WriteFolder(kFieldInfo[i].valueName, text, store_);
    // An empty text clears the value, so an empty result is a failure only when a folder was asked
    // for.
    if (!text.empty() && stored.empty())
      failed += "\r" + std::string(kFieldInfo[i].label) + " " + text;
  }
  // Set even when some folders failed: the others have been written by then, and the message names
  // those that were not.
  stored_ = true;
  if (!failed.empty())
    Ui().Message("These folders could not be created; their defaults stay in use:" + failed,
                 Severity::Warning);
}

bool EditSystemPaths(platform::Store &store) {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr) return false;
  PathEditor editor(store);
  return module->exec(kPathsWindowName.data(), &editor) == ui::DialogResult::Accepted;
}

}  // namespace kv::dialogs

// An interface module built for an older driver: it answers the entry query
// with a table of the previous version.
#include "Drivers/platform/ui/ui_module_abi.h"

extern "C" __attribute__((visibility("default"))) const kv::ui::UiModuleEntry *kv_ui_module_entry(
    int) {
  static const kv::ui::UiModuleEntry entry = [] {
    kv::ui::UiModuleEntry e;
    e.abi = kv::ui::kUiModuleAbi - 1;
    return e;
  }();
  return &entry;
}

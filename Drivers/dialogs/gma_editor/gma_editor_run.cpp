// The editor's window is not part of this build yet: every opening is a
// cancelled one.
#include "Drivers/dialogs/gma_editor/gma_editor.h"

namespace kv::dialogs {

bool RunGmaEditor(const std::string &) {
  return false;
}

}  // namespace kv::dialogs

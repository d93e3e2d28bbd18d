// Opening the editor from the soft-proof window's "Advanced".
#include "Drivers/dialogs/gma_editor/gma_editor.h"
#include "Drivers/dialogs/gma_editor/gma_editor_dialog.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/ui/ui_module.h"

namespace kv::dialogs {

// False means either that the module offers no exec or that the dialog ended without being
// accepted. The editor lives only for this call, while its memory belongs to the driver state and
// outlasts it.
bool RunGmaEditor(const std::string &profilePath) {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr || module->exec == nullptr) return false;
  gma_editor::GmaEditor editor(gma_editor::DesktopGmaEditorContext(profilePath),
                               Driver().GmaEditor);
  return module->exec("gma-editor", &editor) == ui::DialogResult::Accepted;
}

}  // namespace kv::dialogs

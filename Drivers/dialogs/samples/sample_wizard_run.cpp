// Opening the wizard and the chart dialog: modal, and cancelled wherever no
// window can appear.
#include "Drivers/dialogs/samples/colour_charts_dialog.h"
#include "Drivers/dialogs/samples/sample_wizard.h"
#include "Drivers/dialogs/samples/sample_wizard_model.h"
#include "Drivers/platform/ui/ui_module.h"

namespace kv::dialogs {

bool RunSampleWizard(const SampleWizardInput &input) {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr) return false;
  SampleWizard wizard(DefaultSampleWizardSetup(input));
  return module->exec(kSampleWizardWindowName, &wizard) == ui::DialogResult::Accepted;
}

void RunColourChartDialog() {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr) return;
  ColourChartsDialog dialog;
  module->exec(kColourChartsWindowName, &dialog);
}

}  // namespace kv::dialogs

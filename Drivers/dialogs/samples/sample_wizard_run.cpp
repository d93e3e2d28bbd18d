// The wizard's and the chart dialog's windows are not part of this build
// yet: every opening is a cancelled one.
#include "Drivers/dialogs/samples/sample_wizard.h"

namespace kv::dialogs {

bool RunSampleWizard(const SampleWizardInput &) {
  return false;
}

void RunColourChartDialog() {}

}  // namespace kv::dialogs

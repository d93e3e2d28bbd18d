#pragma once
// The printed aids of the soft-proof window: the "Print GMA Samples" wizard
// (one tile a mapping window, rendered from the colour engine's preview)
// and the "Custom Color Charts" dialog it reaches. Both print through the
// driver's print request handler when one is registered.
#include <string>
#include <vector>

#include "vantor_tx40.h"

namespace kv::dialogs {

struct SampleWizardInput {
  // The window list's file the samples belong to ("GMW0001.GMW"), shown in
  // the caption as " (" + name + ")" and in the sheet's title.
  std::string gmwName;
  std::vector<TGmaRecord> windows;  // list order
};

// Modal; true when it ended with OK (the caller then saves its window list
// under gmwName). Headless: false, nothing printed.
bool RunSampleWizard(const SampleWizardInput &input);

// Modal; headless it does nothing.
void RunColourChartDialog();

}  // namespace kv::dialogs

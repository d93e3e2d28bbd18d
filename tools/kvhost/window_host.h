#pragma once
// kvhost as a host of the driver's windows. The interface module is the one
// beside the driver kvhost was told to use; kvhost loads it with its own copy
// of the driver's loader (the module keeps one QApplication for both), and
// hands it models built from kvhost's own copy of the driver-side dialog
// code, so the driver keeps exactly its 32 exports.
#include <string>

#include "Drivers/platform/ui/ui_module_abi.h"

namespace kvhost {

// The module beside `driverPath`, with kv::Ui() going through it; null with
// a message on standard error when no window can appear.
const kv::ui::UiModuleEntry *LoadWindows(const std::string &driverPath);

// Asks for offscreen rendering (QT_QPA_PLATFORM=offscreen) and a private
// runtime folder when none is set.
void UseOffscreenRendering();

}  // namespace kvhost

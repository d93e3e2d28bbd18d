#pragma once
// Opening the settings dialog and the black generation editor for a host
// (Choose_Plugin_Data 1, 22 and 12) through the interface module. Without a
// display every one of them is "cancelled" and changes nothing.
#include "Drivers/dialogs/settings/settings_dialog.h"
#include "Drivers/platform/ui/models/settings_model.h"

namespace kv::dialogs {

// The context the driver's own dialog runs in: the store, the folder values,
// the CUPS queue list and the windows of the interface module.
SettingsDialogContext DriverSettingsContext(platform::Store &store);

// The settings dialog, modal, opened on a page; true when closed with OK
// (which saved the settings). Refused, with a message, while a job is
// prepared: the dither preview shares the halftone state with its engine.
bool RunSettingsDialog(ui::SettingsPage page);

// The black generation editor on the settings' record, with the profile
// loaded without its table; true on Accept, which copies the edit back.
bool RunBlackGenEditor();

inline constexpr const char *kJobRunningMessage =
    "The printer settings cannot be changed while a job is being printed.\rFinish or cancel the "
    "job first.";

}  // namespace kv::dialogs

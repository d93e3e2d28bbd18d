#pragma once
// The driver's way to its interface module (Vantor_TX40_ui.so beside the
// driver). The module is loaded on first use, and only when a window can
// really appear: a Qt platform plugin that cannot reach its display ends the
// process, so the display is probed first. Everything here is headless-safe:
// without the module every call is a no-op and Module() is null.
#include <string>

#include "Drivers/platform/ui/ui_module_abi.h"

namespace kv::ui {

enum class ModuleState {
  NotTried,   // nothing asked for the module yet
  Loaded,     // the module answers
  Disabled,   // KV_NO_WINDOWS is set
  NoDisplay,  // no display can be reached and no offscreen rendering is asked for
  Absent,     // the file is not there or does not load
  Stale,      // the file is there but speaks another version of the contract
};

struct ModuleStatus {
  ModuleState state = ModuleState::NotTried;
  std::string path;    // the file tried
  std::string detail;  // why it is not loaded
};

// The module's entry table, or null (headless, disabled, absent or stale).
// Loads it from the driver's own folder on the first call.
const UiModuleEntry *Module();
const ModuleStatus &ModuleInfo();

// Loads the module from `path` instead (tools that host windows themselves,
// tests). Replaces an earlier choice; the previous file stays mapped.
const UiModuleEntry *LoadModuleFrom(const std::string &path);

// Where Module() looks: the folder of the file this code was linked into.
std::string DefaultModulePath();

// Whether a window could appear now: QT_QPA_PLATFORM=offscreen (or
// "minimal"), an X server that accepts a connection on $DISPLAY, or a
// Wayland socket that accepts one. Never loads Qt.
bool DisplayUsable(std::string *why = nullptr);

// Lets windows process their events; no-ops without the module.
void ProcessEvents();
// Waits up to ms milliseconds for events, sleeping rather than spinning;
// returns at once without the module.
void WaitEvents(int ms);

// Installs the interface services that go through the module (message,
// question, input, file choice) in kv::Ui(). They load the module on their
// first use and keep the headless behaviour when it is not there.
void InstallModuleUiServices();

}  // namespace kv::ui

/*
 * Opens the soft-proof window on the driver's settings and takes its result back. It prepares the
 * colour engine with page size, profile, black generation and, if needed, a preview picture, then
 * runs the window modally through the UI module. The settings change only on acceptance, and the
 * engine is given the settings' record again at the end.
 */
#include <filesystem>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/blackgen/blackgen_editor.h"
#include "Drivers/dialogs/gma_editor/gma_editor.h"
#include "Drivers/dialogs/monitor/monitor_tool.h"
#include "Drivers/dialogs/settings/settings_open.h"
#include "Drivers/dialogs/softproof/print_request.h"
#include "Drivers/dialogs/softproof/softproof_window.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {

SoftProofServices DriverSoftProofServices() {
  SoftProofServices s;
  s.runGmaEditor = RunGmaEditor;
  s.runSampleWizard = RunSampleWizard;
  s.runMonitorTool = ShowMonitorTool;
  s.editBlackGen = [](TBlackGenSettings &record) {
    const ui::UiModuleEntry *module = ui::Module();
    if (module == nullptr || module->exec == nullptr) return false;
    BlackGenEditor editor(record, BlackGenTablesInUse());
    // Both the dialog's result and the editor's own flag must say yes before the edit counts as
    // accepted.
    return module->exec("blackgen", &editor) == ui::DialogResult::Accepted && editor.Accepted();
  };
  s.sampleFolder = [] { return std::filesystem::path(HostFolder()); };
  s.module = [] { return ui::Module(); };
  return s;
}

bool RunSoftProofWindow() {
  return RunSoftProofWindow(ui::Module());
}

bool RunSoftProofWindow(const ui::UiModuleEntry *module) {
  DriverState &d = Driver();
  // The window replaces the profile and record in the shared engine, so it does not open while a
  // job is prepared.
  if (d.Job.Prepared) {
    Ui().Message(kJobRunningMessage, Severity::Warning);
    return false;
  }
  if (module == nullptr || module->exec == nullptr) return false;
  // Lives until the function returns, so print requests reach this handler throughout the window's
  // life and the previous one comes back on every way out.
  const PrintRequestRegistration registration(MakePrintRequestHandler(DriverPrintRequestActions()));
  gamut::ColourEngineState &engine = gamut::ColourEngine();
  engine.preview.PageWidthMicrons = PageMicrons(d.Settings.PageWidth);
  engine.preview.PageHeightMicrons = PageMicrons(d.Settings.PageHeight);
  gamut::LoadProfile(GetShortString(d.Settings.ProfileName), false, 0.0);
  // Set after the profile load, so the window starts with the settings' black generation whatever
  // the load left there.
  engine.blackGen.CurrentBlackGen = d.Settings.BlackGen;
  // Without the host's picture the window shows the 64 colours of a test
  // picture, for this window only.
  const bool ownPicture = !gamut::PreviewExists();
  if (ownPicture)
    gamut::SetPreviewFromBitmap(gamut::DefaultPreviewPicture(), gamut::kPreviewMaxSide,
                                gamut::kPreviewMaxSide);
  bool accepted = false;
  {
    // The inner block ends the window before the preview is freed and the engine's record is
    // replaced below.
    SoftProofWindow window(d.Settings.Gma, DriverSoftProofServices());
    accepted =
        module->exec("softproof", &window) == ui::DialogResult::Accepted && window.Accepted();
    if (accepted) {
      d.Settings.Gma = window.Result();
      // Black generation is edited in the engine rather than in the window, so it is fetched from
      // there and not from Result().
      d.Settings.BlackGen = engine.blackGen.CurrentBlackGen;
    }
  }
  if (ownPicture) gamut::FreePreview();
  // The engine goes on with the settings' record, edited or not.
  gamut::SetCurrentGma(d.Settings.Gma);
  return accepted;
}

}  // namespace kv::dialogs

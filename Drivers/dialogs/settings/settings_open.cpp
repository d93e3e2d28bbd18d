/*
 * Gathers everything the settings dialog needs from its surroundings into one context of callbacks
 * and folders, and runs that dialog and the black generation editor modally through the interface
 * module. Both entry points first refuse while a job is prepared, then give up quietly when there
 * is no module or it cannot execute windows. The callbacks work on the one shared driver state and
 * the colour engine rather than on copies, so the order of loading a profile, setting the engine's
 * records and opening a window matters.
 */
#include "Drivers/dialogs/settings/settings_open.h"

#include <unistd.h>

#include <cstring>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/blackgen/blackgen_editor.h"
#include "Drivers/dialogs/gma_editor/gma_editor.h"
#include "Drivers/dialogs/help/help_popup.h"
#include "Drivers/dialogs/help/pdf_command.h"
#include "Drivers/dialogs/paths/path_editor.h"
#include "Drivers/dialogs/sheets/sheet_menu.h"
#include "Drivers/job/spool_print.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/host_folder.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {
namespace {

// Plugin_SpoolPrintJob takes the host's counted string: a constant one (a
// reference count of -1) is never counted.
bool SendSpoolFile(const std::string &path) {
  // The block is a reference count in bytes 0 to 3, the length in bytes 4 to 7, then the text. The
  // extra byte stays zero from the vector's fill and ends the text, so a path of 10 characters
  // takes 19 bytes. The callee gets the address of the text, 8 bytes in, and the block lives only
  // until this function returns.
  std::vector<char> block(8 + path.size() + 1, 0);
  const std::int32_t constant = -1;
  const auto length = static_cast<std::int32_t>(path.size());
  std::memcpy(block.data(), &constant, 4);
  std::memcpy(block.data() + 4, &length, 4);
  std::memcpy(block.data() + 8, path.data(), path.size());
  return SpoolPrintJob(block.data() + 8);
}

// Edits the given record in place. With no interface module the answer is the same as a cancelled
// edit. Both the window's result and the editor's own flag must say accepted.
bool EditBlackGen(TBlackGenSettings &record) {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr || module->exec == nullptr) return false;
  BlackGenEditor editor(record, BlackGenTablesInUse());
  return module->exec("blackgen", &editor) == ui::DialogResult::Accepted && editor.Accepted();
}

// "Edit GMA Window": the mapping editor on the settings' profile and record.
// The editor keeps what it writes in the profile; the dialog goes on with the
// settings' own record.
void EditGmaWindow() {
  // This refers to the live settings, so the second SetCurrentGma reads the record as it stands
  // after the editor has closed. The profile has to be loaded first, because the editor is given
  // the path the engine then holds.
  const TDriverSettings &s = Driver().Settings;
  gamut::LoadProfile(GetShortString(s.ProfileName), false, 0.0);
  gamut::SetCurrentGma(s.Gma);
  RunGmaEditor(gamut::ColourEngine().profile.ProfilePath);
  gamut::SetCurrentGma(s.Gma);
}

// The calibration prints, as the sheets' own menu entries ask and print.
void PrintSheet(ui::SettingsButton which) {
  namespace sh = sheets;
  using B = ui::SettingsButton;
  // The patch and combination numbers are the ones RunSheetCommand uses for the same sheets: 10
  // for the 5x5x5 grid, 20 for 6x6x6, 0 for the plain one, and 4, 6 or 8 for the ink combinations.
  switch (which) {
    case B::PrintProfile:
      sh::MenuPrintProfile("");
      return;
    case B::PrintSwatches:
      sh::MenuPrintSwatches(GetShortString(Driver().Settings.ProfileName));
      return;
    case B::Patches5:
      sh::MenuColourPatches(10, "", "");
      return;
    case B::Patches6:
      sh::MenuColourPatches(20, "", "");
      return;
    case B::ColourPatches:
      sh::MenuColourPatches(0, "", "");
      return;
    case B::CombinationsCmyk:
      sh::MenuCombinations(4);
      return;
    case B::CombinationsCmykOrGr:
      sh::MenuCombinations(6);
      return;
    case B::Combinations8:
      sh::MenuCombinations(8);
      return;
    case B::LinearCurveTest:
      sh::MenuLinearCurveTest();
      return;
    case B::SingleRamp:
      sh::MenuSingleRamp();
      return;
    case B::CalcInkMixture:
      sh::MenuCalcInkMixture();
      return;
    case B::PrintSavedPatches:
      sh::MenuPrintSavedPatches();
      return;
    case B::CustomProfilePart1:
      sh::MenuCustomProfilePart1();
      return;
    case B::CustomProfilePart2:
      sh::MenuCustomProfilePart2();
      return;
    default:
      return;
  }
}

// The help file the pop-ups read: the data folder's "Vantor_TX40.ini", else
// the one beside the host program; left to the pop-ups' own default when
// neither is there.
void ChooseHelpFile(platform::Store &store) {
  // The first readable candidate wins. File names are joined to the folders without a separator,
  // so both folder strings have to end in one.
  for (const std::string &candidate : {platform::ReadFolder("DataDir", store) + "Vantor_TX40.ini",
                                       HostFolder() + "Vantor_TX40.ini"}) {
    if (::access(candidate.c_str(), R_OK) == 0) {
      Driver().HelpFilePath = candidate;
      return;
    }
  }
}

}  // namespace

// The context keeps a pointer to the store, and the path editor's callback captures it by
// reference, so the store must outlive the context and any dialog holding it.
SettingsDialogContext DriverSettingsContext(platform::Store &store) {
  SettingsDialogContext c;
  c.store = &store;
  c.profileFolder = platform::ReadFolder("ProfileDir", store);
  c.dataFolder = platform::ReadFolder("DataDir", store);
  c.ripFolder = platform::ReadFolder("RipDir", store);
  // Taken from the default, not from the store, which is also where FlushCache looks for the table
  // cache.
  c.tempFolder = platform::DefaultFolder("TempDir");
  c.listQueues = [] { return platform::ListPrintQueues(); };
  c.chooseFile = [](const std::string &caption, const std::string &start, const std::string &filter,
                    bool save) -> std::optional<std::string> {
    const ui::UiModuleEntry *module = ui::Module();
    // A missing module or chooser is reported just as a cancelled choice is, so callers need only
    // one test.
    if (module == nullptr || module->chooseFile == nullptr) return std::nullopt;
    std::string out;
    if (!module->chooseFile(caption.c_str(), start.c_str(), filter.c_str(), save, &out))
      return std::nullopt;
    return out;
  };
  c.editBlackGen = EditBlackGen;
  c.editGma = EditGmaWindow;
  c.editPaths = [&store] { EditSystemPaths(store); };
  c.printTestPage = [] { sheets::MenuTestPage(); };
  c.sendFile = SendSpoolFile;
  c.printSheet = PrintSheet;
  c.showHelp = [](const std::string &topic, int right, int top) {
    ShowHelp(topic, ui::HelpAnchor{true, right, top});
  };
  c.openManual = [] {
    const std::string host = HostFolder();
    const std::string reader = host + std::string(kPdfReaderName);
    // The reader beside the host is named only when it can be executed; otherwise PdfCommand
    // receives an empty reader name.
    const bool own = ::access(reader.c_str(), X_OK) == 0;
    std::string error;
    if (!platform::LaunchDetached(PdfCommand("Kelvastor.pdf 16", own ? reader : "", host), &error))
      Ui().Message("Cannot show the manual: " + error, Severity::Error);
  };
  c.launch = [](const std::vector<std::string> &argv, std::string *why) {
    return platform::LaunchDetached(argv, why);
  };
  c.findProgram = [](const std::string &name) { return platform::FindProgram(name); };
  return c;
}

bool RunSettingsDialog(ui::SettingsPage page) {
  DriverState &d = Driver();
  if (d.Job.Prepared) {
    Ui().Message(kJobRunningMessage, Severity::Warning);
    return false;
  }
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr || module->exec == nullptr) return false;
  // Declared before the dialog so that it is destroyed after it; the dialog's context points into
  // this store.
  platform::Store store = platform::Store::Default();
  ChooseHelpFile(store);
  SettingsDialog dialog(d, DriverSettingsContext(store), page);
  return module->exec("settings", &dialog) == ui::DialogResult::Accepted;
}

bool RunBlackGenEditor() {
  DriverState &d = Driver();
  if (d.Job.Prepared) {
    Ui().Message(kJobRunningMessage, Severity::Warning);
    return false;
  }
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr || module->exec == nullptr) return false;
  gamut::LoadProfile(GetShortString(d.Settings.ProfileName), false, 0.0);
  // A reference into the engine, not a copy: the editor changes the engine's record directly. The
  // settings' record is copied in after the profile is loaded and copied back only on Accept, so a
  // cancelled edit leaves the settings untouched. The reference is last used before FreeProfile,
  // which runs on both outcomes.
  TBlackGenSettings &current = gamut::ColourEngine().blackGen.CurrentBlackGen;
  current = d.Settings.BlackGen;
  const bool accepted = EditBlackGen(current);
  if (accepted) d.Settings.BlackGen = current;
  gamut::FreeProfile();
  return accepted;
}

}  // namespace kv::dialogs

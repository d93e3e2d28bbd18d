/*
 * Puts the settings dialog's sheet questions to the user, gathers the answers in a SheetOptions
 * and hands it to the print functions. Report then turns the SheetResult into the bool the dialog
 * gets, with an error box where one is due. Questions come before the print call, so backing out
 * prints nothing; the exceptions are the combination charts, whose boxes are optional, and the
 * swatch sheet, which is confirmed page by page. The custom profile commands let the request
 * functions do the printing.
 */
#include "Drivers/dialogs/sheets/sheet_menu.h"

#include <cmath>
#include <filesystem>
#include <variant>

#include "Drivers/dialogs/profile_service/profile_commands.h"
#include "Drivers/dialogs/profile_service/profile_request.h"
#include "Drivers/dialogs/profile_service/upload_mail.h"
#include "Drivers/dialogs/profile_wizard/profile_wizard.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/store/vendor_settings.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs::sheets {

namespace {

namespace ps = kv::dialogs::profile_service;
namespace fs = std::filesystem;

bool Yes(const std::string &question) {
  return Ui().Question(question, Buttons::YesNo, Answer::No) == Answer::Yes;
}

// The skipped text is matched exactly, so a failure worded any other way gets an error box here.
bool Report(const SheetResult &r) {
  // A sheet that failed has had its question (Abort/Retry) already; other
  // reasons are the user's to read.
  if (!r.ok && !r.message.empty() && r.message != "The sheet did not print.")
    Ui().Message(r.message, Severity::Error);
  return r.ok;
}

}  // namespace

bool MenuTestPage() {
  return Yes(kAskTestPage) && Report(PrintTestPage({}));
}

bool MenuLinearCurveTest() {
  return Yes(kAskLinearCurve) && Report(PrintLinearCurveTest({}));
}

bool MenuSingleRamp() {
  return Yes(kAskSingleRamp) && Report(PrintSingleRamp({}));
}

bool MenuColourPatches(int gridKind, const std::string &chosenProfile,
                       const std::string &saveName) {
  SheetOptions o;
  o.profile = chosenProfile;
  o.saveName = saveName;
  // With a profile chosen, o.gamma stays unset and this question is skipped. Without one,
  // cancelling the box ends the command, while 0 is a valid entry.
  if (chosenProfile.empty()) {
    auto typed = Ui().InputBox(kAskGammaCaption, kAskGammaPrompt, "0.45");
    if (!typed) return false;
    auto g = ini::ParseFloat(*typed);
    // NaN and infinity need their own test: NaN < 0 is false and infinity is above 0, so the sign
    // check alone would let both through.
    if (!g || !std::isfinite(*g) || *g < 0) {
      Ui().Message("The gamma must be a number above 0 (0 uses the profile's curves).",
                   Severity::Error);
      return false;
    }
    o.gamma = *g;
  }
  if (!Yes(kAskReady)) return false;
  auto combo = Ui().InputBox(kAskInkComboCaption, kAskInkComboPrompt, "A");
  if (!combo) return false;
  o.inkCombo = *combo;
  return Report(PrintColourPatches(gridKind, o));
}

bool MenuCombinations(int inks) {
  SheetOptions o;
  // Cancelling, text that is not an integer, and 0 or less all leave testColour at 0, the normal
  // chart; 5 shows patch 5 in every place.
  if (auto t = Ui().InputBox(kAskTestColourCaption, kAskTestColourPrompt, "0")) {
    auto n = ini::ParseInteger(*t);
    o.testColour = n && *n > 0 ? *n : 0;
  }
  if (inks == 8) {
    // The listing goes where the user says, never to a fixed path.
    auto file = Ui().ChooseFile("Save the ink listing", "", "Text (*.txt);;All (*)", true);
    if (file) o.listing = *file;
  }
  return Report(PrintCombinations(inks, o));
}

void MenuCalcInkMixture() {
  auto answer = Ui().InputBox(kAskInkMixtureCaption, kAskInkMixturePrompt, "");
  if (!answer) return;
  const InkMixtureText result = CalcInkMixtureText(*answer);
  if (result.text.empty()) return;
  // Only ink amounts go to the clipboard, so an error text does not overwrite what the user had
  // there.
  if (result.amounts) Ui().SetClipboardText(result.text);
  Ui().Message(result.text, result.amounts ? Severity::Information : Severity::Error);
}

bool MenuPrintSavedPatches() {
  auto file =
      Ui().ChooseFile("Load Ink Image to Print", "", "Saved Patch File (*.INK);;All (*)", false);
  if (!file || !Yes(kAskReady)) return false;
  SheetOptions o;
  o.inkFile = *file;
  return Report(PrintSavedPatches(o));
}

void MenuFlushCache() {
  Ui().Message(FlushCache().message, Severity::Information);
}

bool MenuPrintSwatches(const std::string &profile) {
  if (profile.empty()) return false;
  SheetOptions o;
  o.profile = profile;
  // Asks before each page in place of one question up front; a null confirmPage would print every
  // page unasked.
  o.confirmPage = [](const std::string &q) { return Yes(q); };
  return Report(PrintSwatches(o));
}

bool MenuPrintProfile(const std::string &profileFileName) {
  ps::ProfileSheetInfo info = ps::PresetProfileSheetInfo(Driver().Settings.InkSet);
  if (!RunProfileWizard(info)) return false;
  if (!Yes(kAskReady)) return false;
  SheetOptions o;
  o.profile = profileFileName;
  return Report(ps::PrintProfileRequestSheet(info, o));
}

bool MenuCustomProfilePart1() {
  ps::ProfileSheetInfo info = ps::PresetProfileSheetInfo(Driver().Settings.InkSet);
  if (!RunProfileWizard(info) || !Yes(kAskReady)) return false;
  const ps::RequestResult r = ps::CustomProfilePart1(info, {});
  return Report(r.sheet);
}

bool MenuCustomProfilePart2() {
  const fs::path folder = ps::RequestFolder();
  auto profile = Ui().ChooseFile("Open the Part 1 profile", folder.string(),
                                 "Profiles (*.icc);;All (*)", false);
  if (!profile) return false;
  auto checked = ps::CheckPart1Profile(*profile, folder);
  if (auto *why = std::get_if<std::string>(&checked)) {
    Ui().Message(*why, Severity::Error);
    return false;
  }
  // The string case has returned above, so std::get finds the Part1Profile here; with a string
  // still inside it would throw.
  const std::string suggested =
      ps::SubmissionFileName(std::get<ps::Part1Profile>(checked).dataFile.filename().string());
  auto submission =
      Ui().ChooseFile("Save Profile Information", suggested, "Binary Data (*.bin);;All (*)", true);
  if (!submission || !Yes(kAskReady)) return false;
  const ps::RequestResult r = ps::CustomProfilePart2(*profile, *submission, {}, folder);
  // The steps below need the submission's path, so an empty one ends the command even after the
  // sheet printed.
  if (!Report(r.sheet) || r.submission.empty()) return false;
  const platform::VendorSettings vendor = platform::LoadVendorSettings();
  if (Yes("Do you Want to Email this file to " + vendor.name + " Now?")) {
    const auto mail = ps::ComposeUploadMail(vendor.sender, ps::MailBody(r.header), r.submission);
    if (!mail.handedToMailProgram && mail.savedMessage.empty())
      Ui().Message("The message could not be made: " + mail.error, Severity::Error);
  } else {
    Ui().Message("You will need to send the file:\r\r" + r.submission.string() + "\r\rto " +
                     vendor.name + " (" + vendor.serviceAddress + ").",
                 Severity::Information);
  }
  // The sheet has printed by now, so the outcome of the mail does not change the result.
  return true;
}

}  // namespace kv::dialogs::sheets

/*
 * Runs the printer settings dialog apart from its widgets: events arrive through Press, SetText,
 * SetFlag, Choose and SetAngle, and View hands back a snapshot to draw. State lives in two places,
 * the settings record S() and the boxes held in members such as form_. Fill copies the record into
 * the boxes and ControlsToSettings copies them back, so an action that must keep typed input calls
 * the second before the first. The black generation record is held twice, in S() and in the colour
 * engine, and both copies have to be kept in step. Accept checks the result and saves it.
 */
#include "Drivers/dialogs/settings/settings_dialog.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/blackgen/blackgen_graph.h"
#include "Drivers/dialogs/blackgen/blackgen_texts.h"
#include "Drivers/dialogs/blackgen/profile_curves.h"
#include "Drivers/dialogs/common/picture_canvas.h"
#include "Drivers/dialogs/settings/advanced_menu.h"
#include "Drivers/dialogs/settings/dither_page.h"
#include "Drivers/dialogs/settings/presets.h"
#include "Drivers/dialogs/settings/standard_sizes.h"
#include "Drivers/platform/cache/table_cache.h"
#include "Drivers/platform/store/settings_store.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/print_core/settings/ink_sets.h"
#include "Drivers/print_core/settings/settings_ranges.h"

namespace kv::dialogs {
namespace {

constexpr int kSampleWidth = 192;
constexpr int kSampleHeight = 144;
constexpr int kGcrWidth = 200;
constexpr int kGcrHeight = 150;
constexpr int kPaperSide = 48;

// The GCR page's buttons and the editor presets they copy.
constexpr std::array<std::string_view, 4> kGcrPresetNames = {
    "No BG ( K only)", "Standard Mode", "Light BG (small CMY)", "Total BG (all CMY, no K)"};

// Gives null for an unknown name, yet GcrPresetChecked and ApplyGcrPreset dereference the result
// at once. Each entry of kGcrPresetNames must therefore match a name in gamut::kBlackGenPresets to
// the letter.
const gamut::BlackGenPreset *PresetNamed(std::string_view name) {
  for (const auto &p : gamut::kBlackGenPresets)
    if (p.name == name) return &p;
  return nullptr;
}

// A reference into the engine's shared state, so assigning through it changes what the engine
// uses. It does not touch S().BlackGen; code that edits one copy has to carry the change to the
// other.
TBlackGenSettings &CurrentBlackGen() {
  return gamut::ColourEngine().blackGen.CurrentBlackGen;
}

}  // namespace

std::string ProblemQuestion(const std::string &problem) {
  return "There is a problem with the current settings, do you wish to continue anyway?\r\r" +
         problem;
}

// Tries each preset on a copy of the current record: if applying it changes nothing that
// SameBlackGen compares, that preset is already in force. Fields a preset leaves alone thus cannot
// spoil the match. The first match wins, and -1 means a custom curve with no button checked.
int GcrPresetChecked(const TBlackGenSettings &current) {
  for (std::size_t i = 0; i < kGcrPresetNames.size(); ++i) {
    TBlackGenSettings preset = current;
    gamut::ApplyBlackGenPreset(preset, *PresetNamed(kGcrPresetNames[i]));
    if (gamut::SameBlackGen(preset, current)) return static_cast<int>(i);
  }
  return -1;
}

// The ink set number picks a row of colours, and the width is shared out in equal cells with a 2
// pixel margin. At 160 wide, eight inks get cells of 20, the second filled from 22 to 38. Six inks
// get 160 / 6 = 26, and the 4 pixels left over at the right stay in the background colour.
ui::Picture InkSetPicture(std::int32_t inkSet, int width, int height) {
  PictureCanvas canvas(width, height, kWindowFace);
  static const std::array<std::vector<Rgb>, 6> kInks = {{
      {{0, 0, 0}, {0, 160, 230}, {230, 0, 126}, {255, 230, 0}},
      {{0, 0, 0}, {0, 160, 230}, {230, 0, 126}, {255, 230, 0}, {255, 120, 0}, {0, 160, 70}},
      {{0, 0, 0}, {0, 160, 230}, {230, 0, 126}, {255, 230, 0}, {120, 210, 245}, {245, 140, 200}},
      {{0, 0, 0},
       {0, 160, 230},
       {230, 0, 126},
       {255, 230, 0},
       {255, 120, 0},
       {0, 160, 70},
       {120, 210, 245},
       {245, 140, 200}},
      {{0, 0, 0},
       {0, 160, 230},
       {230, 0, 126},
       {255, 230, 0},
       {120, 210, 245},
       {245, 140, 200},
       {60, 180, 235},
       {235, 70, 160}},
      {{0, 0, 0},
       {0, 160, 230},
       {230, 0, 126},
       {255, 230, 0},
       {255, 120, 0},
       {0, 160, 70},
       {220, 30, 30},
       {40, 60, 200}},
  }};
  // The number comes from the settings record and may lie outside the table, so it is checked
  // before it is used as an index; such a set shows as an empty grey frame.
  if (inkSet < 0 || inkSet >= static_cast<std::int32_t>(kInks.size())) {
    canvas.Frame(kGrey);
    return canvas.Take();
  }
  const auto &inks = kInks[static_cast<std::size_t>(inkSet)];
  const int n = static_cast<int>(inks.size());
  const int cell = width / n;
  for (int i = 0; i < n; ++i) {
    canvas.Fill(i * cell + 2, 2, (i + 1) * cell - 2, height - 2, inks[static_cast<std::size_t>(i)]);
  }
  return canvas.Take();
}

// The order of the body matters. Fill draws the halftone preview from sample_ and builds the queue
// list from queueListing_, so both must be ready before it runs. The context has been moved from
// by then, which is why the body reads ctx_ and not the parameter.
SettingsDialog::SettingsDialog(DriverState &driver, SettingsDialogContext context,
                               ui::SettingsPage startPage)
    : driver_(driver), ctx_(std::move(context)), startPage_(startPage) {
  // The GCR page shows, and its presets copy from, the engine's record: it
  // must be the record being edited, not what the last job left there.
  CurrentBlackGen() = S().BlackGen;
  if (ctx_.store) presets_ = PresetNames(*ctx_.store);
  sample_ = ColourSample(kSampleWidth, kSampleHeight);
  form_.pageWidth.SetUnit(LengthUnit::Inches);
  form_.pageHeight.SetUnit(LengthUnit::Inches);
  ReloadQueues();
  Fill();
}

void SettingsDialog::Message(const std::string &text, Severity severity) {
  Ui().Message(text, severity);
}

// Kept apart from Fill, which runs after nearly every change, so that refilling the boxes works on
// the cached listing and does not ask the print server again. Without a listQueues callback the
// listing is a default one.
void SettingsDialog::ReloadQueues() {
  queueListing_ = ctx_.listQueues ? ctx_.listQueues() : platform::QueueListing{};
}

// Overwrites the boxes from the record, so input not yet passed through ControlsToSettings is
// lost. While filling_ is set, handlers that would write back or refill return early; without
// that, a change event raised during the fill could start another one.
void SettingsDialog::Fill() {
  filling_ = true;
  profileNameBox_ = GetShortString(S().ProfileName);
  queues_ = BuildQueueList(queueListing_, S().PrinterIndex);
  queueSelection_ = queues_.selected;
  outputFileBox_ = GetShortString(S().OutputFile);
  // The record has no separate flag for printing to a file: a non-empty file name stands for it.
  ripToFile_ = !outputFileBox_.empty();
  PropertiesFromSettings(S(), form_);
  RefreshProfile();
  RefreshDither();
  filling_ = false;
}

// The reverse of Fill. A field that cannot be taken over is reported as a warning and does not
// stop the others.
void SettingsDialog::ControlsToSettings() {
  // A short string keeps its length in one byte, hence the cut at 255 characters.
  SetShortString(S().ProfileName, std::string_view(profileNameBox_).substr(0, 255));
  // The stored index goes in as well, because the "Not available" entry has no index of its own
  // and must give the old one back.
  S().PrinterIndex = PrinterIndexForSelection(queues_, queueSelection_, S().PrinterIndex);
  // Unticking the box stores an empty name, which is what makes the next Fill read the flag as
  // off.
  SetShortString(S().OutputFile,
                 ripToFile_ ? std::string_view(outputFileBox_).substr(0, 255) : std::string_view{});
  for (const std::string &problem : SettingsFromProperties(form_, S()))
    Message(problem, Severity::Warning);
}

// The profile information and the check are renewed on each call, since the check also depends on
// the resolution and ink set in the record. The text lines and the curves depend on the profile
// name, so they are rebuilt when the name has changed or no curves are there yet.
void SettingsDialog::RefreshProfile() {
  const std::string name = GetShortString(S().ProfileName);
  profileInfo_ = gamut::ReadProfileSearchInfo(gamut::ResolveProfileName(name));
  check_ = CheckProfile(profileInfo_, S());
  if (name != shownProfile_ || profileCurves_.Empty()) {
    shownProfile_ = name;
    profileLines_ = name.empty() ? std::vector<std::string>{}
                                 : gamut::ProfileInfoLines(gamut::ResolveProfileName(name));
    // Drawing the curves loads the profile and frees it again; the engine's
    // record in use is the dialog's, so it is kept across.
    const TBlackGenSettings keep = CurrentBlackGen();
    profileCurves_ = ProfileCurvesBitmap(name);
    CurrentBlackGen() = keep;
  }
}

// Call this after a change to the sample, the channel switch or a halftone setting; View shows the
// stored picture and does not compute it.
void SettingsDialog::RefreshDither() {
  halftoned_ = HalftonePreview(sample_, S(), singleChannel_, ctx_.dataFolder);
}

// Builds the whole state from scratch on each call. Some values come from the boxes and others
// straight from the record, so a change to the latter, such as a screen angle, shows without a
// Fill.
ui::SettingsView SettingsDialog::View() {
  ui::SettingsView v;
  TDriverSettings &s = S();
  v.title = "Printer Settings - Kelvastor Vantor TX40";
  v.versionLabel = "Vantor TX40 V2.10";
  v.signatureLabel = GetShortString(s.Signature) + " Size: " + std::to_string(s.RecordSize);
  v.startPage = startPage_;

  v.presets = presets_;
  v.preset = preset_;
  // The checked button follows the category of the chosen profile, not a setting of its own, so
  // picking another profile can move it.
  v.printMode = static_cast<int>(CheckedPrintMode(profileInfo_.OutputCategory));
  v.profileName = profileNameBox_;
  v.profileProblem = check_.problem;
  v.statusText = check_.text;
  v.profileLabel = check_.profileLabel;
  v.currentLabel = check_.currentLabel;
  v.inkSetLabel = check_.inkSetLabel;

  v.queues = queues_.entries;
  v.queue = queueSelection_;
  v.queueNote = queues_.note;
  v.ripToFile = ripToFile_;
  v.outputFile = outputFileBox_;
  // An optional callback doubles as the switch for its button: where the context supplies none,
  // the button is disabled.
  v.testPageEnabled = static_cast<bool>(ctx_.printTestPage);
  v.pathsEnabled = static_cast<bool>(ctx_.editPaths);
  v.sheetsEnabled = static_cast<bool>(ctx_.printSheet);
  v.helpEnabled = static_cast<bool>(ctx_.showHelp);

  v.profileInfo = profileLines_;
  v.profileCurves = profileCurves_;

  v.useDefaultProfile = driver_.UseDefaultProfile;
  v.gmaDisabled = driver_.GmaDisabledForJobs;
  v.cachedLutDisabled = driver_.CachedLutDisabled;
  v.editGmaEnabled = static_cast<bool>(ctx_.editGma);
  v.debugPrintMode = driver_.DebugPrintMode;

  const auto &texts = DitherMethodTexts();
  for (const auto &t : texts) v.ditherButtons.emplace_back(t.button);
  v.ditherMethod = s.DitherMethod;
  // The method number is also used as an index into the texts, so a value outside the table leaves
  // name and description empty.
  if (s.DitherMethod >= 0 && s.DitherMethod < kDitherMethodCount) {
    v.ditherName = texts[static_cast<std::size_t>(s.DitherMethod)].name;
    v.ditherDescription = texts[static_cast<std::size_t>(s.DitherMethod)].description;
  }
  v.noiseNoteVisible = ShowsNoiseNote(s.DitherMethod);
  v.noiseNote = kNoiseNote;
  v.noise = s.NoiseLevel;
  for (auto label : kChannelLabels) v.channels.emplace_back(label);
  v.channel = channel_;
  // Channel -1 means that no single channel is chosen. The angle then shows as 0.0 without the
  // array being read.
  v.angleEnabled = channel_ >= 0 && channel_ < 8;
  v.angle = v.angleEnabled ? s.ScreenAngles[channel_] : 0.0;
  v.sample = sample_;
  v.halftoned = halftoned_;
  v.singleChannel = singleChannel_;

  // The graph, hint and preset button are taken from the engine's record, not from S(), so it must
  // already hold the record being edited.
  v.gcrGraph =
      BlackGenPreviewBitmap(CurrentBlackGen(), BlackGenTablesInUse(), kGcrWidth, kGcrHeight);
  v.gcrHint = GcrHint(CurrentBlackGen());
  v.gcrPreset = GcrPresetChecked(CurrentBlackGen());
  v.inkMode = CurrentBlackGen().Mode;

  v.useWax = form_.useWax;
  v.inkSet = form_.inkSet;
  for (auto t : kInkSetDialogTexts) v.inkSetTexts.emplace_back(t);
  v.inkSetList = form_.inkSetList;
  // Drawn from the stored ink set, while the text box shows what was typed. The two agree again
  // after ControlsToSettings and Fill.
  v.inkSetPicture = InkSetPicture(s.InkSet, 160, 24);
  for (auto t : kDotStyleTexts) v.dotStyles.emplace_back(t);
  v.dotStyle = form_.dotStyle;
  v.passes = form_.passes;
  v.resolutionX = form_.resolutionX;
  v.resolutionY = form_.resolutionY;
  v.header = form_.header;
  v.footer = form_.footer;

  for (const auto &size : StandardSizes()) {
    v.standardSizes.emplace_back(size.name);
    v.paperPictures.push_back(PaperPicture(size, kPaperSide));
  }
  v.roll = form_.roll;
  v.pageWidth = {form_.pageWidth.Text(), form_.pageWidth.Hint()};
  v.pageHeight = {form_.pageHeight.Text(), form_.pageHeight.Hint()};
  // Both length fields are always switched together, so asking the width is enough.
  v.inches = form_.pageWidth.Unit() == LengthUnit::Inches;
  v.landscape = form_.landscape;
  v.cutMedia = form_.cutMedia;
  v.penMode = form_.penMode;
  v.velocity = form_.velocity;
  v.force = form_.force;
  v.velocityLabel = VelocityLabel(form_.velocity);
  v.forceLabel = ForceLabel(form_.force);
  return v;
}

// Boxes go into the record first and the profile check is then renewed, so the question is about
// what is on screen and not about an earlier state. A false result means the user declined or the
// save failed; in both cases the record keeps the values just taken over.
bool SettingsDialog::Accept() {
  ControlsToSettings();
  RefreshProfile();
  if (check_.problem &&
      Ui().Question(ProblemQuestion(check_.text), Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  // The null test has to come first, since the second half dereferences the store. The message
  // below makes the same distinction when it names the place.
  if (ctx_.store == nullptr || !platform::SaveSettings(S(), *ctx_.store)) {
    const std::string where = ctx_.store ? ctx_.store->File().string() : std::string("the store");
    Message("The settings could not be saved to " + where +
                ".\rThey are still in use, but will be lost when the program ends. "
                "Check that the folder can be written and press OK again.",
            Severity::Error);
    return false;
  }
  return true;
}

// Replaces the record and then the boxes, so edits not yet taken over are dropped. A failed read
// leaves the record as it was, and the steps that follow then show that record again.
void SettingsDialog::ChoosePreset(int index) {
  if (index < 0 || index >= static_cast<int>(presets_.size()) || ctx_.store == nullptr) return;
  preset_ = index;
  std::string message;
  if (ReadPreset(S(), presets_[static_cast<std::size_t>(index)], *ctx_.store, &message) !=
      PresetRead::Loaded)
    Message(message, Severity::Warning);
  // A loaded preset brings its own black generation record; without this copy the GCR page would
  // go on showing the previous one.
  CurrentBlackGen() = S().BlackGen;
  Fill();
}

// The boxes are taken over after the name has been given, so cancelling the input changes nothing
// in the record.
void SettingsDialog::StorePreset() {
  if (ctx_.store == nullptr) return;
  const std::string proposal = preset_ >= 0 ? presets_[static_cast<std::size_t>(preset_)] : "";
  const auto name =
      Ui().InputBox("Remember Printer Settings",
                    "Select a name to describe the current printer settings", proposal);
  if (!name || name->empty()) return;
  // An existing name is found regardless of case and its spelling is used for the write below:
  // typing "draft" while "Draft" is in the list replaces the value of "Draft".
  const int at = AddPresetName(presets_, *name);
  preset_ = at;
  ControlsToSettings();
  // The qualifier is needed because the member function of the same name hides the free one.
  if (!dialogs::StorePreset(S(), presets_[static_cast<std::size_t>(at)], *ctx_.store))
    Message(
        "The preset \"" + *name + "\" could not be saved to " + ctx_.store->File().string() + ".",
        Severity::Error);
}

void SettingsDialog::RemovePreset() {
  if (preset_ < 0 || preset_ >= static_cast<int>(presets_.size()) || ctx_.store == nullptr) return;
  // A copy, not a reference: the erase below would leave a reference pointing at another entry or
  // past the end, and the name is still needed afterwards.
  const std::string name = presets_[static_cast<std::size_t>(preset_)];
  if (Ui().Question("Delete Preset setting for " + name, Buttons::YesNo, Answer::No) != Answer::Yes)
    return;
  presets_.erase(presets_.begin() + preset_);
  // Erasing shifts the later entries down by one, so the old index would now stand for a different
  // preset.
  preset_ = -1;
  if (!dialogs::RemovePreset(name, *ctx_.store))
    Message("The preset \"" + name + "\" could not be removed from " + ctx_.store->File().string() +
                ".",
            Severity::Error);
}

// The search works on the record, so Fill must follow to bring the result into the boxes. An empty
// profile name after it counts as no match. The tell flag lets a print mode change pass without a
// message, while the Find Closest button reports the failure.
void SettingsDialog::FindClosest(bool tell) {
  FindClosestProfile(S(), ctx_.profileFolder);
  Fill();
  if (tell && GetShortString(S().ProfileName).empty())
    Message("No matching profile found!", Severity::Warning);
}

// Modes 0 to 2 index kPrintModeNames. The fourth button, Custom, has no name to apply and is
// ignored, as are events raised by Fill itself.
void SettingsDialog::ChoosePrintMode(int mode) {
  if (filling_ || mode < 0 || mode > 2) return;
  ApplyPrintMode(S(), kPrintModeNames[mode]);
  FindClosest(false);
}

void SettingsDialog::SelectProfile() {
  if (!ctx_.chooseFile) return;
  // The file dialog opens at the profile now in the box, or in the profile folder when the box is
  // empty.
  const std::string start = profileNameBox_.empty() ? ctx_.profileFolder.string()
                                                    : gamut::ResolveProfileName(profileNameBox_);
  const auto chosen =
      ctx_.chooseFile("Select Profile", start, "VANTOR_TX Profiles (*.icc);;All files (*)", false);
  if (!chosen || chosen->empty()) return;
  ApplyProfile(S(), *chosen);
  // The gamut mapping is looked up under the name the record holds once ApplyProfile has run, so
  // the two calls cannot change places.
  gamut::ReadProfileGma(GetShortString(S().ProfileName), S().Gma);
  Fill();
}

// Opens the print server's web page for the selected queue. A gone queue, an absent launch
// callback and a failed launch all end in the same message.
void SettingsDialog::OpenQueue(bool properties) {
  if (queueSelection_ < 0 || queueSelection_ >= static_cast<int>(queues_.entries.size())) return;
  const std::string name =
      QueueNameOfEntry(queues_.entries[static_cast<std::size_t>(queueSelection_)]);
  const std::string failure = properties
                                  ? "\"Printer Properties\" for " + name + " are not available"
                                  : "Queue for Printer " + name + " is not available";
  // With goneQueue set, the last entry is the placeholder and has no page to open.
  const bool known =
      !(queues_.goneQueue && queueSelection_ == static_cast<int>(queues_.entries.size()) - 1);
  std::string why;
  // The print server's own pages show a queue's jobs and its settings.
  const std::string url = "http://localhost:631/printers/" + name;
  // The tests run from left to right, so nothing is launched for the placeholder and the callback
  // is not called when it is empty.
  if (!known || !ctx_.launch ||
      !ctx_.launch({"xdg-open", properties ? url + "?op=set-printer-options" : url}, &why))
    Message(failure, Severity::Error);
}

// Starts a system tool for adding a printer, then reloads the list and selects a queue that was
// not there before. When no such queue turns up, the selection stays as Fill made it.
void SettingsDialog::AddQueue() {
  const std::string text =
      "You need to select an installed Windows Printer.\rThis printer is used to spool printjobs "
      "using Windows Spool Manager\rIf you do not have a printer installed already, you can "
      "install a Generic / Text Only Printer.\r\rMake sure to set the correct port, ie "
      "LPT1.\r\rInstall a Windows Printer?";
  if (Ui().Question(text, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  // The names are remembered before the tool starts; comparing them with the new listing is how a
  // fresh queue is recognised.
  std::set<std::string> before(queues_.entries.begin(), queues_.entries.end());
  std::string why;
  bool started = false;
  if (ctx_.launch) {
    if (ctx_.findProgram && !ctx_.findProgram("system-config-printer").empty())
      started = ctx_.launch({"system-config-printer"}, &why);
    else
      started = ctx_.launch({"xdg-open", "http://localhost:631/admin"}, &why);
  }
  if (!started) {
    Message("The printer settings could not be started" + (why.empty() ? "" : ": " + why) + ".",
            Severity::Error);
    return;
  }
  // Typed input is saved first, because the Fill that shows the new list would overwrite it.
  ControlsToSettings();
  ReloadQueues();
  Fill();
  // Names are compared, not counts, since a new queue may land in the middle. With A and B before
  // and A, C, B after, index 2 is known and index 1 is new, so C is selected. If several are new,
  // the last in the listing wins.
  for (int i = static_cast<int>(queueListing_.queues.size()) - 1; i >= 0; --i) {
    if (!before.count(queueListing_.queues[static_cast<std::size_t>(i)].name)) {
      queueSelection_ = i;
      // The index must be in the record before Fill, which rebuilds the selection from it.
      S().PrinterIndex = i;
      Fill();
      break;
    }
  }
}

// The preset is applied to the engine's record, which the GCR page shows, and the result is copied
// into S(), which is what gets saved.
void SettingsDialog::ApplyGcrPreset(int index) {
  if (filling_ || index < 0 || index >= static_cast<int>(kGcrPresetNames.size())) return;
  gamut::ApplyBlackGenPreset(CurrentBlackGen(),
                             *PresetNamed(kGcrPresetNames[static_cast<std::size_t>(index)]));
  S().BlackGen = CurrentBlackGen();
}

void SettingsDialog::Press(ui::SettingsButton button) {
  using B = ui::SettingsButton;
  switch (button) {
    case B::Reset: {
      if (Ui().Question("Reset Settings to Default Values?", Buttons::YesNo, Answer::No) !=
          Answer::Yes)
        return;
      // The reset covers the whole record, so the printer index and the profile name are set aside
      // and put back. The name is copied as raw bytes, its length byte included.
      const std::int32_t printer = S().PrinterIndex;
      std::uint8_t profile[256];
      std::copy(std::begin(S().ProfileName), std::end(S().ProfileName), profile);
      ResetSettings(S());
      S().PrinterIndex = printer;
      std::copy(std::begin(profile), std::end(profile), S().ProfileName);
      Fill();
      return;
    }
    case B::Help:
      Fill();
      return;
    case B::StorePreset:
      StorePreset();
      return;
    case B::RemovePreset:
      RemovePreset();
      return;
    case B::FindClosest:
      FindClosest(true);
      return;
    case B::SelectProfile:
      SelectProfile();
      return;
    case B::Update:
      ControlsToSettings();
      Fill();
      return;
    case B::PropertiesDraft:
    case B::PropertiesNormal:
    case B::PropertiesHiRes:
      ControlsToSettings();
      // The difference of the enum values is the index into kPrintModeNames, so the three
      // Properties buttons must stay consecutive in SettingsButton and in the order draft, normal,
      // hires.
      ApplyPrintMode(
          S(), kPrintModeNames[static_cast<int>(button) - static_cast<int>(B::PropertiesDraft)]);
      Fill();
      return;
    case B::QueueWindow:
      OpenQueue(false);
      return;
    case B::QueueProperties:
      OpenQueue(true);
      return;
    case B::AddQueue:
      AddQueue();
      return;
    case B::SetPaths:
      if (!ctx_.editPaths) return;
      ctx_.editPaths();
      return;
    case B::ChooseOutputFile: {
      if (!ctx_.chooseFile) return;
      const std::string start = outputFileBox_.empty() ? ctx_.ripFolder.string() : outputFileBox_;
      if (auto f =
              ctx_.chooseFile("Rip to file", start, "Print Files (*.prn);;All files (*)", true)) {
        outputFileBox_ = *f;
        // The default extension is added just when none was typed: "job" becomes "job.prn", while
        // "job.plt" stays as it is. An empty result is left empty.
        if (!outputFileBox_.empty() && std::filesystem::path(outputFileBox_).extension().empty())
          outputFileBox_ += ".prn";
      }
      return;
    }
    case B::SendFile: {
      if (!ctx_.chooseFile || !ctx_.sendFile) return;
      if (auto f = ctx_.chooseFile("Spool PrintJob", outputFileBox_,
                                   "Print File (*.prn *.plt);;All Files (*)", false);
          f && !f->empty())
        ctx_.sendFile(*f);
      return;
    }
    case B::TestPage:
      if (!ctx_.printTestPage) return;
      ControlsToSettings();  // the page prints what the dialog shows
      ctx_.printTestPage();
      Fill();
      return;
    // The angles are changed in the record, where View reads them directly, so no Fill is needed
    // and typed input in the boxes survives. The preview has to be redrawn.
    case B::DefaultAngles:
      SetDefaultScreenAngles(S());
      RefreshDither();
      return;
    case B::ResetAngles:
      ResetScreenAngles(S());
      RefreshDither();
      return;
    case B::GradientSample:
      sample_ = GradientSample(kSampleWidth, kSampleHeight);
      RefreshDither();
      return;
    case B::CustomGcr:
      if (ctx_.editBlackGen && ctx_.editBlackGen(CurrentBlackGen()))
        S().BlackGen = CurrentBlackGen();  // what the editor accepted is what OK saves
      return;
    case B::DefaultGcr:
      // Index 1 in kGcrPresetNames is "Standard Mode"; reordering that table would change what
      // this button does.
      ApplyGcrPreset(1);
      return;
    // This switch and the two after it live in the driver state, not in the record. They take
    // effect at once, and Accept does not hand them to the store.
    case B::UseDefaultProfile:
      driver_.UseDefaultProfile = !driver_.UseDefaultProfile;
      return;
    case B::DisableGma:
      driver_.GmaDisabledForJobs = !driver_.GmaDisabledForJobs;
      return;
    case B::DisableCachedLut:
      driver_.CachedLutDisabled = !driver_.CachedLutDisabled;
      return;
    case B::WriteGmaToProfile: {
      const std::string name = GetShortString(S().ProfileName);
      std::error_code ec;
      // The error_code overload makes a path that cannot be examined come back as false instead of
      // throwing, so it gets the same message as a missing file.
      if (name.empty() || !std::filesystem::is_regular_file(gamut::ResolveProfileName(name), ec)) {
        Message("No Profile Selected!", Severity::Error);
        return;
      }
      if (Ui().Question("Do you want to overwrite the existing Default GMA with the current "
                        "one?\r\rYou should save the old one before you proceed.",
                        Buttons::YesNo, Answer::No) != Answer::Yes)
        return;
      if (!gamut::WriteProfileGma(name, S().Gma))
        Message("The gamut mapping could not be written to " + name + ".", Severity::Error);
      return;
    }
    case B::EditGmaWindow:
      if (ctx_.editGma) ctx_.editGma();
      return;
    case B::SetDebugPrintMode: {
      const auto text = Ui().InputBox("Set Debug Print Mode", "Default =0",
                                      std::to_string(driver_.DebugPrintMode));
      if (!text) return;
      // Text that does not parse leaves the mode unchanged.
      if (const auto mode = ParseDebugPrintMode(*text)) driver_.DebugPrintMode = *mode;
      return;
    }
    case B::PdfHelp:
      if (ctx_.openManual) ctx_.openManual();
      return;
    // The sheet buttons share one path; the button value itself tells printSheet which sheet is
    // wanted.
    case B::PrintProfile:
    case B::PrintSwatches:
    case B::Patches5:
    case B::Patches6:
    case B::CombinationsCmyk:
    case B::CombinationsCmykOrGr:
    case B::Combinations8:
    case B::LinearCurveTest:
    case B::SingleRamp:
    case B::ColourPatches:
    case B::CalcInkMixture:
    case B::PrintSavedPatches:
    case B::CustomProfilePart1:
    case B::CustomProfilePart2:
      if (!ctx_.printSheet) return;
      ControlsToSettings();  // a sheet prints what the dialog shows
      ctx_.printSheet(button);
      Fill();
      return;
    case B::FlushCache: {
      std::string why;
      const auto folder = platform::CacheFolder(ctx_.tempFolder, &why);
      // Without a cache folder the report is made with a count of 0.
      const int count = folder ? FlushCacheFolder(*folder) : 0;
      Message(FlushCacheReport(count), Severity::Information);
      return;
    }
  }
}

// The field name selects the permitted range. A refused value leaves the target untouched, and the
// warning quotes the value that stays.
void SettingsDialog::SetInt(std::string_view field, std::int32_t value, std::int32_t &target) {
  const std::string problem = SettingsRangeProblem(field, value);
  if (!problem.empty()) {
    Message(problem + "; it stays " + std::to_string(target) + ".", Severity::Warning);
    return;
  }
  target = value;
}

// Returns true when the field is one of the four number boxes. The raw text goes into the form
// first; ControlsToSettings then takes it over with its warnings, and Fill rewrites the boxes from
// the record.
bool SettingsDialog::SetNumberField(ui::SettingsText field, const std::string &text) {
  std::string *box = nullptr;
  switch (field) {
    case ui::SettingsText::InkSet:
      box = &form_.inkSet;
      break;
    case ui::SettingsText::Passes:
      box = &form_.passes;
      break;
    case ui::SettingsText::ResolutionX:
      box = &form_.resolutionX;
      break;
    case ui::SettingsText::ResolutionY:
      box = &form_.resolutionY;
      break;
    default:
      return false;
  }
  *box = text;
  // During a Fill the text is kept but not taken over, which would start another Fill from inside
  // the running one.
  if (filling_) return true;
  // The whole dialog follows a change of these (the profile check above all).
  ControlsToSettings();
  Fill();
  return true;
}

// Most texts wait in their boxes until ControlsToSettings runs. The number fields, reached through
// the default branch, update the whole dialog at once.
void SettingsDialog::SetText(ui::SettingsText field, const std::string &text) {
  using T = ui::SettingsText;
  switch (field) {
    case T::ProfileName:
      // Cut here too, so that the box shows no more than the record can hold.
      profileNameBox_ = text.substr(0, std::min<std::size_t>(text.size(), 255));
      return;
    case T::OutputFile:
      outputFileBox_ = text.substr(0, std::min<std::size_t>(text.size(), 255));
      return;
    case T::Header:
      form_.header = text.substr(0, std::min(text.size(), kHeaderChars));
      return;
    case T::Footer:
      form_.footer = text.substr(0, std::min(text.size(), kHeaderChars));
      return;
    case T::PageWidth:
    case T::PageHeight: {
      LengthField &f = field == T::PageWidth ? form_.pageWidth : form_.pageHeight;
      // Enter reads the text and reports whether it could; the warning then shows the length that
      // the field still holds.
      const LengthEntry e = f.Enter(text);
      if (e.unreadable)
        Message("\"" + text + "\" is not a length; the field keeps " + f.Text() + ".",
                Severity::Warning);
      return;
    }
    default:
      SetNumberField(field, text);
      return;
  }
}

void SettingsDialog::SetFlag(ui::SettingsFlag flag, bool on) {
  using F = ui::SettingsFlag;
  switch (flag) {
    case F::RipToFile:
      ripToFile_ = on;
      return;
    case F::SingleChannel:
      singleChannel_ = on;
      RefreshDither();
      return;
    case F::UseWax:
      form_.useWax = on;
      return;
    case F::Roll:
      form_.roll = on;
      return;
    case F::Landscape:
      // Width and height are swapped on a real change of orientation: 8.5 by 11 becomes 11 by 8.5.
      // A repeated event with the same state must not swap, or it would turn the page back.
      if (on != form_.landscape) {
        const float w = form_.pageWidth.Value();
        form_.pageWidth.SetValue(form_.pageHeight.Value());
        form_.pageHeight.SetValue(w);
      }
      form_.landscape = on;
      return;
    // Both fields change together, because View reports the unit of the width for the two of them.
    case F::Inches: {
      const LengthUnit unit = on ? LengthUnit::Inches : LengthUnit::Millimetres;
      form_.pageWidth.SetUnit(unit);
      form_.pageHeight.SetUnit(unit);
      return;
    }
    case F::CutMedia:
      return;  // the box only shows the stored value
    case F::PenMode:
      form_.penMode = on;
      return;
  }
}

void SettingsDialog::Choose(ui::SettingsChoice choice, int value) {
  using C = ui::SettingsChoice;
  switch (choice) {
    case C::Preset:
      ChoosePreset(value);
      return;
    case C::PrintMode:
      ChoosePrintMode(value);
      return;
    case C::Queue:
      // A selection of -1 is valid and means the default queue. The index is written to the record
      // at once, so a later Fill keeps the choice.
      if (value >= -1 && value < static_cast<int>(queues_.entries.size())) {
        queueSelection_ = value;
        S().PrinterIndex = PrinterIndexForSelection(queues_, value, S().PrinterIndex);
      }
      return;
    case C::DitherMethod:
      SetInt("DitherMethod", value, S().DitherMethod);
      RefreshDither();
      return;
    case C::Noise:
      SetInt("NoiseLevel", value, S().NoiseLevel);
      RefreshDither();
      return;
    case C::Channel:
      // An out-of-range channel becomes -1, the state that View and SetAngle treat as no channel.
      channel_ = value >= 0 && value < 8 ? value : -1;
      return;
    case C::GcrPreset:
      ApplyGcrPreset(value);
      return;
    case C::InkMode:
      return;  // both buttons are disabled: the profile decides the mode
    case C::InkSetList:
      if (value < 0 || value >= static_cast<int>(kInkSetDialogTexts.size())) return;
      // Choosing from the list fills the number box as if it had been typed, then follows the same
      // path as SetNumberField.
      form_.inkSet = std::to_string(value);
      if (filling_) return;
      ControlsToSettings();
      Fill();
      return;
    case C::DotStyle:
      if (value >= 0 && value < static_cast<int>(kDotStyleTexts.size())) form_.dotStyle = value;
      return;
    case C::StandardSize: {
      const auto sizes = StandardSizes();
      if (value < 0 || value >= static_cast<int>(sizes.size())) return;
      // The current orientation goes into the lookup, so the size arrives ready for the page as it
      // is turned. An entry without dimensions leaves both fields alone.
      if (auto mm = StandardSizeMillimetres(
              StandardSizeEntry(sizes[static_cast<std::size_t>(value)]), form_.landscape)) {
        form_.pageWidth.SetValue(mm->width);
        form_.pageHeight.SetValue(mm->height);
      }
      return;
    }
    case C::Velocity:
      // A value outside the range is replaced by the fallback, not moved to the nearest limit;
      // Force below follows the same rule.
      form_.velocity = value >= kVelocityMin && value <= kVelocityMax ? value : kCutterBarFallback;
      return;
    case C::Force:
      form_.force = value >= kForceMin && value <= kForceMax ? value : kCutterBarFallback;
      return;
  }
}

// Needs a chosen channel, since the angle is stored per channel. The range is checked on the value
// as given, before rounding.
void SettingsDialog::SetAngle(double degrees) {
  if (filling_ || channel_ < 0 || channel_ >= 8) return;
  const std::string problem = SettingsRangeProblem("ScreenAngles", degrees);
  if (!problem.empty()) {
    Message(problem + ".", Severity::Warning);
    return;
  }
  // Rounds to a tenth of a degree: 22.46 becomes 224.6, then 225, and is stored as 22.5.
  S().ScreenAngles[channel_] = std::round(degrees * 10.0) / 10.0;
  RefreshDither();
}

void SettingsDialog::MoreInfo(const std::string &topic, int right, int top) {
  if (ctx_.showHelp) ctx_.showHelp(topic, right, top);
}

void SettingsDialog::SetSolidSample(int r, int g, int b) {
  // Clamping comes before the narrowing cast, which would otherwise wrap: 300 gives 255 here and
  // not 44, and -5 gives 0.
  auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  sample_ = SolidSample(kSampleWidth, kSampleHeight, byte(r), byte(g), byte(b));
  RefreshDither();
}

}  // namespace kv::dialogs

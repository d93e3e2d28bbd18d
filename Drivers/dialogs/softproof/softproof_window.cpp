/*
 * Holds the state behind the soft-proof window and answers its events. The record being edited
 * lives in the colour engine, reached through Current(); the window itself keeps the baseline,
 * slider positions, picked colour and selected hue entry. Edits write into the engine's record and
 * then call Changed or Redraw, while View builds the whole display afresh from that shared state.
 * Work that may replace the engine's record, such as printing, runs inside KeepingRecord. Accept
 * copies the record into the result.
 */
#include "Drivers/dialogs/softproof/softproof_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/lab_bitmap.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/common/bitmap_picture.h"
#include "Drivers/dialogs/gamut_tools/gma_files.h"
#include "Drivers/dialogs/softproof/colour_graph.h"
#include "Drivers/dialogs/softproof/gamut_section.h"
#include "Drivers/dialogs/softproof/hue_pick.h"
#include "Drivers/dialogs/softproof/hue_pictures.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

namespace gt = gamut_tools;
namespace sp = softproof;

constexpr const char *kSliderNames[ui::kImageSliders] = {"Clipping", "Contrast", "Saturation",
                                                         "Brightness", "Gamma"};
// Indexed by the ImageSlider value, like the positions. Gamma must stay at index 4, because the
// tests for `i == 4` pick its special scale and label.
constexpr int kValueIndex[ui::kImageSliders] = {gamut::kGmaClipping, gamut::kGmaContrast,
                                                gamut::kGmaSaturation, gamut::kGmaBrightness,
                                                gamut::kGmaGamma};
// In hundredths of a hue shift, so one arrow press moves the value by 0.05.
constexpr int kHueStep = 5;
constexpr int kMinNudge = 1, kMaxNudge = 10;

constexpr const char *kMakeDefaultQuestion =
    "Do you want to replace the profile\rdefault GMA with the current one?";
constexpr const char *kAdvancedQuestion =
    "This feature is an advanced configuration option for factory settings.\rUnless you have "
    "been told to use this feature, you should not alter\rany of these settings.\r\rDo you wish "
    "to cancel this operation?";
constexpr const char *kThumbnailQuestion = "Print Preview Thumbnail?";
constexpr const char *kGmaFilter = "GMA Settings (*.gma)";

// A reference into the engine, not a copy: it shows whatever SetCurrentGma last stored. Code that
// needs the record beyond such a call must copy it first.
TGmaRecord &Current() {
  return gamut::ColourEngine().gma.CurrentGma;
}

// The value indexes fixed arrays, so one outside the enumeration is held to the nearest slider.
int SliderIndex(ui::ImageSlider which) {
  return std::clamp(static_cast<int>(which), 0, ui::kImageSliders - 1);
}

std::string TwoDecimals(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

// Reads the engine's record and the window's selection at each drawing, so a refresh is enough to
// show an edit. It refers to the window and must not outlive it.
class SoftProofWindow::GraphModel final : public ui::ColourGraphModel {
 public:
  explicit GraphModel(SoftProofWindow &w) : w_(w) {}
  std::string Title() override { return kColourGraphTitle; }
  ui::Picture Graph(int width, int height) override {
    return sp::ColourGraph(Current(), w_.selected_, width, height);
  }

 private:
  SoftProofWindow &w_;
};

// The profile path must be set before ReadProfile uses it. LoadSetting writes the record's
// description into the list head, so the invitation to select a mode is put there afterwards. The
// first entry's colour serves as the picked colour, giving View a hue to draw before the user has
// picked anything.
SoftProofWindow::SoftProofWindow(const TGmaRecord &record, SoftProofServices services)
    : services_(std::move(services)), graph_(std::make_unique<GraphModel>(*this)) {
  profilePath_ = gamut::ColourEngine().profile.ProfilePath;
  ReadProfile();
  LoadSetting(record);
  listHead_ = gt::kSelectPrintMode;
  picked_ = gamut::ColourToRGBParts(Current().Hues[0].Colour);
}

// The list was given a reference to this window, so it goes first, while the members are still
// alive. The graph window is closed here because its model is owned by this object.
SoftProofWindow::~SoftProofWindow() {
  list_.reset();
  const ui::UiModuleEntry *m = services_.module ? services_.module() : nullptr;
  if (graphWindow_ != nullptr && m != nullptr && m->close != nullptr) m->close(graphWindow_);
}

// The listener's argument tells whether the window should also come to the front; true asks for
// that.
void SoftProofWindow::SetChangeListener(std::function<void(bool)> listener) {
  listener_ = std::move(listener);
}

// Also called after the profile file has been written, to bring the list of modes up to date.
// Without a profile the list stays empty.
void SoftProofWindow::ReadProfile() {
  modes_.clear();
  if (profilePath_.empty()) return;
  modes_ = gt::PrintModes(ini::IniFile::Load(profilePath_));
}

// Must follow each change of the whole record, since View shows the stored positions and not the
// record's values.
void SoftProofWindow::PositionsFromRecord() {
  for (int i = 0; i < ui::kImageSliders; ++i)
    positions_[i] = gt::SliderPosition(Current().Values[kValueIndex[i]], i == 4);
}

// Makes a record both the current setting and the baseline that ResetSlider goes back to;
// EditRecord replaces only the former. The argument may be the engine's own record, as in
// Advanced, so SetCurrentGma is given a separate copy.
void SoftProofWindow::LoadSetting(const TGmaRecord &record) {
  baseline_ = record;
  listHead_ = GetShortString(record.Description);
  const TGmaRecord copy = record;
  gamut::SetCurrentGma(copy);
  PositionsFromRecord();
  Changed();
}

// Edits write straight into the engine's record, so it is handed through SetCurrentGma once more
// here, as a copy because source and target are the same object. The graph window is refreshed
// only while it is still open, since the user can close it on their own.
void SoftProofWindow::Redraw() {
  const TGmaRecord copy = Current();
  gamut::SetCurrentGma(copy);
  const ui::UiModuleEntry *m = services_.module ? services_.module() : nullptr;
  if (graphWindow_ != nullptr && m != nullptr && m->isOpen != nullptr && m->isOpen(graphWindow_) &&
      m->refresh != nullptr)
    m->refresh(graphWindow_);
}

// For edits that make the record worth adding to the list again; Redraw alone leaves the Add
// button as it is.
void SoftProofWindow::Changed() {
  addEnabled_ = true;
  Redraw();
}

ui::SoftProofView SoftProofWindow::View() {
  const gamut::ColourEngineState &engine = gamut::ColourEngine();
  const TGmaRecord &gma = engine.gma.CurrentGma;
  const gamut::GamutState &gamuts = engine.gamuts;
  const bool read = engine.gma.GmaRecordRead;
  ui::SoftProofView v;
  v.title = kSoftProofTitle;
  v.printModes = gt::PrintModeList(modes_);
  // Entry 0 is the heading, not a mode, which is why ChoosePrintMode counts the modes from 1.
  v.printModes[0] = listHead_;
  v.caption = GetShortString(gma.Description);
  for (int i = 0; i < ui::kQuickButtons; ++i) v.quickEnabled[i] = gt::QuickButtonEnabled(modes_, i);
  v.tuningPages = gma.Method != gamut::kGmaMethodUnmapped;
  v.addEnabled = addEnabled_;
  v.wide = wide_;
  v.preview = ToPicture(gamut::PreviewBitmap(0, 0));
  v.intentStatus = gt::IntentStatus(gma.RenderingIntent);
  for (int i = 0; i < ui::kImageSliders; ++i) {
    v.sliders[i] = positions_[i];
    v.sliderLabels[i] =
        i == 4 ? gt::GammaLabel(positions_[i]) : std::to_string(positions_[i]) + " %";
  }
  v.nudge = nudge_;

  const TGmaHueEntry &entry = gma.Hues[selected_];
  v.hueName = GetShortString(entry.Name);
  v.hueSwatch = sp::Swatch(gamut::ColourToRGBParts(entry.Colour), 40, 20);
  const double shift = entry.HueValues[gamut::kGmaHueShift];
  const double blend = entry.HueValues[gamut::kGmaPolarBlend];
  // The slider works in hundredths: a shift of 0.25 is position 25. The label below shows the
  // stored value itself, which may lie outside the slider's range.
  v.hueShift = static_cast<int>(std::clamp(std::lround(shift * 100), -100L, 100L));
  v.hueShiftLabel = TwoDecimals(shift);
  // Half the position, cut towards zero: 50 reads as 25 degrees and 25 as 12.
  v.hueShiftMarker = std::to_string(v.hueShift / 2) + " Deg.";
  v.darkness = static_cast<int>(std::clamp(std::lround(blend * 100), -100L, 100L));
  v.darknessLabel = TwoDecimals(blend);
  v.hueStrip = sp::HueStrip(gma, selected_, gamuts, read, kStripWidth, kStripHeight);
  v.patchCount = patchCount_;

  const gamut::Jab pickedJab = sp::DisplayJab(picked_);
  // The hue of the picked colour, in radians, not the angle of the selected entry. It steers the
  // patches, the section and its caption, and the status text.
  const double hue = std::atan2(pickedJab.b, pickedJab.a);
  std::vector<gamut::Rgb8> originals, reproduced;
  // Both lists are filled in the same pass, so patch k of the reproduction is always the mapped
  // form of patch k of the originals.
  for (const gamut::Jab &p : sp::PatchColours(gamuts, hue, patchCount_)) {
    originals.push_back(sp::Shown(p));
    reproduced.push_back(sp::Shown(sp::Reproduce(gma, gamuts, read, p)));
  }
  v.originals = sp::PatchGrid(originals, patchCount_, kPatchSide);
  v.reproduction = sp::PatchGrid(reproduced, patchCount_, kPatchSide);
  std::vector<gamut::Rgb8> entries, entriesReproduced;
  // The bars keep the record's order, which lets a click on them be turned straight into an entry
  // index.
  for (const TGmaHueEntry &e : gma.Hues) {
    const gamut::Rgb8 c = gamut::ColourToRGBParts(e.Colour);
    entries.push_back(c);
    entriesReproduced.push_back(sp::Shown(sp::Reproduce(gma, gamuts, read, sp::DisplayJab(c))));
  }
  v.hueBar = sp::HueBarPicture(entries, selected_, kBarWidth, kBarHeight);
  v.reproducedBar = sp::HueBarPicture(entriesReproduced, selected_, kBarWidth, kBarHeight);
  // The colour set in the constructor is not a pick, so the status stays empty until the user has
  // made one.
  if (hasPick_) {
    const gamut::Lab lab = gamut::RGBToLab(picked_.r, picked_.g, picked_.b);
    v.pickStatus = sp::PickStatusText(picked_, sp::HueDegrees(hue), v.hueName, lab);
  }

  v.section = sp::GamutSection(gamuts, hue, pickedJab, sp::Reproduce(gma, gamuts, read, pickedJab),
                               kSectionWidth, kSectionHeight);
  v.sectionCaption = sp::SectionCaption(hue);
  v.sectionLegend = {
      {"sRGB Gamut (CRT)", sp::kDisplayFill[0], sp::kDisplayFill[1], sp::kDisplayFill[2]},
      {"Printer Gamut", sp::kPrinterFill[0], sp::kPrinterFill[1], sp::kPrinterFill[2]}};
  return v;
}

// Index 0 is the heading and is ignored; index 1 is the first mode. The mode's description is
// looked up to find the profile section to read.
void SoftProofWindow::ChoosePrintMode(int index) {
  if (index <= 0 || index > static_cast<int>(modes_.size())) return;
  const auto section =
      gt::SectionOfDescription(modes_, modes_[static_cast<std::size_t>(index - 1)].description);
  if (!section) return;
  // The section is read into a copy, so the engine's record changes only through LoadSetting,
  // together with the baseline and the sliders.
  TGmaRecord record = Current();
  gamut::GmaRead(record, *section, profilePath_);
  LoadSetting(record);
}

void SoftProofWindow::QuickButton(int intent) {
  // The same test that enables the button in View, so a disabled button does nothing even if its
  // event arrives.
  if (intent < 0 || intent >= ui::kQuickButtons || !gt::QuickButtonEnabled(modes_, intent)) return;
  // Default is always offered: without a section of its intent it is GMA_0.
  const std::string section = gt::SectionOfIntent(modes_, intent).value_or("GMA_0");
  TGmaRecord record = Current();
  gamut::GmaRead(record, section, profilePath_);
  LoadSetting(record);
}

void SoftProofWindow::SetWide(bool wide) {
  wide_ = wide;
}

// Used while a slider is being dragged: position 35 stores 0.35 at once, but the redraw waits for
// ReleaseSlider. The Add button is enabled here because Changed is not called.
void SoftProofWindow::MoveSlider(ui::ImageSlider which, int position) {
  const int i = SliderIndex(which);
  positions_[i] = std::clamp(position, 0, 100);
  Current().Values[kValueIndex[i]] = positions_[i] / 100.0;
  addEnabled_ = true;
}

void SoftProofWindow::ReleaseSlider() {
  Redraw();
}

// Returns false when the step ran into an end: 98 plus a nudge of 5 asks for 103 and is held at
// 100. Reaching 100 exactly from 95 still returns true.
bool SoftProofWindow::Nudge(ui::ImageSlider which, bool more) {
  const int i = SliderIndex(which);
  const int wanted = positions_[i] + (more ? nudge_ : -nudge_);
  const int held = std::clamp(wanted, 0, 100);
  MoveSlider(which, held);
  Redraw();
  return held == wanted;
}

void SoftProofWindow::SetNudge(int percent) {
  nudge_ = std::clamp(percent, kMinNudge, kMaxNudge);
}

// Restores the baseline's exact value and derives the position from it. Going through MoveSlider
// would round it to hundredths, turning 0.333 into 0.33.
void SoftProofWindow::ResetSlider(ui::ImageSlider which) {
  const int i = SliderIndex(which);
  const double value = baseline_.Values[kValueIndex[i]];
  Current().Values[kValueIndex[i]] = value;
  positions_[i] = gt::SliderPosition(value, i == 4);
  Changed();
}

// Takes a colour from one of the pictures and selects the hue entry to tune. A point outside its
// picture returns before anything is changed. The preview and the patches share the end of the
// function, where the nearest entry is looked up; the hue bar sets its entry directly.
void SoftProofWindow::Pick(ui::PickSource source, int x, int y) {
  const gamut::ColourEngineState &engine = gamut::ColourEngine();
  gamut::Rgb8 colour{};
  switch (source) {
    case ui::PickSource::Preview: {
      const gamut::PreviewState &p = engine.preview;
      if (!p.Exists() || x < 0 || y < 0 || x >= p.Width || y >= p.Height) return;
      // The colour as the host's picture holds it: the tuning is of the
      // original, whatever the mapping shows now.
      const gamut::TPreviewColour &e =
          p.Palette[p.Pixels[static_cast<std::size_t>(y) * p.Width + x]];
      colour = {e.SourceR, e.SourceG, e.SourceB};
      break;
    }
    case ui::PickSource::Originals:
    case ui::PickSource::Reproduction: {
      const int k = sp::PatchAt(x, y, patchCount_, kPatchSide);
      if (k < 0) return;
      // The patches are computed again from the still unchanged picked colour and patch count, the
      // same inputs View used, so index k names the patch the user saw. A click on the
      // reproduction also takes the original patch, not its mapped colour.
      const gamut::Jab now = sp::DisplayJab(picked_);
      const auto patches = sp::PatchColours(engine.gamuts, std::atan2(now.b, now.a), patchCount_);
      colour = gamut::JabToRGB(patches[static_cast<std::size_t>(k)]);
      break;
    }
    case ui::PickSource::HueBar: {
      const int entry = sp::HueBarEntryAt(x, kBarWidth);
      if (entry < 0 || y < 0 || y >= kBarHeight) return;
      // The bar's own entry: an entry's display colour need not lie nearest
      // to its own hue angle, and a click on "Green" must tune Green.
      picked_ = gamut::ColourToRGBParts(engine.gma.CurrentGma.Hues[entry].Colour);
      hasPick_ = true;
      selected_ = entry;
      Redraw();
      return;
    }
  }
  picked_ = colour;
  hasPick_ = true;
  const gamut::Jab jab = sp::DisplayJab(colour);
  // Both angles are Jab hues in radians; NearestHueEntry brings them into one turn and compares
  // them across 0.
  selected_ = sp::NearestHueEntry(engine.gma.CurrentGma, std::atan2(jab.b, jab.a));
  Redraw();
}

// Outside the bar the entry is -1, for which the hint is an empty string.
std::string SoftProofWindow::HueBarHint(int x) {
  return sp::HueBarHintText(Current(), sp::HueBarEntryAt(x, kBarWidth));
}

// Position 25 is stored as 0.25, and the clamp keeps the value within -1 to 1. It applies to the
// selected entry only.
void SoftProofWindow::StoreHueValue(int index, int position) {
  Current().Hues[selected_].HueValues[index] = std::clamp(position, -100, 100) / 100.0;
  Changed();
}

void SoftProofWindow::MoveHueShift(int position) {
  StoreHueValue(gamut::kGmaHueShift, position);
}

void SoftProofWindow::MoveDarkness(int position) {
  StoreHueValue(gamut::kGmaPolarBlend, position);
}

void SoftProofWindow::HueArrow(bool up) {
  const double now = Current().Hues[selected_].HueValues[gamut::kGmaHueShift];
  // Rounding a value that is not finite has no defined result, so such a shift counts as 0. A
  // shift of 0.37 becomes position 37, and one press up gives 42, stored as 0.42.
  const long position = std::isfinite(now) ? std::lround(now * 100) : 0;
  StoreHueValue(gamut::kGmaHueShift,
                static_cast<int>(std::clamp(position + (up ? kHueStep : -kHueStep), -100L, 100L)));
}

// Goes to zero, not to the baseline as ResetSlider does, and clears both tuned values of the
// selected entry.
void SoftProofWindow::ResetHue() {
  Current().Hues[selected_].HueValues[gamut::kGmaHueShift] = 0;
  Current().Hues[selected_].HueValues[gamut::kGmaPolarBlend] = 0;
  Changed();
}

// The held count is used for drawing the grids and for finding the patch under a click, so the two
// agree on the layout.
void SoftProofWindow::SetPatchCount(int n) {
  patchCount_ = std::clamp(n, sp::kMinPatches, sp::kMaxPatches);
}

// Made on first use and kept until the window goes, so later commands work on the same list.
GmaWindowList &SoftProofWindow::List() {
  if (!list_) list_ = std::make_unique<GmaWindowList>(*this);
  return *list_;
}

// Runs f and then puts the window's record and baseline back. This is needed because the driver's
// print handler ends by loading the settings' profile and record into the engine, which would
// replace the setting being edited. The restoring sits in a destructor, so it also happens when f
// throws, and it runs after f's result has been taken.
template <typename F>
auto SoftProofWindow::KeepingRecord(F f) {
  const TGmaRecord record = Current();
  const TGmaRecord baseline = baseline_;
  struct Restore {
    const TGmaRecord &record, &baseline;
    TGmaRecord &target;
    ~Restore() {
      target = baseline;
      gamut::SetCurrentGma(record);
    }
  } restore{record, baseline, baseline_};
  return f();
}

bool SoftProofWindow::Request(std::int32_t kind, const KvBitmap *bitmap, std::int32_t xres,
                              std::int32_t yres) {
  // The handler RunSoftProofWindow installs for the window's lifetime; without one the request
  // simply fails.
  const PrintRequestHandler &handler = Driver().PrintRequest;
  if (!handler) return false;
  return KeepingRecord([&] { return handler(kind, bitmap, xres, yres); });
}

void SoftProofWindow::Command(ui::SoftProofCommand command) {
  // A failure inside a command is the user's to read, never a way out
  // through the window's event loop.
  try {
    RunCommand(command);
  } catch (const std::exception &e) {
    Ui().Message(e.what(), Severity::Error);
  }
}

// Carries out one command. Exceptions are left to Command, which shows them as a message, so the
// helpers called here need not catch their own.
void SoftProofWindow::RunCommand(ui::SoftProofCommand command) {
  using C = ui::SoftProofCommand;
  switch (command) {
    case C::Add:
      List().Show();
      Redraw();
      List().Add(Current());
      // Cleared last, so the same setting is not offered again until an edit sets it; Redraw
      // leaves it alone.
      addEnabled_ = false;
      break;
    case C::Original:
      List().Show();
      List().AddOriginal();
      break;
    case C::AddAll:
      List().Show();
      List().AddAll();
      break;
    case C::ShowList:
      List().Show();
      break;
    case C::ShowGraph:
      ShowGraph();
      break;
    case C::OpenGma:
      OpenGma();
      break;
    case C::SaveGma:
      SaveGma();
      break;
    case C::MakeDefault:
      MakeDefault();
      break;
    case C::Advanced:
      Advanced();
      break;
    case C::Calibration:
      if (services_.runMonitorTool) services_.runMonitorTool();
      Redraw();
      break;
    case C::UcrGcr:
      // The editor works on the engine's black generation by reference. RunSoftProofWindow copies
      // it into the settings only when the whole window is accepted.
      if (services_.editBlackGen)
        services_.editBlackGen(gamut::ColourEngine().blackGen.CurrentBlackGen);
      break;
    case C::Samples:
      Samples();
      break;
    case C::Thumbnail:
      Thumbnail();
      break;
  }
}

// At most one graph window is kept: an open one is refreshed instead of being opened again. The
// model stays owned by this object and is only lent to the module.
void SoftProofWindow::ShowGraph() {
  const ui::UiModuleEntry *m = services_.module ? services_.module() : nullptr;
  if (m == nullptr || m->show == nullptr) return;
  if (graphWindow_ != nullptr && m->isOpen != nullptr && m->isOpen(graphWindow_)) {
    if (m->refresh) m->refresh(graphWindow_);
    return;
  }
  // A handle left from a window that is no longer open is closed before the new one takes its
  // place.
  if (graphWindow_ != nullptr && m->close != nullptr) m->close(graphWindow_);
  graphWindow_ = m->show("colour-graph", graph_.get());
}

void SoftProofWindow::OpenGma() {
  const auto file =
      Ui().ChooseFile("Open GMA Settings", profilePath_.parent_path().string(), kGmaFilter, false);
  if (!file) return;
  const gt::OpenedGmaFile opened = gt::OpenGmaFile(*file, ProfileFileName(), false);
  // A warning ends the command, whereas an error is only shown: if records were read in spite of
  // it, the first one is still loaded.
  if (opened.warning) {
    Ui().Message(*opened.warning, Severity::Warning);
    return;
  }
  if (opened.error) Ui().Message(*opened.error, Severity::Error);
  if (opened.records.empty()) return;
  TGmaRecord record = opened.records.front();
  // Whether mapping is disabled stays as the window has it; the file does not decide that.
  record.Disabled = Current().Disabled;
  LoadSetting(record);
}

void SoftProofWindow::SaveGma() {
  const auto file =
      Ui().ChooseFile("Save GMA Settings", profilePath_.parent_path().string(), kGmaFilter, true);
  if (!file) return;
  std::filesystem::path path = *file;
  // Only a name without an extension gets one; an extension the user typed is kept.
  if (path.extension().empty()) path += ".gma";
  // The description is set before the record is written, so the file carries the same name the
  // list head shows.
  SetShortString(Current().Description, gt::DescriptionFromFileName(path));
  listHead_ = GetShortString(Current().Description);
  if (!gt::SaveGmaFile(path, Current(), ProfileFileName()))
    Ui().Message("Unable to Save File!\r\r" + path.string(), Severity::Error);
}

// Writes to section GMA_0, the one QuickButton falls back on when no section has the wanted
// intent. The modes are read again afterwards, so that the list shows what the file now holds.
void SoftProofWindow::MakeDefault() {
  if (profilePath_.empty()) return;
  if (Ui().Question(kMakeDefaultQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  if (!gamut::GmaWrite(Current(), "GMA_0", profilePath_)) {
    Ui().Message("Unable to Save File!\r\r" + profilePath_.string(), Severity::Error);
    return;
  }
  ReadProfile();
}

void SoftProofWindow::Advanced() {
  // The question asks whether to cancel, so only an explicit No goes on, and the preset answer is
  // Yes.
  if (Ui().Question(kAdvancedQuestion, Buttons::YesNo, Answer::Yes) != Answer::No) return;
  gamut::RefreshPreviewUnmapped();
  if (services_.runGmaEditor) services_.runGmaEditor(profilePath_.string());
  // The editor was given the path of the profile, so the gamut data and the modes are read from
  // the file again when it returns.
  if (!profilePath_.empty()) {
    gamut::LoadProfileGamutData(profilePath_);
    ReadProfile();
  }
  // The editor and the reload leave the profile's own set in the engine: it
  // is the setting the window goes on with.
  LoadSetting(Current());
}

void SoftProofWindow::Samples() {
  const std::filesystem::path folder =
      services_.sampleFolder ? services_.sampleFolder() : std::filesystem::path();
  // The file name is settled before the wizard runs, because the wizard is told it and the list is
  // saved under it later.
  const auto file = gt::NextSampleFile(folder);
  if (!file) {
    Ui().Message("No free sample file name is left in " + folder.string(), Severity::Error);
    return;
  }
  // An empty list would leave nothing to print, so it is filled with AddAll first.
  if (List().Count() == 0) List().AddAll();
  SampleWizardInput input{file->filename().string(), List().VisibleRecords()};
  const bool ok = KeepingRecord(
      [&] { return services_.runSampleWizard ? services_.runSampleWizard(input) : false; });
  // The list is saved only after the wizard reports success, so a cancelled run leaves no sample
  // file behind.
  if (ok && !List().SaveWindowList(*file))
    Ui().Message("Unable to Save File!\r\r" + file->string(), Severity::Error);
}

void SoftProofWindow::Thumbnail() {
  if (Ui().Question(kThumbnailQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  // A copy, so building the thumbnail does not depend on the engine's record staying put.
  const TGmaRecord record = Current();
  gamut::Bitmap24 thumbnail = gamut::LabPreviewBitmap(record);
  if (thumbnail.Empty()) return;
  const int width = gamut::ColourEngine().preview.Width;
  const std::int32_t resolution = gt::ThumbnailResolution(width);
  // The view only points at the thumbnail's bytes, so the thumbnail must live until the request
  // returns. A row takes three bytes per pixel: 300 bytes for a width of 100.
  KvBitmap view{thumbnail.Width, thumbnail.Height, 24, thumbnail.Width * 3, thumbnail.Bgr.data()};
  // Request puts the window's record back before it returns, so the preview taken next shows the
  // setting being edited and not the one the print handler loaded.
  Request(kPrintRequestPicture, &view, resolution, resolution);
  // The clipboard gets the soft proof as the screen shows it: the print
  // form's bytes are no picture another program could show.
  const ui::Picture shown = ToPicture(gamut::PreviewBitmap(0, 0));
  Ui().SetClipboardImage(ClipboardImage{shown.width, shown.height, shown.rgb});
}

// Takes the result as it is at this moment; the settings themselves are written by
// RunSoftProofWindow once the window has closed.
void SoftProofWindow::Accept() {
  accepted_ = true;
  result_ = Current();
}

void SoftProofWindow::Cancel() {
  accepted_ = false;
}

void SoftProofWindow::EditRecord(const TGmaRecord &record, bool bringToFront) {
  // The window's record changes; its baseline stays.
  const TGmaRecord copy = record;
  // The copy guards against an argument that is the engine's own record, and it also supplies the
  // description afterwards.
  gamut::SetCurrentGma(copy);
  listHead_ = GetShortString(copy.Description);
  PositionsFromRecord();
  Changed();
  if (listener_) listener_(bringToFront);
}

int SoftProofWindow::PrintModeCount() {
  return static_cast<int>(modes_.size());
}

// The caller counts modes from 0, while ChoosePrintMode keeps 0 for the heading. The listener is
// told even when the index was out of range and nothing was loaded.
void SoftProofWindow::LoadPrintMode(int index) {
  ChoosePrintMode(index + 1);
  if (listener_) listener_(false);
}

// Returned by value, so the caller's record does not follow later edits.
TGmaRecord SoftProofWindow::CurrentRecord() {
  return Current();
}

void SoftProofWindow::BringToFront() {
  if (listener_) listener_(true);
}

// The same steps as the Samples command, then the listener is told without asking for the front.
void SoftProofWindow::PrintSamples() {
  Samples();
  if (listener_) listener_(false);
}

// The name without its folder, as handed to the functions that open and save GMA files; empty when
// there is no profile.
std::string SoftProofWindow::ProfileFileName() {
  return profilePath_.filename().string();
}

}  // namespace kv::dialogs

/*
 * Edits a working copy of the monitor settings, edit_, and hands it to the colour engine when
 * Preview() runs. The field, slider and palette setters change edit_ alone, so the caller has to
 * call Preview() before the effect can show; the two Nudge methods call it themselves. remembered_
 * is the state that Reset() and Cancel() return to: it starts as the engine's settings and moves
 * on when Apply() has saved. list_ holds the entries read from the monitors file, and selected_ is
 * a position in list_, not a section number.
 */
#include "Drivers/dialogs/monitor/monitor_tool.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/dialogs/common/bitmap_picture.h"
#include "Drivers/dialogs/monitor/editor_command.h"
#include "Drivers/dialogs/monitor/monitor_formulas.h"
#include "Drivers/job/preview/monitor_file.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {
namespace {

using gamut::MonitorField;

const char *getenvOr(const char *name) {
  const char *v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

// The initialisers follow the order in which the members are declared: files_ must exist before
// list_ loads through it, and remembered_ before edit_ copies it.
MonitorTool::MonitorTool(MonitorFiles files)
    : files_(std::move(files)),
      remembered_(gamut::ColourEngine().preview.Monitor),
      edit_(remembered_),
      list_(ReadMonitorList(files_.load())) {
  // With an empty list selected_ keeps its -1, meaning no monitor is chosen.
  if (!list_.empty()) selected_ = 0;
}

std::string MonitorTool::StatusText() const {
  std::string s = files_.path;
  // tolower() is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char. Just the displayed copy is lowered; files_.path keeps its
  // case for the editor.
  for (char &c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::vector<std::string> MonitorTool::Fields() const {
  std::vector<std::string> out;
  for (int i = 0; i < gamut::kMonitorFieldCount; ++i)
    out.push_back(FormatField(gamut::GetMonitorField(edit_, static_cast<MonitorField>(i))));
  out.push_back(std::to_string(edit_.PaletteLevel));
  return out;
}

std::vector<std::string> MonitorTool::PrimariesWhite() const {
  // Light adds up, so the white of the screen is the sum of the three primaries, component by
  // component: Y values of 20, 70 and 10 give a white Y of 100.
  return {FormatField(edit_.Red.X + edit_.Green.X + edit_.Blue.X),
          FormatField(edit_.Red.Y + edit_.Green.Y + edit_.Blue.Y),
          FormatField(edit_.Red.Z + edit_.Green.Z + edit_.Blue.Z)};
}

void MonitorTool::EditField(int field, const std::string &text) {
  if (field == ui::kMonitorFieldPalette) {
    // The value is limited while still a double, because a number too large for int has no defined
    // conversion. The cast drops the fraction, so 256.9 is kept as 256. Preview() later clamps the
    // level again to the engine's own range.
    edit_.PaletteLevel = static_cast<int>(std::clamp(ParseField(text), 0.0, 100000.0));
    return;
  }
  if (field < 0 || field >= gamut::kMonitorFieldCount) return;
  // A refused value (a gamma, white Y or brightness of 0 or below, or no
  // number at all) leaves the field as it was.
  gamut::SetMonitorField(edit_, static_cast<MonitorField>(field), ParseField(text));
}

int MonitorTool::BrightnessPosition() const {
  // The qualifier is needed: inside the class the plain name finds this member, which takes no
  // argument, and hides the free function.
  return dialogs::BrightnessPosition(edit_.FieldBrightness);
}

void MonitorTool::MoveBrightness(int position) {
  edit_.FieldBrightness = BrightnessFromPosition(position);
}

void MonitorTool::NudgeBrightness(int delta) {
  // The step is taken in slider positions, not in brightness units: value to position, shifted by
  // delta, then back to a value. A typed value that lies between two positions is therefore
  // replaced by that of a whole position.
  MoveBrightness(NudgePosition(BrightnessPosition(), delta, kBrightnessSliderMax));
  Preview();
}

int MonitorTool::FlarePosition() const {
  return dialogs::FlarePosition(edit_.FlareRatio);
}

void MonitorTool::MoveFlare(int position) {
  edit_.FlareRatio = FlareFromPosition(position);
}

void MonitorTool::NudgeFlare(int delta) {
  MoveFlare(NudgePosition(FlarePosition(), delta, kFlareSliderMax));
  Preview();
}

int MonitorTool::GammaLevel(int channel) const {
  const double g[3] = {edit_.RedGamma, edit_.GreenGamma, edit_.BlueGamma};
  // Channels are 0 red, 1 green and 2 blue. Others go to the nearest end, so -1 reads red and 5
  // reads blue, and the array is not overrun.
  return GammaSliderPosition(g[std::clamp(channel, 0, 2)]);
}

void MonitorTool::ReleaseGammaSlider(int channel, int level) {
  const MonitorField f[3] = {MonitorField::RedGamma, MonitorField::GreenGamma,
                             MonitorField::BlueGamma};
  gamut::SetMonitorField(edit_, f[std::clamp(channel, 0, 2)], GammaFromSlider(level));
}

std::vector<std::string> MonitorTool::PaletteChoices() const {
  std::vector<std::string> out;
  for (const PaletteChoice &c : kPaletteChoices) out.emplace_back(c.label);
  return out;
}

void MonitorTool::ChoosePalette(int choice) {
  // A choice outside the table, such as -1 for no selection, leaves the level alone.
  if (choice >= 0 && choice < static_cast<int>(kPaletteChoices.size()))
    edit_.PaletteLevel = kPaletteChoices[static_cast<std::size_t>(choice)].colours;
}

ui::Picture MonitorTool::PreviewPicture() {
  if (gamut::PreviewExists()) return ToPicture(gamut::PreviewBitmap(0, 0));
  // No picture from the host yet: the colour grid, in monitor colours.
  gamut::Bitmap24 grid = gamut::DefaultPreviewPicture();
  for (int y = 0; y < grid.Height; ++y)
    for (int x = 0; x < grid.Width; ++x) {
      // Each pixel is read before it is overwritten, so the grid can be converted in place. edit_
      // is not read here; changes to it must first reach the engine through Preview().
      const gamut::Rgb8 c = grid.Get(x, y);
      grid.Set(
          x, y,
          gamut::JabToMonitorRGB(gamut::NeutraliseDisplayBlack(gamut::RGBToJab(c.r, c.g, c.b))));
    }
  return ToPicture(grid);
}

void MonitorTool::Preview() {
  // The clamp is written back into edit_, so Fields() reports the limited palette level
  // afterwards, not the one typed.
  edit_.PaletteLevel =
      std::clamp(edit_.PaletteLevel, gamut::kMinPreviewColours, gamut::kMaxPreviewColours);
  // The engine gets the new settings before the refresh, which would otherwise redraw the picture
  // with the former ones.
  gamut::ColourEngine().preview.Monitor = edit_;
  gamut::ApplyMonitorSettings(edit_);
  if (gamut::PreviewExists()) gamut::RefreshPreview();
}

std::vector<std::string> MonitorTool::Monitors() const {
  std::vector<std::string> out;
  for (const MonitorEntry &e : list_) out.push_back(e.description);
  return out;
}

void MonitorTool::ChooseMonitor(int index) {
  if (index < 0 || index >= static_cast<int>(list_.size())) return;
  selected_ = index;
  // The section number comes from list_, but the values come from a fresh load of the file, so
  // changes made to it in an editor meanwhile are picked up.
  gamut::ReadMonitorSettings(
      files_.load(), gamut::MonitorSectionName(list_[static_cast<std::size_t>(index)].section),
      edit_);
  Preview();
}

void MonitorTool::AddCurrentToList() {
  // Run first so that the palette level is already clamped when edit_ is saved below. It takes
  // effect even if the user then cancels the name prompt.
  Preview();
  const auto answer =
      Ui().InputBox(kAddMonitorCaption, kAddMonitorPrompt, ProposedMonitorName(list_, selected_));
  if (!answer || answer->empty()) return;
  // Shortened before the section is looked up, so that the section is chosen for the same name
  // that gets stored.
  const std::string name = answer->substr(0, gamut::kMonitorDescriptionChars);
  const int section = SectionForNewEntry(list_, selected_, name);
  if (section < 0) {
    Ui().Message(kMonitorListFullMessage, Severity::Warning);
    return;
  }
  ini::IniFile doc = files_.load();
  // The new name goes into a copy; edit_ keeps its own description.
  gamut::TMonitorSettings s = edit_;
  s.Description = name;
  gamut::WriteMonitorSettings(doc, gamut::MonitorSectionName(section), s);
  if (!files_.save(doc)) {
    Ui().Message("Could not write \"" + files_.path + "\".", Severity::Error);
    return;
  }
  list_ = ReadMonitorList(doc);
  // The new entry may stand anywhere in the reread list, so it is found again by its section
  // number.
  for (std::size_t i = 0; i < list_.size(); ++i)
    if (list_[i].section == section) selected_ = static_cast<int>(i);
}

void MonitorTool::EditList() {
  const std::vector<std::string> argv =
      EditorCommand(files_.path, getenvOr("VISUAL"), getenvOr("EDITOR"), ProgramOnPath);
  if (argv.empty()) {
    Ui().Message("No text editor was found to open \"" + files_.path +
                     "\" (install xdg-utils or set $VISUAL or $EDITOR).",
                 Severity::Warning);
    return;
  }
  // The user edits his own copy, not the one shipped beside the host.
  std::error_code ec;
  if (!std::filesystem::exists(files_.path, ec)) files_.save(files_.load());
  std::string why;
  if (!files_.launch(argv, &why))
    Ui().Message("Could not start " + argv[0] + ": " + why, Severity::Error);
}

bool MonitorTool::Apply() {
  if (Ui().Question(kRecordMonitorQuestion, Buttons::YesNo, Answer::No) != Answer::Yes)
    return false;
  Preview();
  edit_.Description = std::string(kCurrentMonitorName);
  // Preview() copied edit_ before the description changed, so the engine's record is set once
  // more.
  gamut::ColourEngine().preview.Monitor = edit_;
  ini::IniFile doc = files_.load();
  gamut::WriteMonitorSettings(doc, gamut::MonitorSectionName(0), edit_);
  if (!files_.save(doc)) {
    Ui().Message("Could not write \"" + files_.path + "\".", Severity::Error);
    return false;
  }
  list_ = ReadMonitorList(doc);
  // Moved on only after the save succeeded; after a failed one Reset() still returns to the
  // earlier settings.
  remembered_ = edit_;
  return true;
}

void MonitorTool::Reset() {
  edit_ = remembered_;
  // Previewed changes are already in the engine, so restoring edit_ alone would leave them in use.
  // Cancel() relies on this too.
  Preview();
}

void MonitorTool::Cancel() {
  Reset();
}

bool ShowMonitorTool() {
  const ui::UiModuleEntry *module = ui::Module();
  if (module == nullptr) return false;
  MonitorTool tool({[] { return preview::LoadMonitorsFile(); },
                    [](const ini::IniFile &doc) { return preview::SaveMonitorsFile(doc); },
                    preview::MonitorsFileForWriting().string(),
                    [](const std::vector<std::string> &argv, std::string *why) {
                      return platform::LaunchDetached(argv, why);
                    }});
  // data() can serve as a C string because the name views a whole string literal. The tool is a
  // local object, so it must not be used after exec() returns.
  return module->exec(kMonitorWindowName.data(), &tool) == ui::DialogResult::Accepted;
}

}  // namespace kv::dialogs

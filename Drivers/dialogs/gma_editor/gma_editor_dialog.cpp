/*
 * Holds the state behind the mapping editor and turns clicks, drags and commands into edits of the
 * engine's current mapping record. An edit of the record is followed by Changed, which maps the
 * source gamut again and refreshes the picked colour; when the whole record is replaced, Loaded
 * runs first so that the controls follow it. Description and intent live in the editor's own
 * members and are handed over when the set is written or copied. View then builds what the window
 * shows from all this. The engine is shared, so the destructor puts back or frees what the editor
 * switched or loaded.
 */
#include "Drivers/dialogs/gma_editor/gma_editor_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gamut/source_gamut.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/colour_report.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/common/bitmap_picture.h"
#include "Drivers/dialogs/gamut_tools/derived_hue_parameters.h"
#include "Drivers/dialogs/gamut_tools/gma_clipboard.h"
#include "Drivers/dialogs/gamut_tools/gma_files.h"
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"
#include "Drivers/dialogs/gma_editor/editor_prompts.h"
#include "Drivers/dialogs/gma_editor/gamut_bars.h"
#include "Drivers/dialogs/gma_editor/text_editor_command.h"
#include "Drivers/dialogs/monitor/editor_command.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs::gma_editor {
namespace {

namespace gt = gamut_tools;
using ui::GmaEditorCommand;
using ui::GmaEditorToggle;

// The position is the slider's index, and slider i stands for Values[i + 1] of the record:
// "Contrast", index 1, edits Values[2].
constexpr const char *kSliderCaptions[5] = {"Clipping %", "Contrast", "Saturation", "Brightness",
                                            "Gamma"};
// The order is that of HueValues in a hue entry, because parameter_ indexes both.
constexpr const char *kParameterCaptions[kHueParameterCount] = {
    "HUE SHIFT (F1)", "LTAR SPRD (F2)", "TARGET (F3)", "L SKEW (F4)",
    "L RANGE (F5)",   "C RANGE (F6)",   "POLAR BLND"};
// The index is the number stored in the record's Method, so a new entry also needs the limits in
// SetMethod and View raised.
constexpr const char *kMethods[] = {"0. Default", "1. K Clip"};
constexpr const char *kIntents[] = {"0 Default", "1 Accurate", "2 Saturation",
                                    "3 Photo",   "4 Pleasant", "5 Logo"};
// Same order as the limited ink amounts an inspection returns; Inspect copies them by index.
constexpr const char *kInkNames[ui::kGmaInkCount] = {"Black",  "Cyan",   "Magenta",
                                                     "Yellow", "Orange", "Green"};
// Has to equal the number of entries in kIntents: the intent is clamped with it and then used as
// an index into that list.
constexpr int kIntentCount = 6;

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double Radians(int degrees) {
  return degrees * kRadiansPerDegree;
}

// Rounds an angle in radians to a whole degree from 0 to 359. One turn is added to a negative
// angle, so -90 becomes 270, which is enough for what atan2 returns. The final % catches rounding
// up to a full turn: 359.7 rounds to 360 and becomes 0.
int WholeDegrees(double hue) {
  double d = hue / kRadiansPerDegree;
  if (d < 0) d += 360;
  return static_cast<int>(std::lround(d)) % 360;
}

ui::GmaSwatch Swatch(const gamut::Rgb8 &c) {
  return {true, c.r, c.g, c.b};
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// The preview's source colours as a picture again, for a palette of
// another size.
gamut::Bitmap24 PreviewSource(const gamut::PreviewState &p) {
  gamut::Bitmap24 b(p.Width, p.Height);
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * p.Width + x;
      // A pixel without a valid palette entry is skipped and stays as the bitmap was created,
      // instead of being read out of bounds.
      if (i >= p.Pixels.size() || p.Pixels[i] >= p.Palette.size()) continue;
      const gamut::TPreviewColour &c = p.Palette[p.Pixels[i]];
      b.Set(x, y, {c.SourceR, c.SourceG, c.SourceB});
    }
  return b;
}

// The palette size setting back as it was once the picture is made: the
// editor's sizes are for its own preview only.
class PaletteSizeScope {
 public:
  // The old size is saved in the initialiser, before the body changes it.
  explicit PaletteSizeScope(int n) : saved_(gamut::ColourEngine().preview.PaletteColours) {
    gamut::SetPreviewColours(n);
  }
  ~PaletteSizeScope() { gamut::ColourEngine().preview.PaletteColours = saved_; }
  // A copy would write the saved size back a second time, at a moment nobody expects.
  PaletteSizeScope(const PaletteSizeScope &) = delete;
  PaletteSizeScope &operator=(const PaletteSizeScope &) = delete;

 private:
  int saved_;
};

}  // namespace

GmaEditorContext DesktopGmaEditorContext(const std::string &profilePath) {
  GmaEditorContext c;
  c.profilePath = profilePath;
  c.launch = platform::LaunchDetached;
  // The environment is read when a command is asked for, not when the context is made. An unset
  // variable goes on as an empty text, not as a null pointer.
  c.editorCommand = [](const std::string &path) {
    const char *visual = std::getenv("VISUAL"), *editor = std::getenv("EDITOR");
    return TextEditorCommand(path, visual ? visual : "", editor ? editor : "", ProgramOnPath);
  };
  return c;
}

GmaEditor::GmaEditor(GmaEditorContext context, GmaEditorMemory &memory)
    : context_(std::move(context)), memory_(memory), barCount_(kDefaultBarCount) {
  // The sliders start at fixed positions and not at the record's values; they follow the record
  // from the first call of Loaded.
  std::copy(std::begin(kStartingSliders), std::end(kStartingSliders), sliders_.begin());
  const TGmaRecord &r = Record();
  description_ = GetShortString(r.Description);
  // An intent outside 0 to 5 is brought to the nearer end, so that it can index the captions.
  intent_ = std::clamp(r.RenderingIntent, 0, kIntentCount - 1);
  // Remembered because the LcMap toggle writes straight to this engine flag; the destructor
  // compares with it.
  lcMapAtOpening_ = gamut::ColourEngine().gma.GmaRecordRead;
  // DrawPreview has to be on before the call at the end, since UpdatePreviewPicture does nothing
  // without it.
  toggles_[static_cast<int>(GmaEditorToggle::DrawPreview)] = true;
  toggles_[static_cast<int>(GmaEditorToggle::LcMap)] = lcMapAtOpening_;
  toggles_[static_cast<int>(GmaEditorToggle::Gm)] = true;
  UpdatePreviewPicture();
}

// Puts the LcMap flag back and, if it differed, maps the source gamut again so that the mapped
// boundary fits the flag. Edits of the mapping record are not undone: they stay in the engine
// after the editor closes.
GmaEditor::~GmaEditor() {
  auto &engine = gamut::ColourEngine();
  if (engine.gma.GmaRecordRead != lcMapAtOpening_) {
    engine.gma.GmaRecordRead = lcMapAtOpening_;
    gamut::GmaMapSourceGamut();
  }
  // The 2-megabyte table is held only while someone needs it.
  if (tableLoaded_) gamut::FreeSeparationLut();
  // Table and curves are freed on the strength of their own flags, which LoadTable sets when the
  // editor itself loaded them; those the engine already held stay.
  if (curvesLoaded_) gamut::FreeCurves();
}

// The engine's own record, not a copy: what is written through this reference is in force for the
// next mapping. Keeping a state for later takes a copy, as Keep and the memory slots do.
TGmaRecord &GmaEditor::Record() {
  return gamut::ColourEngine().gma.CurrentGma;
}

bool GmaEditor::Toggle(GmaEditorToggle t) const {
  return toggles_[static_cast<int>(t)];
}

// Puts the view together anew at each call from the members, the record and the engine's gamuts,
// so handlers just change state. Two pictures are kept between calls instead: preview_ and plane_,
// which the handlers have to renew or empty themselves.
ui::GmaEditorView GmaEditor::View() {
  auto &engine = gamut::ColourEngine();
  const TGmaRecord &r = Record();
  ui::GmaEditorView v;
  v.title = kTitle;
  v.profileLabel = context_.profilePath.empty() ? kNoProfileLabel : context_.profilePath;
  for (int i = 0; i < 5; ++i) {
    v.sliderCaptions[i] = kSliderCaptions[i];
    v.sliders[i] = sliders_[i];
    v.sliderLabels[i] = std::to_string(sliders_[i]);
  }
  v.methods.assign(std::begin(kMethods), std::end(kMethods));
  // Clamped for the list alone; the record keeps the number it has.
  v.method = std::clamp(r.Method, 0, 1);
  v.intents.assign(std::begin(kIntents), std::end(kIntents));
  v.intent = intent_;
  for (int n = 0; n < kVisibleSections; ++n) v.sections.push_back("GMA_" + std::to_string(n));
  v.section = section_;
  v.description = description_;
  v.parameters.assign(std::begin(kParameterCaptions), std::end(kParameterCaptions));
  v.parameter = parameter_;
  v.hue = hue_;

  // Declared out here because the graph marks hold a pointer to it, which must be valid while the
  // graph is drawn.
  ChromaCurves curves;
  if (chromaCurves_) {
    // One sample per whole degree, so the index into either curve is the hue.
    for (int d = 0; d < 360; ++d) {
      curves.printer.push_back(gamut::GamutMaxChroma(engine.gamuts.DestGamut, Radians(d)));
      curves.display.push_back(gamut::GamutMaxChroma(engine.gamuts.SourceGamut, Radians(d)));
    }
  }
  // The hover mark is left out while an entry is being dragged, and the curves are passed as null
  // when they are switched off.
  HueGraphMarks marks{hue_, dragging_ ? std::nullopt : hoverX_, chromaCurves_ ? &curves : nullptr};
  v.hueGraph = DrawHueGraph(r, parameter_, marks);
  // During a drag the text stays with the grabbed entry, whatever the pointer last hovered over.
  const std::optional<int> entry = dragging_ ? dragged_ : hoverEntry_;
  if (entry) {
    const TGmaHueEntry &h = r.Hues[*entry];
    v.hueGraphTexts.push_back(
        {4, 2, GetShortString(h.Name) + " " + Fixed(h.HueValues[parameter_], 3)});
  } else if (hoverX_) {
    // With no entry under the pointer, its column is read as a hue in degrees, and the value shown
    // is the one GmaHueValue gives for that hue.
    v.hueGraphTexts.push_back({4, 2,
                               std::to_string(*hoverX_) + " " +
                                   Fixed(gamut::GmaHueValue(r, parameter_, Radians(*hoverX_)), 3)});
  }
  // The number stands 3 pixels right of the hue's column but starts at least 28 pixels before the
  // right edge, so that it still has room at high hues.
  v.hueGraphTexts.push_back({std::min(hue_ + 3, ui::kGmaHueGraphWidth - 28),
                             ui::kGmaHueGraphHeight - 16, std::to_string(hue_)});

  v.gamutSection = DrawGamutSection(engine.gamuts, r, Radians(hue_), plane_, marks_);
  v.barCount = barCount_;
  v.bars = DrawGamutBars(GamutBars(engine, Radians(hue_), barCount_));
  v.preview = preview_;
  v.picked = pickedSwatch_;
  v.reproduced = reproducedSwatch_;
  v.toggles = toggles_;
  for (int s = 0; s < 2; ++s) v.slotFilled[s] = memory_.Slots[s].has_value();
  v.kept = memory_.Kept.has_value();
  v.minAngle = std::to_string(std::lround(minAngleDegrees_));
  v.inspection = inspection_;
  v.inks = inks_;
  for (int k = 0; k < ui::kGmaInkCount; ++k)
    v.inkLabels[k] = std::string(kInkNames[k]) + " " + std::to_string(inks_[k]);
  v.status = status_;
  v.beeps = beeps_;
  return v;
}

// Has to follow an edit of the record, the models or the black points. The source gamut is mapped
// first, because RefreshPick hands the engine's gamuts to the mapping. The preview follows along
// just with QuickMap on; otherwise it keeps its old colours until it is refreshed on request.
void GmaEditor::Changed() {
  gamut::GmaMapSourceGamut();
  if (Toggle(GmaEditorToggle::QuickMap) && gamut::PreviewExists()) {
    gamut::RefreshPreview();
    UpdatePreviewPicture();
  }
  RefreshPick();
}

// Copies the record into the controls after it was replaced as a whole. It maps nothing, so
// callers go on to Changed.
void GmaEditor::Loaded() {
  const TGmaRecord &r = Record();
  for (int i = 0; i < 5; ++i)
    sliders_[i] = std::clamp(static_cast<int>(std::lround(r.Values[i + 1] * 100)), 0, 100);
  description_ = GetShortString(r.Description);
  intent_ = std::clamp(r.RenderingIntent, 0, kIntentCount - 1);
}

void GmaEditor::UpdatePreviewPicture() {
  // With drawing off the last picture stays on show.
  if (!Toggle(GmaEditorToggle::DrawPreview)) return;
  preview_ = ToPicture(gamut::PreviewBitmap(0, 0));
}

// Works out marks and swatches from the picked RGB each time, not from earlier results, so a
// changed record, model or Mon toggle shows in full.
void GmaEditor::RefreshPick() {
  if (!picked_) return;
  auto &engine = gamut::ColourEngine();
  const gamut::Jab jab = gamut::RGBToJab(engine.models, picked_->r, picked_->g, picked_->b);
  // The mapping overwrites its arguments, so it gets a copy and jab stays the unmapped point.
  gamut::Jab mapped = jab;
  const gamut::GmaContext ctx{Record(), engine.gamuts, engine.gma.GmaRecordRead};
  gamut::GmaMapColour(ctx, mapped.J, mapped.a, mapped.b);
  // Chroma is the distance from the neutral axis: a = 3 and b = 4 give C = 5.
  marks_.picked = SectionPoint{jab.J, std::hypot(jab.a, jab.b)};
  marks_.reproduced = SectionPoint{mapped.J, std::hypot(mapped.a, mapped.b)};
  const bool monitor = Toggle(GmaEditorToggle::Mon);
  // Without Mon the picked colour is shown exactly as picked, with no way through the colour model
  // and back.
  pickedSwatch_ = Swatch(monitor ? gamut::JabToMonitorRGB(engine.models, jab) : *picked_);
  reproducedSwatch_ = Swatch(monitor ? gamut::JabToMonitorRGB(engine.models, mapped)
                                     : gamut::JabToRGB(engine.models, mapped));
}

void GmaEditor::Inspect() {
  if (!picked_) {
    status_ = "Pick a colour to inspect.";
    return;
  }
  auto &engine = gamut::ColourEngine();
  TGmaRecord &r = Record();
  // "GM" off: the colour goes to the table unmapped.
  const std::uint8_t disabled = r.Disabled;
  if (!Toggle(GmaEditorToggle::Gm)) r.Disabled = 1;
  const gamut::ColourInspection ins =
      gamut::InspectColourWithInks(engine, picked_->r, picked_->g, picked_->b, false);
  // The flag sits in the engine's own record, so it is put back straight after the call; left at 1
  // it would act on later mappings too.
  r.Disabled = disabled;
  inspection_ = ins.lines;
  for (int k = 0; k < ui::kGmaInkCount; ++k) inks_[k] = ins.limited[k];
  // The report replaces the clipboard's contents at each inspection, also at one that follows from
  // a pick with Lut on or from stepping a hue entry.
  std::string text;
  for (const auto &line : inspection_) text += line + "\r\n";
  Ui().SetClipboardText(text);
  status_ = engine.profile.CurrentLut ? "" : "No table is loaded: every ink is 0 (\"Load\").";
}

void GmaEditor::SetSlider(int which, int position) {
  if (which < 0 || which >= 5) return;
  position = std::clamp(position, 0, 100);
  sliders_[which] = position;
  // The reverse of Loaded: position 25 on slider 1 sets Values[2] to 0.25.
  Record().Values[which + 1] = position / 100.0;
  Changed();
}

void GmaEditor::SetMethod(int index) {
  if (index < 0 || index > 1) return;
  Record().Method = index;
  Changed();
}

// Leaves the record alone, so nothing needs mapping again; WriteToProfile and CopyToClipboard hand
// intent_ over.
void GmaEditor::SetIntent(int index) {
  if (index < 0 || index >= kIntentCount) return;
  intent_ = index;
}

// Takes any name, trimmed. Whether it may be written is checked in WriteToProfile; reading uses it
// as it stands.
void GmaEditor::SetSection(const std::string &name) {
  section_ = std::string(ini::Trim(name));
}

void GmaEditor::SetDescription(const std::string &text) {
  description_ = text;
}

void GmaEditor::ChooseParameter(int index) {
  if (index < 0 || index >= kHueParameterCount) return;
  parameter_ = index;
}

void GmaEditor::SetHue(int degrees) {
  // Brings any number of degrees into 0 to 359. In C++ -30 % 360 is -30; adding 360 gives 330, and
  // the second % leaves it. For 400 the steps are 40, 400, 40.
  const int h = ((degrees % 360) + 360) % 360;
  // The same hue again must not throw away the painted plane and the click marks.
  if (h == hue_) return;
  hue_ = h;
  // Plane and click marks were made for the old hue and would be wrong at the new one.
  plane_ = {};
  marks_.clicked.reset();
  marks_.mapped.reset();
}

void GmaEditor::SetBarCount(int count) {
  barCount_ = std::clamp(count, 1, kMaxBarCount);
}

void GmaEditor::SetToggle(GmaEditorToggle which, bool on) {
  const int i = static_cast<int>(which);
  // The toggle comes from outside as an enum value, so it is checked before it indexes the array.
  if (i < 0 || i >= ui::kGmaToggleCount) return;
  // Stored before the switch, since the calls below read the toggles back through Toggle.
  toggles_[i] = on;
  switch (which) {
    case GmaEditorToggle::LcMap:
      gamut::ColourEngine().gma.GmaRecordRead = on;
      Changed();
      break;
    // Repaints the plane in its other colours, but not before DrawRgb was asked for once.
    case GmaEditorToggle::Mapped:
      if (drawRgb_) Run(GmaEditorCommand::DrawRgb);
      break;
    case GmaEditorToggle::QuickMap:
    case GmaEditorToggle::DrawPreview:
      // Switching on catches up with edits made in the meantime; switching off leaves the last
      // picture.
      if (on && gamut::PreviewExists()) {
        gamut::RefreshPreview();
        UpdatePreviewPicture();
      }
      break;
    case GmaEditorToggle::Mon:
      RefreshPick();
      break;
    // Nothing to do at the switch: Inspect reads Gm, and PickColour reads Lut, when they need
    // them.
    case GmaEditorToggle::Gm:
    case GmaEditorToggle::Lut:
      break;
  }
}

// A press on an entry grabs it for dragging, and a press on the bare graph chooses the hue of that
// column. Drags count just between a press on an entry and the release.
void GmaEditor::HueGraphMouse(ui::GmaMouse what, int x, int y, bool ctrl) {
  const bool inside = x >= 0 && x < ui::kGmaHueGraphWidth && y >= 0 && y < ui::kGmaHueGraphHeight;
  switch (what) {
    case ui::GmaMouse::Move:
      hoverX_ = inside ? std::optional<int>(x) : std::nullopt;
      hoverEntry_ = inside ? HueGraphHit(Record(), parameter_, x, y) : std::nullopt;
      break;
    case ui::GmaMouse::Press:
      // The entry is tested first, so grabbing one does not move the viewed hue.
      if (const auto hit = HueGraphHit(Record(), parameter_, x, y)) {
        dragged_ = hit;
        dragging_ = true;
      } else if (inside) {
        SetHue(x);
      }
      break;
    case ui::GmaMouse::Drag:
      if (!dragging_ || !dragged_) break;
      DragHueEntry(Record(), parameter_, *dragged_, y, ctrl);
      Changed();
      break;
    case ui::GmaMouse::Release:
      // dragged_ is kept on purpose of use: StepUp and StepDown work on the entry grabbed last.
      dragging_ = false;
      break;
    case ui::GmaMouse::Leave:
      hoverX_.reset();
      hoverEntry_.reset();
      break;
  }
}

void GmaEditor::SectionClick(int x, int y) {
  if (x < 0 || x >= ui::kGmaSectionWidth || y < 0 || y >= ui::kGmaSectionHeight) return;
  const SectionPoint p = SectionPointAt(x, y);
  const double h = Radians(hue_);
  // Chroma and the viewed hue are turned back into a and b: C = 30 at 90 degrees gives a close to
  // 0 and b = 30.
  gamut::Jab jab{p.J, p.C * std::cos(h), p.C * std::sin(h)};
  gamut::GmaMapColour(jab.J, jab.a, jab.b);
  // p still holds the clicked point, since the mapping changed jab alone.
  marks_.clicked = p;
  marks_.mapped = SectionPoint{jab.J, std::hypot(jab.a, jab.b)};
}

void GmaEditor::BarsClick(int x, int y) {
  const auto bar = BarAt(x, y, barCount_);
  if (!bar) return;
  // Built again with the hue and count View draws with, so the index from BarAt fits. The unmapped
  // colour is taken because RefreshPick does the mapping itself.
  const auto bars = GamutBars(gamut::ColourEngine(), Radians(hue_), barCount_);
  const gamut::Rgb8 c = bars[static_cast<std::size_t>(*bar)].unmapped;
  PickColour(c.r, c.g, c.b);
}

// A right click pastes a picture wherever it lands; a left click picks the source colour of the
// pixel, not the mapped one on show, as the pick is mapped afterwards.
void GmaEditor::PreviewClick(int x, int y, bool right) {
  if (right) {
    PreviewFromClipboard();
    return;
  }
  const gamut::PreviewState &p = gamut::ColourEngine().preview;
  if (!p.Exists() || x < 0 || y < 0 || x >= p.Width || y >= p.Height) return;
  const std::size_t i = static_cast<std::size_t>(y) * p.Width + x;
  if (i >= p.Pixels.size() || p.Pixels[i] >= p.Palette.size()) return;
  const gamut::TPreviewColour &c = p.Palette[p.Pixels[i]];
  PickColour(c.SourceR, c.SourceG, c.SourceB);
}

void GmaEditor::PickColour(int r, int g, int b) {
  picked_ = gamut::Rgb8{std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)};
  const gamut::Jab jab = gamut::RGBToJab(picked_->r, picked_->g, picked_->b);
  // A colour with a and b both 0 has no hue, and atan2 would turn the view to 0; the viewed hue
  // stays instead.
  if (std::hypot(jab.a, jab.b) > 0) SetHue(WholeDegrees(std::atan2(jab.b, jab.a)));
  // Called whether or not the hue changed, because SetHue returns early on the same hue and does
  // not touch the picked marks.
  RefreshPick();
  if (Toggle(GmaEditorToggle::Lut)) Inspect();
}

// Carries out one button. The status is cleared first, so a message lasts until the next command.
// Where a number is asked for, a cancelled prompt returns before anything is changed.
void GmaEditor::Run(GmaEditorCommand command) {
  auto &engine = gamut::ColourEngine();
  auto &g = engine.gamuts;
  status_.clear();
  switch (command) {
    case GmaEditorCommand::Hue:
      DeriveHue();
      return;
    case GmaEditorCommand::ChromaPeaks:
      gt::HueShiftsToChromaPeaks(Record(), g.DestGamut);
      Changed();
      return;
    case GmaEditorCommand::Targets:
      gt::TargetsAtCusp(Record(), g.DestGamut);
      Changed();
      return;
    case GmaEditorCommand::Spreads: {
      const auto amount = AskNumber("Set KPOINT", "Enter the amount of CUSP Chroma 0-1.0", "0.66");
      if (!amount) return;
      gt::SpreadsFromCuspChroma(Record(), g.DestGamut, *amount);
      Changed();
      return;
    }
    case GmaEditorCommand::Windows: {
      const auto ofCusp = AskNumber("Set KPOINT", "Enter the amount 0..1.0 % of Cusp L*", "0.80");
      if (!ofCusp) return;
      // Both numbers are asked for before the record is edited, so cancelling the second leaves it
      // whole.
      const auto above = AskNumber("Set KPOINT", "Enter the amount 0..100 +above BP L*", "8");
      if (!above) return;
      gt::WindowsBetweenBlackAndCusp(Record(), g.DestGamut, g.DestBlackJ, *ofCusp, *above);
      Changed();
      return;
    }
    case GmaEditorCommand::ChromaCurves:
      chromaCurves_ = !chromaCurves_;
      return;
    case GmaEditorCommand::Clear:
      for (auto &h : Record().Hues) h.HueValues[parameter_] = 0;
      Changed();
      return;
    case GmaEditorCommand::StepDown:
    case GmaEditorCommand::StepUp:
      // Steps the entry grabbed last, for the parameter chosen now. The inspection below runs even
      // if the step reports no change.
      if (!dragged_) return;
      if (StepHueEntry(Record(), parameter_, *dragged_,
                       command == GmaEditorCommand::StepUp ? 1 : -1))
        Changed();
      if (picked_) Inspect();
      return;
    case GmaEditorCommand::WriteToProfile:
      WriteToProfile();
      return;
    case GmaEditorCommand::ReadFromProfile:
      ReadFromProfile();
      return;
    case GmaEditorCommand::CopyToClipboard:
      CopyToClipboard();
      return;
    case GmaEditorCommand::Reset:
      gamut::GmaSetDefaults(Record());
      Loaded();
      Changed();
      return;
    case GmaEditorCommand::Keep:
      memory_.Kept = Record();
      return;
    case GmaEditorCommand::BringBack:
      if (!memory_.Kept) return;
      // Kept stays filled, so the same set can be brought back again.
      Record() = *memory_.Kept;
      Loaded();
      Changed();
      return;
    case GmaEditorCommand::OpenProfile:
      OpenProfile();
      return;
    case GmaEditorCommand::SaveGbd:
      SaveGbd(false);
      return;
    case GmaEditorCommand::SaveGbdInProfile:
      SaveGbd(true);
      return;
    case GmaEditorCommand::SmoothHa:
      Smooth(SmoothWhat::Hue);
      return;
    case GmaEditorCommand::SmoothLa:
      Smooth(SmoothWhat::Elevation);
      return;
    case GmaEditorCommand::SmoothInk:
      Smooth(SmoothWhat::Ink);
      return;
    case GmaEditorCommand::SetMinAngle: {
      const auto a = AskNumber("Set Min Angle", "Enter Minimum Angle Tolerance ",
                               std::to_string(std::lround(minAngleDegrees_)));
      // Held in degrees; Smooth converts it to radians.
      if (a) minAngleDegrees_ = *a;
      return;
    }
    case GmaEditorCommand::RecalcPolar:
      RecalcPolar();
      return;
    case GmaEditorCommand::Crt:
      gamut::BuildSourceGamut();
      Changed();
      return;
    case GmaEditorCommand::SetView:
      gamut::SetupModels();
      Changed();
      return;
    case GmaEditorCommand::SetBlackPointCrt: {
      const auto j = AskNumber("BLACKPOINT CRT", "ENTER BLACKPOINT RGB", Fixed(g.SourceBlackJ, 2));
      if (!j) return;
      g.SourceBlackJ = *j;
      Changed();
      return;
    }
    case GmaEditorCommand::ClearBlackLocus:
      gamut::SetMediaBlack(gamut::Xyz{0, 0, 0});
      // The black point is set before the models are set up, and the mapping comes last, as in
      // OpenProfile.
      gamut::SetupModels();
      Changed();
      return;
    case GmaEditorCommand::SetPreview:
      SetPreview();
      return;
    case GmaEditorCommand::GetPreviewBm:
      if (!gamut::PreviewExists()) {
        status_ = "There is no preview picture.";
        return;
      }
      gamut::RefreshPreview();
      // Assigned directly and not through UpdatePreviewPicture, so the picture appears even with
      // DrawPreview off.
      preview_ = ToPicture(gamut::PreviewBitmap(0, 0));
      return;
    case GmaEditorCommand::PreviewFromClipboard:
      PreviewFromClipboard();
      return;
    case GmaEditorCommand::DrawRgb:
      // Stays set from here on, which lets the Mapped toggle repaint the plane.
      drawRgb_ = true;
      plane_ = DrawRgbPlane(engine, Radians(hue_), Toggle(GmaEditorToggle::Mapped),
                            Toggle(GmaEditorToggle::Mon));
      return;
    case GmaEditorCommand::Inspect:
      Inspect();
      return;
    case GmaEditorCommand::Load:
      LoadTable();
      // Runs even if loading failed; with a colour picked, the status then tells that no table is
      // loaded.
      Inspect();
      return;
    case GmaEditorCommand::EditCurrent:
      EditCurrent();
      return;
  }
}

void GmaEditor::DeriveHue() {
  const auto model = context_.profilePath.empty()
                         ? std::nullopt
                         : gt::ReadPrinterPrimaries(ini::IniFile::Load(context_.profilePath));
  if (!model) {
    Ui().Message("The profile has no printer model: the hue shifts cannot be derived.",
                 Severity::Warning);
    return;
  }
  const auto amount = AskNumber("Set HueShift", "Enter the amount of Hue Shift 0-1.0", "1.0");
  if (!amount) return;
  gt::DeriveHueShifts(Record(), *amount, model);
  Changed();
}

// All checks come before the question, so nobody confirms a write that cannot start. The answer
// offered is No.
void GmaEditor::WriteToProfile() {
  if (!gt::WritableGmaSection(section_)) {
    Ui().Message("Only the sections GMA_0 to GMA_20 can be written: \"" + section_ + "\" is none.",
                 Severity::Warning);
    return;
  }
  if (context_.profilePath.empty()) {
    Ui().Message("No profile is open.", Severity::Warning);
    return;
  }
  if (Ui().Question(kWriteQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  if (gt::WriteGmaToProfile(Record(), description_, intent_, section_, context_.profilePath)) {
    Beep();
  } else {
    Ui().Message("Could not write \"" + context_.profilePath + "\".", Severity::Error);
  }
}

void GmaEditor::ReadFromProfile() {
  if (context_.profilePath.empty()) {
    Ui().Message("No profile is open.", Severity::Warning);
    return;
  }
  // Reads straight into the engine's record, so both the controls and the mapping have to follow.
  gamut::GmaRead(Record(), section_, std::filesystem::path(context_.profilePath));
  Loaded();
  Changed();
}

void GmaEditor::CopyToClipboard() {
  // A copy takes the edited description and intent, and the engine's record keeps its own. The
  // description is cut to the length limit before it is stored.
  TGmaRecord copy = Record();
  SetShortString(copy.Description, description_.substr(0, gt::kMaxDescriptionChars));
  copy.RenderingIntent = intent_;
  Ui().SetClipboardText(gt::GmaClipboardText(copy));
}

// The other button reads the set GMA_0 to GMA_3 from the profile. The main one builds a preset,
// makes it current and writes it at once, without the question WriteToProfile asks.
void GmaEditor::IntentButton(int which, bool otherButton) {
  if (which < 0 || which > 3) return;
  const std::string section = "GMA_" + std::to_string(which);
  if (otherButton) {
    section_ = section;
    ReadFromProfile();
    return;
  }
  auto &g = gamut::ColourEngine().gamuts;
  const gt::IntentPreset preset = gt::BuildIntentPreset(static_cast<gt::IntentButton>(which),
                                                        Record(), g.DestGamut, g.DestBlackJ);
  // In force from here on, even if no profile is open or the write fails; then just the writing is
  // missing.
  Record() = preset.record;
  section_ = preset.section;
  Loaded();
  Changed();
  if (context_.profilePath.empty()) {
    Ui().Message("No profile is open.", Severity::Warning);
  } else if (gamut::GmaWrite(Record(), preset.section,
                             std::filesystem::path(context_.profilePath))) {
    Beep();
  } else {
    Ui().Message("Could not write \"" + context_.profilePath + "\".", Severity::Error);
  }
}

// A right click stores the record and goes on to load that same slot, so the controls are set from
// it too. A left click on an empty slot does nothing.
void GmaEditor::MemoryButton(int slot, bool right) {
  if (slot < 0 || slot > 1) return;
  auto &stored = memory_.Slots[static_cast<std::size_t>(slot)];
  if (right) stored = Record();
  if (!stored) return;
  Record() = *stored;
  Loaded();
  Changed();
}

// Takes the white, the black and the printer's boundary from the chosen profile. The mapping
// record is left as it is; ReadFromProfile fetches a set.
void GmaEditor::OpenProfile() {
  const std::string folder =
      context_.profilePath.empty()
          ? gamut::ProfilesFolder().string()
          : std::filesystem::path(context_.profilePath).parent_path().string();
  const auto file =
      Ui().ChooseFile("Open Profile", folder, "*.ICC (*.ICC *.icc);;*.INI (*.INI *.ini)", false);
  if (!file) return;
  const ini::IniFile doc = ini::IniFile::Load(*file);
  // Tested before the engine is touched, so a wrong file changes nothing.
  if (!gamut::IsProfileDocument(doc)) {
    Ui().Message("\"" + *file + "\" is not a profile.", Severity::Warning);
    return;
  }
  auto &engine = gamut::ColourEngine();
  // A coordinate that is not in the file falls back to the engine's present one, each on its own.
  const auto point = [&](const char *section, const gamut::Xyz &fallback) {
    return gamut::Xyz{doc.ReadFloat(section, "Xn", fallback.X),
                      doc.ReadFloat(section, "Yn", fallback.Y),
                      doc.ReadFloat(section, "Zn", fallback.Z)};
  };
  // A white of Yn = 0 cannot be normalised: the previous white stays.
  gamut::SetMediaWhite(point("WhitePoint", engine.models.MediaWhite));
  gamut::SetMediaBlack(point("BlackPoint", engine.models.MediaBlack));
  // The models are set up with the new white and black before the boundary is loaded and mapped.
  gamut::SetupModels();
  engine.gamuts.DestBlackJ = gamut::GamutLoadFromProfile(doc, engine.gamuts.DestGamut);
  engine.profile.ProfilePath = *file;
  context_.profilePath = *file;
  // Painted with the models of the previous profile.
  plane_ = {};
  Changed();
}

// Saves the printer's boundary. Without an open profile the in-profile command asks for a file as
// well. A file chosen here does not become the open profile.
void GmaEditor::SaveGbd(bool inProfile) {
  std::string path = context_.profilePath;
  if (!inProfile || path.empty()) {
    const auto file =
        Ui().ChooseFile("Save GBD", std::filesystem::path(path).parent_path().string(),
                        "*.ICC (*.ICC *.icc);;*.INI (*.INI *.ini)", true);
    if (!file) return;
    path = *file;
  }
  const auto &g = gamut::ColourEngine().gamuts;
  if (gamut::GamutSaveToProfile(std::filesystem::path(path), g.DestGamut, g.DestBlackJ)) {
    Beep();
  } else {
    Ui().Message("Could not write \"" + path + "\".", Severity::Error);
  }
}

// Smooths the printer's boundary in place, with the angle turned into radians: 5 degrees are about
// 0.087. Smoothing done before a timeout is kept, so plane and pick are renewed in any case.
void GmaEditor::Smooth(SmoothWhat what) {
  auto &g = gamut::ColourEngine().gamuts;
  const SmoothingOutcome out = SmoothDescriptor(
      g.DestGamut, what, minAngleDegrees_ * kRadiansPerDegree, g.DestBlackJ, context_.clock);
  if (out.changed) Beep();
  if (out.timedOut) Ui().Message(kSmoothingTimeout, Severity::Error);
  plane_ = {};
  RefreshPick();
}

void GmaEditor::RecalcPolar() {
  auto &d = gamut::ColourEngine().gamuts.DestGamut;
  for (int i = 0; i < gamut::kGamutSteps; ++i)
    for (int j = 0; j < gamut::kGamutSteps; ++j) {
      // Comes first, so that the polar values are taken from J, A and B as the clamp leaves them.
      gamut::GamutClampToSegment(i, j, d);
      gamut::TGamutSegment &s = d.Cell(i, j);
      const gamut::PolarPoint p = gamut::ToPolar(s.J, s.A, s.B);
      s.Hue = static_cast<float>(p.hue);
      s.Elevation = static_cast<float>(p.elevation);
      s.Radius = static_cast<float>(p.radius);
    }
  RefreshPick();
}

void GmaEditor::SetPreview() {
  const auto colours = Ui().InputBox("Set Preview", "Colors=", "2000");
  if (!colours) return;
  const auto n = gt::PreviewColourCount(*colours);
  if (!n) return;
  const auto dither = AskNumber("Set Preview", "Dither Level=", "0");
  if (!dither) return;
  auto &p = gamut::ColourEngine().preview;
  if (!p.Exists()) {
    status_ = "There is no preview picture.";
    return;
  }
  // Copied out first, because making the new preview replaces the pixels and palette this is read
  // from.
  const gamut::Bitmap24 source = PreviewSource(p);
  {
    const PaletteSizeScope size(*n);
    gamut::SetPreviewFromBitmap(source, gamut::kPreviewMaxSide, gamut::kPreviewMaxSide);
  }
  gamut::RefreshPreview();
  UpdatePreviewPicture();
}

void GmaEditor::PreviewFromClipboard() {
  const auto image = Ui().GetClipboardImage();
  // The loop below reads without checks of its own, so the data must be exactly three bytes per
  // pixel: 640 x 480 needs 921600. The sides are limited before they are multiplied.
  if (!image || image->width <= 0 || image->height <= 0 || image->width > gamut::kMaxPictureSide ||
      image->height > gamut::kMaxPictureSide ||
      image->rgb.size() != static_cast<std::size_t>(image->width) * image->height * 3) {
    Ui().Message("The clipboard holds no picture.", Severity::Warning);
    return;
  }
  gamut::Bitmap24 b(image->width, image->height);
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      // Rows follow one another without padding: at width 10, x = 2 and y = 1 is pixel 12, which
      // starts at byte 36.
      const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 3;
      b.Set(x, y, {image->rgb[i], image->rgb[i + 1], image->rgb[i + 2]});
    }
  {
    // A pasted picture gets the largest palette, and the scope restores the setting before the
    // refresh.
    const PaletteSizeScope size(gamut::kMaxPreviewColours);
    gamut::SetPreviewFromBitmap(b, gamut::kPreviewMaxSide, gamut::kPreviewMaxSide);
  }
  gamut::RefreshPreview();
  UpdatePreviewPicture();
}

void GmaEditor::LoadTable() {
  if (context_.profilePath.empty()) {
    Ui().Message("No profile is open.", Severity::Warning);
    return;
  }
  auto &engine = gamut::ColourEngine();
  const ini::IniFile doc = ini::IniFile::Load(context_.profilePath);
  // A table the engine already holds is used as it is, and tableLoaded_ stays unset so that the
  // destructor does not free it.
  if (!engine.profile.CurrentLut) {
    const auto table = gamut::ProfileTablePath(context_.profilePath, doc);
    if (table.empty() || !gamut::LoadSeparationLut(table)) {
      Ui().Message("The profile's table could not be loaded.", Severity::Warning);
    } else {
      tableLoaded_ = true;
    }
  }
  // Independent of the table: the curves are loaded even if the table could not be.
  if (!engine.blackGen.CurveTables) {
    gamut::LoadCurves(doc, 0);
    curvesLoaded_ = true;
  }
}

void GmaEditor::EditCurrent() {
  if (context_.profilePath.empty()) {
    Ui().Message("No profile is open.", Severity::Warning);
    return;
  }
  // A context without an editor command gives an empty list, which ends in the message below; past
  // that check argv[0] exists.
  const std::vector<std::string> argv = context_.editorCommand
                                            ? context_.editorCommand(context_.profilePath)
                                            : std::vector<std::string>{};
  if (argv.empty()) {
    Ui().Message("No text editor was found to open \"" + context_.profilePath +
                     "\" (set $VISUAL or $EDITOR, or install xdg-utils).",
                 Severity::Warning);
    return;
  }
  std::string why;
  // A missing launcher counts as a failed start, with an empty reason, and is not called.
  if (!context_.launch || !context_.launch(argv, &why))
    Ui().Message("Could not start " + argv[0] + ": " + why, Severity::Error);
}

}  // namespace kv::dialogs::gma_editor

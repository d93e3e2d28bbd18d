// The colour chart dialog and each page of the sample wizard from fixed
// data (the bundled sample profile's gamut, thirteen windows over a 200 x
// 150 preview, a drawn company header), and `kvhost dialog charts` and
// `kvhost dialog samples` opening them for real over the sample profile.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/bmp_file.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/dialogs/common/bitmap_picture.h"
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"
#include "Drivers/dialogs/samples/colour_charts_dialog.h"
#include "Drivers/dialogs/samples/header_picture.h"
#include "Drivers/dialogs/samples/png_picture.h"
#include "Drivers/dialogs/samples/sample_sheet.h"
#include "Drivers/dialogs/samples/sample_wizard_model.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/sheets/job_calls.h"
#include "Drivers/job/sheets/rip_bitmap.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/sheet_host.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;
namespace kd = kv::dialogs;

const fs::path &SampleProfile() {
  // Built on the first call, so it does not depend on the order in which static objects of other
  // files are set up; the returned reference stays valid while the program runs.
  static const fs::path p = fs::path(KV_SAMPLE_PROFILE_DIR) / "TX40_CMYK_Resin_Paper_600.icc";
  return p;
}

// The sample profile's printer gamut, so that the charts reach its cusps.
void UseSampleGamut() {
  // The gamut goes into state shared across the program and not into the dialog, so one load
  // serves later calls too.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  kv::gamut::LoadProfileGamutData(SampleProfile());
}

std::unique_ptr<kv::ui::WindowModel> Charts() {
  // The gamut has to be in place before the dialog is built on it.
  UseSampleGamut();
  return std::make_unique<kd::ColourChartsDialog>(27.1);
}

// A header a company might paste: a band of colour and two lines of text.
kv::ui::Picture FixtureHeader(const kv::raster::TextRenderer *font) {
  kv::ui::Picture p = kd::BlankHeader();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      // Three bytes a pixel and no padding between rows: with a width of 400, pixel (2, 1) starts
      // at (400 + 2) * 3 = 1206. The cast widens the product before it is taken.
      std::uint8_t *px = p.rgb.data() + (static_cast<std::size_t>(y) * p.width + x) * 3;
      // The top 36 rows fade from blue towards red: (20, 70, 160) at x = 0 and (70, 70, 110) at x
      // = 200. Rows below keep the blank header's colour.
      if (y < 36) {
        px[0] = static_cast<std::uint8_t>(20 + x / 4);
        px[1] = 70;
        px[2] = static_cast<std::uint8_t>(160 - x / 4);
      }
    }
  // Without a font the header is still usable, just with the band and no text.
  if (font == nullptr) return p;
  // Draws one line in a grey of level ink; Draw calls back with a position and a coverage c for
  // the pixels of the glyphs.
  auto text = [&](const char *s, int x, int y, int h, std::uint8_t ink) {
    font->Draw(s, x, y, h, [&](int px, int py, std::uint8_t c) {
      // Glyph pixels beyond the picture are dropped, since writing them would run outside the
      // buffer or into the neighbouring row.
      if (px < 0 || py < 0 || px >= p.width || py >= p.height) return;
      std::uint8_t *q = p.rgb.data() + (static_cast<std::size_t>(py) * p.width + px) * 3;
      // Mixes by coverage: c = 0 keeps the background and c = 255 gives pure ink. White ink at c =
      // 128 over 70 gives (70 * 127 + 255 * 128) / 255 = 162.
      for (int k = 0; k < 3; ++k)
        q[k] = static_cast<std::uint8_t>((q[k] * (255 - c) + ink * c) / 255);
    });
  };
  text("Kelvastor Signs Ltd", 10, 8, 18, 255);
  text("12 Harbour Road, Leith", 10, 50, 14, 40);
  text("Colour proofs for approval", 10, 76, 14, 40);
  return p;
}

kd::SampleWizardSetup WizardSetup() {
  kd::SampleWizardSetup s;
  s.input.gmwName = "GMW0004.GMW";
  const char *names[] = {"Original",    "Perceptual", "Saturation",  "Colorimetric", "Photo soft",
                         "Photo vivid", "Absolute",   "Hue shift 5", "Hue shift -5", "Light +10",
                         "Light -10",   "Chroma +20", "Chroma -20"};
  // The record is zeroed on each round, so the windows differ just in description and in the
  // method that marks window 0 as the original.
  for (int k = 0; k < 13; ++k) {
    TGmaRecord r{};
    kv::SetShortString(r.Description, names[k]);
    r.Method = k == 0 ? kd::kOriginalMethod : 0;
    s.input.windows.push_back(r);
  }
  s.previewWidth = 200;
  s.previewHeight = 150;
  // 610000 microns is a roll 610 mm wide.
  s.rollMicrons = 610000;
  // A fixed date keeps the pictures the same from one day to the next.
  s.date = "2026-12-24";
  s.font = kv::platform::LoadSheetFont(kv::platform::SheetFace::Sans);
  return s;
}

std::unique_ptr<kv::ui::WindowModel> Wizard(bool header, bool roll) {
  kd::SampleWizardSetup s = WizardSetup();
  // Drawn before the setup is moved into the wizard, because the move takes the font out of s.
  const kv::ui::Picture logo = FixtureHeader(s.font.get());
  auto w = std::make_unique<kd::SampleWizard>(std::move(s));
  if (header) {
    // The header travels the way a user's would, through the clipboard, so the image has to be
    // there before PasteHeader asks for it. This replaces what the clipboard held.
    kv::Ui().SetClipboardImage(kd::ToClipboardImage(logo));
    w->PasteHeader();
    w->SetIncludeHeader(true);
  }
  if (roll) w->ChoosePage(1);
  return w;
}

// Shows the header picture under a fixed status line; the path in it is text and no file is opened
// for it here. Apply reports success without doing anything.
class FixtureEditor final : public kv::ui::PictureEditorModel {
 public:
  std::string Status() const override { return "/tmp/kv-header-Xq3f9a/header.png"; }
  bool CanApply() const override { return true; }
  kv::ui::Picture Current() const override {
    // The font is held in a local because FixtureHeader takes a bare pointer and must not outlive
    // it.
    const auto font = kv::platform::LoadSheetFont(kv::platform::SheetFace::Sans);
    return FixtureHeader(font.get());
  }
  bool Apply() override { return true; }
};

// The profile the settings name, else the bundled sample, loaded as the
// soft-proof window has it.
void LoadProfileForReal() {
  // A reference to the driver's own settings, so the calls below that take settings work on the
  // live record.
  TDriverSettings &settings = kv::Driver().Settings;
  std::string path = kv::gamut::ResolveProfileName(kv::GetShortString(settings.ProfileName));
  // Covers an empty or stale profile name as well as a folder. From here on one path feeds the
  // settings, the gamut mapping record and the gamut data, so the three cannot come from different
  // profiles.
  if (!fs::is_regular_file(path)) path = DriverPath(SampleProfile().string());
  kv::gamut::ColourEngine().blackGen.CurrentBlackGen = settings.BlackGen;
  kv::ApplyProfile(settings, path);
  kv::gamut::ReadProfileGma(path, settings.Gma);
  kv::gamut::LoadProfileGamutData(path);
}

// Pictures printed to a file, as the soft-proof window's handler prints them.
class PrintToFile {
 public:
  explicit PrintToFile(const std::string &out) {
    // Without a file name neither the settings nor the print handler is touched.
    if (out.empty()) return;
    kv::SetShortString(kv::Driver().Settings.OutputFile, DriverPath(out));
    kv::Driver().PrintRequest = [](std::int32_t kind, const KvBitmap *bitmap, std::int32_t xres,
                                   std::int32_t yres) {
      // Requests of another kind are turned down, since there is no bitmap job to make of them.
      if (kind != kv::kPrintRequestPicture) return false;
      const std::int32_t resolution[2] = {xres, yres};
      // The result is negated: zero from RipBitmap means success, while the handler answers true
      // for a job that was printed.
      return !kv::sheets::RipBitmap(kv::sheets::DriverJobCalls(), bitmap, 2, resolution, false,
                                    "Kelvastor gamut tools", "print");
    };
  }
  // Runs on an exception too, so no handler stays behind in the driver. Copying is deleted because
  // the end of a copy would clear the handler while the first object still needs it.
  ~PrintToFile() { kv::Driver().PrintRequest = nullptr; }
  PrintToFile(const PrintToFile &) = delete;
  PrintToFile &operator=(const PrintToFile &) = delete;
};

int ChartsForReal(Context &ctx, const Args &args) {
  // Accepts no arguments or exactly "--out FILE"; the size is tested first, so args[0] is not read
  // from an empty list.
  if (!args.empty() && (args.size() != 2 || args[0] != "--out")) {
    std::fprintf(stderr, "kvhost: usage: dialog charts [--out FILE.prn]\n");
    return 2;
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  try {
    // The order matters: the driver is up before the profile is loaded into it, and at the end of
    // the block the printer goes first, while the driver it clears its handler from still exists.
    InProcessDriver driver;
    LoadProfileForReal();
    PrintToFile printer(args.empty() ? std::string() : args[1]);
    kd::RunColourChartDialog();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "kvhost dialog charts: %s\n", e.what());
    return 1;
  }
  return 0;
}

int SamplesForReal(Context &ctx, const Args &args) {
  std::string out, picture = (fs::path(KV_SAMPLE_PROFILE_DIR) / "NotFound.PrvBMP").string();
  // Options come in pairs, so a trailing option without its value gives the usage text. An option
  // given twice keeps its last value.
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size() || (args[i] != "--out" && args[i] != "--picture")) {
      std::fprintf(stderr, "kvhost: usage: dialog samples [--out FILE.prn] [--picture FILE]\n");
      return 2;
    }
    (args[i] == "--out" ? out : picture) = args[i + 1];
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  try {
    InProcessDriver driver;
    LoadProfileForReal();
    std::string why;
    const auto image = kd::ReadPictureFile(picture, &why);
    // Turned into an exception so that an unreadable picture takes the same way out as other
    // failures: the reason on stderr and exit code 1.
    if (!image) throw std::runtime_error(why);
    // The preview is shared state that the wizard does not get as an argument, so it is set before
    // the wizard runs and freed after it. Both sides are limited to kPreviewMaxSide.
    kv::gamut::SetPreviewFromBitmap(kd::ToBitmap(*image), kv::gamut::kPreviewMaxSide,
                                    kv::gamut::kPreviewMaxSide);
    kd::SampleWizardInput input;
    input.gmwName = "GMW0001.GMW";
    // A copy, so the new description and method do not reach the driver's settings. It comes after
    // LoadProfileForReal, which has just filled Gma from the profile.
    TGmaRecord original = kv::Driver().Settings.Gma;
    kv::SetShortString(original.Description, "Original");
    original.Method = kd::kOriginalMethod;
    input.windows.push_back(original);
    // The path is taken from the colour engine and the file is parsed once for the whole loop.
    const kv::ini::IniFile doc =
        kv::ini::IniFile::Load(fs::path(kv::gamut::ColourEngine().profile.ProfilePath));
    // One window per print mode, after the original; a mode with section 2 is read from "GMA_2".
    for (const auto &mode : kd::gamut_tools::PrintModes(doc)) {
      TGmaRecord r{};
      kv::gamut::GmaRead(r, "GMA_" + std::to_string(mode.section), doc);
      input.windows.push_back(r);
    }
    // Created before the wizard opens, so a print request made inside it finds the handler.
    PrintToFile printer(out);
    const bool ok = kd::RunSampleWizard(input);
    kv::gamut::FreePreview();
    std::printf("%s\n", ok ? "OK" : "cancelled");
  } catch (const std::exception &e) {
    std::fprintf(stderr, "kvhost dialog samples: %s\n", e.what());
    return 1;
  }
  return 0;
}

const RegisterPicture charts{{"colour-charts", "colour-charts", "", Charts}};
const RegisterPicture intro{
    {"sample-wizard", "sample-wizard", "Introduction", [] { return Wizard(false, false); }}};
const RegisterPicture size{
    {"sample-wizard-size", "sample-wizard", "Sample Size", [] { return Wizard(false, false); }}};
const RegisterPicture header{{"sample-wizard-header", "sample-wizard", "Company Information",
                              [] { return Wizard(true, false); }}};
const RegisterPicture layout{{"sample-wizard-layout", "sample-wizard", "Printer Layout",
                              [] { return Wizard(true, false); }}};
// The same page as the layout picture, but without a header and with entry 1 chosen in place of
// the default.
const RegisterPicture roll{
    {"sample-wizard-roll", "sample-wizard", "Printer Layout", [] { return Wizard(false, true); }}};
// The sheet the layout page shows, so that both name the same totals.
const RegisterPicture finish{
    {"sample-wizard-finish", "sample-wizard", "Finish", [] { return Wizard(true, false); }}};
const RegisterPicture editor{
    {"picture-editor", "picture-editor", "", [] { return std::make_unique<FixtureEditor>(); }}};
const RegisterDialog chartsDialog{{"charts", "[--out FILE.prn]", ChartsForReal}};
const RegisterDialog samplesDialog{
    {"samples", "[--out FILE.prn] [--picture FILE]", SamplesForReal}};

}  // namespace
}  // namespace kvhost

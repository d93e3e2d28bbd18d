// The soft-proof window on the sample profile with a picture of fixed
// colours: as it opens, on each of its pages with a colour picked, and its
// colour graph; `kvhost dialog softproof [--profile P]` opens it for real
// through Choose_Plugin_Data, as a host's button does.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/softproof/colour_graph.h"
#include "Drivers/dialogs/softproof/softproof_window.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/settings_blob.h"
#include "tools/kvhost/window_fixtures.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

// Built once, on the first call, and kept until the program ends, so callers may hold the
// reference.
const fs::path &SampleProfile() {
  static const fs::path p = fs::path(KV_SAMPLE_PROFILE_DIR) / "TX40_CMYK_Resin_Paper_600.icc";
  return p;
}

// A 300 x 200 picture: a band of saturated hues over a grey ramp, with skin
// and sky tones, so that every mapping setting shows somewhere.
kv::gamut::Bitmap24 FixturePicture() {
  kv::gamut::Bitmap24 pic(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) {
      kv::gamut::Rgb8 c;
      if (y < 120) {
        // h runs from 0 to just under 6 across the width, one unit per sector of the hue circle,
        // and v falls from 1.0 in row 0 to about 0.26 in row 119. At x = 75, h is 1.5, so i = 1
        // and f = 0.5; in row 0 that gives 127, 255, 0.
        const double h = x / 300.0 * 6.0, v = 1.0 - y / 160.0;
        const int i = static_cast<int>(h) % 6;
        const double f = h - std::floor(h);
        const double rgb[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                                  {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
        c = {static_cast<int>(255 * v * rgb[i][0]), static_cast<int>(255 * v * rgb[i][1]),
             static_cast<int>(255 * v * rgb[i][2])};
      } else if (y < 160) {
        // Dividing by 299, the last column, makes the ramp reach both ends: 0 at x = 0 and 255 at
        // x = 299.
        const int g = x * 255 / 299;
        c = {g, g, g};
      } else if (x < 150) {
        // Darkens down the 40 rows, from 224, 172, 140 in row 160 to 185, 153, 121 in row 199.
        c = {224 - (y - 160), 172 - (y - 160) / 2, 140 - (y - 160) / 2};
      } else {
        // Runs from 90, 150, 230 at x = 150 to 139, 187, 230 at x = 299.
        c = {90 + (x - 150) / 3, 150 + (x - 150) / 4, 230};
      }
      pic.Set(x, y, c);
    }
  return pic;
}

// Each callback that would open another window returns at once with false, and the module is null,
// so a fixture runs with no further dialogs.
kv::dialogs::SoftProofServices NoServices() {
  kv::dialogs::SoftProofServices s;
  s.runGmaEditor = [](const std::string &) { return false; };
  s.runSampleWizard = [](const kv::dialogs::SampleWizardInput &) { return false; };
  s.runMonitorTool = [] { return false; };
  s.editBlackGen = [](TBlackGenSettings &) { return false; };
  s.sampleFolder = [] { return fs::temp_directory_path(); };
  s.module = []() -> const kv::ui::UiModuleEntry * { return nullptr; };
  return s;
}

// Returns by value the record the shared colour engine holds once the profile is loaded; reading
// it before LoadProfile would give whatever the engine held earlier.
TGmaRecord SampleRecord() {
  kv::gamut::LoadProfile(SampleProfile().string(), false, 0.0);
  kv::gamut::SetPreviewFromBitmap(FixturePicture(), kv::gamut::kPreviewMaxSide,
                                  kv::gamut::kPreviewMaxSide);
  return kv::gamut::ColourEngine().gma.CurrentGma;
}

std::unique_ptr<kv::ui::WindowModel> Fixture(bool picked) {
  auto w = std::make_unique<kv::dialogs::SoftProofWindow>(SampleRecord(), NoServices());
  if (picked) {
    // In FixturePicture, column 10 of row 30 has h = 0.2 and v = 0.8125, which gives 207, 41, 0.
    w->Pick(kv::ui::PickSource::Preview, 10, 30);  // an orange red of the hue band
    w->MoveHueShift(20);
    w->MoveDarkness(-10);
  }
  return w;
}

// The graph of the sample's own setting with the red entry selected.
class FixtureGraph final : public kv::ui::ColourGraphModel {
 public:
  FixtureGraph() : record_(SampleRecord()) {
    // These go into the fixture's own record_ after SampleRecord has filled it. Entry 1 is also
    // the one Graph passes on as selected.
    record_.Hues[1].HueValues[6] = 0.3;
    record_.Hues[7].HueValues[6] = -0.2;
  }
  std::string Title() override { return kv::dialogs::kColourGraphTitle; }
  kv::ui::Picture Graph(int width, int height) override {
    return kv::dialogs::softproof::ColourGraph(record_, 1, width, height);
  }

 private:
  TGmaRecord record_;
};

// Accepts no arguments or exactly `--profile P`. Returns 2 on wrong usage, 1 when the dialog is
// cancelled or its settings cannot be stored, and 0 otherwise.
int OpenForReal(Context &ctx, const Args &args) {
  std::string profile = SampleProfile().string();
  if (args.size() == 2 && args[0] == "--profile") {
    profile = args[1];
  } else if (!args.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog softproof [--profile P]\n");
    return 2;
  }
  // The context owns the driver, so it stays alive after this function returns; fn refers into it.
  ctx.driver = std::make_unique<kvhost::Driver>(ctx.driverPath);
  const Exports &fn = ctx.driver->fn();
  fn.Initialize_Plugin();
  // A length-prefixed string: name[0] holds the count and the characters follow without a
  // terminator. The limit of 255 lets the count fit its byte and the copy fit the 256-byte array.
  std::uint8_t name[256] = {};
  name[0] = static_cast<std::uint8_t>(std::min<std::size_t>(profile.size(), 255));
  std::copy_n(profile.data(), name[0], name + 1);
  fn.Set_Plugin_Datatype(10, name);
  const bool ok = fn.Choose_Plugin_Data(11);
  std::printf("%s\n", ok ? "OK" : "cancelled");
  // Settings are stored only after OK; cancelling leaves the store as it was.
  if (ok && !SaveSettingsToStore(fn)) return 1;
  return ok ? 0 : 1;
}

// The models are handed over as functions, so building these namespace-scope objects needs no
// profile; it is loaded when a function is called.
const RegisterPicture kPictures[] = {
    RegisterPicture({"softproof", "softproof", "", [] { return Fixture(false); }}),
    RegisterPicture({"softproof-image", "softproof", "image", [] { return Fixture(false); }}),
    RegisterPicture(
        {"softproof-colortune", "softproof", "colortune", [] { return Fixture(true); }}),
    RegisterPicture({"softproof-options", "softproof", "options", [] { return Fixture(true); }}),
    RegisterPicture(
        {"colour-graph", "colour-graph", "", [] { return std::make_unique<FixtureGraph>(); }}),
};
const RegisterDialog kDialog{{"softproof", "[--profile P]", OpenForReal}};

}  // namespace
}  // namespace kvhost

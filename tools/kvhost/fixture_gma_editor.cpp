// The mapping editor's picture on the bundled sample profile, with a preview
// of hue and lightness sweeps, the plane painted, a red picked and inspected
// through the profile's table; and `kvhost dialog gma-editor [PROFILE]`
// editing a profile for real.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gma_editor/gma_editor.h"
#include "Drivers/dialogs/gma_editor/gma_editor_dialog.h"
#include "Drivers/job/driver_state.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

namespace ge = kv::dialogs::gma_editor;

// The bundled profile, named from the current folder when it lies below it
// (the picture then shows the name a reader of the repository knows).
std::string SampleProfile() {
  const std::filesystem::path sample =
      std::filesystem::path(KV_SAMPLE_PROFILE_DIR) / "TX40_CMYK_Resin_Paper_600.icc";
  std::error_code ec;
  const std::filesystem::path relative =
      std::filesystem::relative(sample, std::filesystem::current_path(ec), ec);
  if (ec || relative.empty() || *relative.begin() == "..") return sample.string();
  return relative.string();
}

// Hues across, from white through the full colour to black down.
kv::gamut::Bitmap24 Sweeps() {
  constexpr int w = 240, h = 120;
  kv::gamut::Bitmap24 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double hue = x * 6.0 / w;
      const int sector = static_cast<int>(hue);
      const double f = hue - sector;
      double rgb[3];
      const double up = f, down = 1 - f;
      const double table[6][3] = {{1, up, 0},   {down, 1, 0}, {0, 1, up},
                                  {0, down, 1}, {up, 0, 1},   {1, 0, down}};
      for (int c = 0; c < 3; ++c) rgb[c] = table[sector % 6][c];
      const double t = y / double(h - 1);  // 0 white ... 0.5 full ... 1 black
      kv::gamut::Rgb8 out{};
      int *o[3] = {&out.r, &out.g, &out.b};
      for (int c = 0; c < 3; ++c) {
        const double v = t < 0.5 ? 1 - (1 - rgb[c]) * t * 2 : rgb[c] * (1 - t) * 2;
        *o[c] = static_cast<int>(v * 255 + 0.5);
      }
      b.Set(x, y, out);
    }
  return b;
}

void PreparePreview() {
  kv::gamut::SetPreviewFromBitmap(Sweeps(), kv::gamut::kPreviewMaxSide, kv::gamut::kPreviewMaxSide);
  kv::gamut::RefreshPreview();
}

std::unique_ptr<kv::ui::WindowModel> Fixture() {
  kv::gamut::LoadProfile(SampleProfile(), false, 0);
  PreparePreview();
  ge::GmaEditorContext c;
  c.profilePath = SampleProfile();
  c.launch = [](const std::vector<std::string> &, std::string *) { return true; };
  auto e = std::make_unique<ge::GmaEditor>(std::move(c), kv::Driver().GmaEditor);
  e->SetToggle(kv::ui::GmaEditorToggle::Lut, true);
  e->Run(kv::ui::GmaEditorCommand::Load);
  e->PickColour(200, 30, 60);
  e->SetToggle(kv::ui::GmaEditorToggle::Mapped, true);
  e->Run(kv::ui::GmaEditorCommand::DrawRgb);
  e->ChooseParameter(0);
  // The mouse over Red's point names it and its value.
  const TGmaHueEntry &red = kv::gamut::ColourEngine().gma.CurrentGma.Hues[1];
  e->HueGraphMouse(kv::ui::GmaMouse::Move, ge::HueGraphX(red.Hue),
                   ge::HueGraphY(red.HueValues[0]) + 2, false);
  return e;
}

int EditForReal(Context &ctx, const Args &args) {
  if (args.size() > 1) {
    std::fprintf(stderr, "kvhost: usage: dialog gma-editor [PROFILE]\n");
    return 2;
  }
  const std::string profile = args.empty() ? SampleProfile() : args[0];
  std::error_code ec;
  if (!std::filesystem::is_regular_file(profile, ec)) {
    std::fprintf(stderr, "kvhost: no such profile: %s\n", profile.c_str());
    return 1;
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  kv::gamut::LoadProfile(profile, false, 0);
  PreparePreview();
  const bool ok = kv::dialogs::RunGmaEditor(profile);
  std::printf("%s\n", ok ? "OK" : "cancelled");
  kv::gamut::FreeProfile();
  return 0;
}

const RegisterPicture picture{{"gma-editor", "gma-editor", "", Fixture}};
const RegisterDialog dialog{{"gma-editor", "[PROFILE]", EditForReal}};

}  // namespace
}  // namespace kvhost

// The window list's pictures over the bundled sample profile's printer gamut
// with a fixed picture as the preview.
#include <memory>
#include <string>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gma_windows/gma_window_list_model.h"
#include "tools/kvhost/window_fixtures.h"

namespace kvhost {
namespace {

const std::filesystem::path kProfile =
    std::filesystem::path(KV_SAMPLE_PROFILE_DIR) / "TX40_CMYK_Resin_Paper_600.icc";

// A host with the profile's print modes that edits nothing.
class FixtureHost : public kv::dialogs::GmaWindowHost {
 public:
  void EditRecord(const TGmaRecord &, bool) override {}
  int PrintModeCount() override { return 4; }
  void LoadPrintMode(int index) override {
    kv::gamut::GmaRead(current_, "GMA_" + std::to_string(index), kProfile);
  }
  TGmaRecord CurrentRecord() override { return current_; }
  void BringToFront() override {}
  void PrintSamples() override {}
  std::string ProfileFileName() override { return kProfile.filename().string(); }

 private:
  TGmaRecord current_{};
};

// Saturated hues across, lighter towards the top and darker towards the
// bottom, with a grey ramp along the bottom edge: mapping shows everywhere.
kv::gamut::Bitmap24 Picture() {
  constexpr int w = 200, h = 150;
  kv::gamut::Bitmap24 pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (y >= h - 20) {
        const int g = x * 255 / (w - 1);
        pic.Set(x, y, {g, g, g});
        continue;
      }
      const double hue = 6.0 * x / w, f = hue - static_cast<int>(hue);
      const double rgb[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                                {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
      const double *c = rgb[static_cast<int>(hue) % 6];
      const double t = static_cast<double>(y) / (h - 21);  // 0 light ... 1 dark
      auto level = [&](double v) {
        const double lit = t < 0.5 ? v + (1 - v) * (1 - 2 * t) * 0.8 : v * (1 - (t - 0.5) * 1.4);
        return static_cast<int>(lit * 255 + 0.5);
      };
      pic.Set(x, y, {level(c[0]), level(c[1]), level(c[2])});
    }
  return pic;
}

// Four windows tiled: the picture without mapping and three print modes,
// large, one of them picked; or "Add all Presets": every print mode small and
// cascaded.
struct Fixture final : FixtureHost, kv::dialogs::GmaWindowListModel {
  explicit Fixture(bool presets) : GmaWindowListModel(static_cast<FixtureHost &>(*this)) {
    kv::gamut::LoadProfileGamutData(kProfile);
    kv::gamut::SetPreviewFromBitmap(Picture(), 320, 320);
    if (presets) {
      SetAreaSize(560, 290);
      AddAll();
      return;
    }
    SetAreaSize(836, 250);
    LoadPrintMode(0);
    AddOriginal();
    for (int mode : {0, 2, 3}) {
      LoadPrintMode(mode);
      Add(CurrentRecord());
    }
    SetAllLarge(true);
    Tile();
    PictureClicked(2);
  }
};

const RegisterPicture tiled{{"gma-windows", kv::ui::kGmaWindowsWindowName, "",
                             [] { return std::make_unique<Fixture>(false); }}};
const RegisterPicture presets{{"gma-windows-presets", kv::ui::kGmaWindowsWindowName, "",
                               [] { return std::make_unique<Fixture>(true); }}};

}  // namespace
}  // namespace kvhost

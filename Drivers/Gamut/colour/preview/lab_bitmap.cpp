/*
 * Turns pictures into Lab-encoded bytes under a temporarily changed Lab white. The white belongs
 * to the shared engine state, so both bitmap functions hold a LabWhiteScope while they convert,
 * and other conversions made meanwhile would see the changed white.
 */
#include "Drivers/Gamut/colour/preview/lab_bitmap.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"

namespace kv::gamut {
namespace {

std::uint8_t Byte(double v) {
  // Clamping would let a NaN through, and converting it to an integer is undefined.
  if (!(v == v)) return 0;  // not a number
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
}

// Puts LabWhite back (and the models, when they were rebuilt for the
// temporary white) however the conversion ends.
class LabWhiteScope {
 public:
  LabWhiteScope(const Xyz &white, bool models)
      : saved_(ColourEngine().models.LabWhite), models_(models) {
    ColourEngine().models.LabWhite = white;
    if (models_) SetupModels();
  }
  ~LabWhiteScope() {
    // The white must be back before SetupModels runs, or the models would be rebuilt for the
    // temporary one.
    ColourEngine().models.LabWhite = saved_;
    if (models_) SetupModels();
  }
  LabWhiteScope(const LabWhiteScope &) = delete;
  LabWhiteScope &operator=(const LabWhiteScope &) = delete;

 private:
  Xyz saved_;
  bool models_;
};

}  // namespace

// Neutral a and b become 128; an a of -10.4 gives 117.6, stored as 118.
std::array<std::uint8_t, 3> LabEncode(const Lab &lab) {
  return {Byte(lab.L * 2.55), Byte(lab.a + 128), Byte(lab.b + 128)};
}

// Undoes LabEncode except for what rounding and clamping lost.
Lab LabDecode(const std::uint8_t *bytes) {
  return {bytes[0] / 2.55, bytes[1] - 128.0, bytes[2] - 128.0};
}

Bitmap24 LabPreviewBitmap(const TGmaRecord &record) {
  // Runs before the scope is opened, so the refresh still works under the engine's usual white.
  SetCurrentGma(record);  // refreshes the preview
  const PreviewState &p = ColourEngine().preview;
  if (!p.Exists()) return {};
  const LabWhiteScope scope(ColourEngine().models.MediaWhite, true);
  // Each palette entry is converted once and the pixels only look it up, so every pixel index must
  // be below the palette's size.
  std::vector<std::array<std::uint8_t, 3>> encoded;
  encoded.reserve(p.Palette.size());
  for (const TPreviewColour &e : p.Palette)
    encoded.push_back(LabEncode(JabToLab({e.MappedJ, e.MappedA, e.MappedB})));
  Bitmap24 out(p.Width, p.Height);
  for (std::size_t i = 0; i < p.Pixels.size(); ++i)
    std::copy_n(encoded[p.Pixels[i]].data(), 3, out.Bgr.data() + i * 3);
  return out;
}

Bitmap24 RGBToLabBitmap(const Bitmap24 &picture) {
  if (picture.Empty()) return {};
  // Only LabWhite changes here; the models are not rebuilt.
  const LabWhiteScope scope(ColourEngine().models.Display.White, false);
  Bitmap24 out(picture.Width, picture.Height);
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) {
      const Rgb8 c = picture.Get(x, y);
      const auto lab = LabEncode(RGBToLab(c.r, c.g, c.b));
      std::copy_n(lab.data(), 3, out.Pixel(x, y));
    }
  return out;
}

}  // namespace kv::gamut

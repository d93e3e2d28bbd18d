/*
 * Turns a sheet of ink-code pixels into RGB bytes by splitting each pixel into its ink slots and
 * multiplying paper white by what each ink lets through.
 */
#include "Drivers/raster/sheets/ink_proof.h"

#include <stdexcept>

#include "Drivers/raster/ink_codes.h"

namespace kv::raster {

ProofPicture InkProof(const InkBitmap &sheet) {
  ProofPicture p;
  // An empty sheet gives a picture of 0 by 0 with no bytes.
  if (sheet.empty()) return p;
  p.width = sheet.width();
  p.height = sheet.height();
  p.rgb.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
  std::uint8_t *out = p.rgb.data();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x, out += 3) {
      const InkPixel px = sheet.At(x, y);
      InkSlots inks{};
      try {
        inks = InkCodeToInks(px.v0, px.v1, px.v2, px.code);
      } catch (const std::runtime_error &) {
        out[0] = out[1] = out[2] = 128;
        continue;
      }
      double rgb[3] = {1, 1, 1};
      for (std::size_t i = 0; i < inks.size(); ++i) {
        // Slots hold device values, 255 = no ink, so 255 gives cover 0 and leaves the colour
        // unchanged. Full cyan alone has cover 1 and yields 0, 160, 225.
        const double cover = (255 - inks[i]) / 255.0;
        for (std::size_t c = 0; c < 3; ++c)
          rgb[c] *= 1 - cover * (1 - kNominalInkColours[i][c] / 255.0);
      }
      for (std::size_t c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(rgb[c] * 255 + 0.5);
    }
  return p;
}

}  // namespace kv::raster

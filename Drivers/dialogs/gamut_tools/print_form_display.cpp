#include "Drivers/dialogs/gamut_tools/print_form_display.h"

#include <unordered_map>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"

namespace kv::dialogs::gamut_tools {

std::vector<std::uint8_t> PrintFormToDisplayRgb(const KvBitmap &b) {
  if (b.pixels == nullptr || b.width < 1 || b.height < 1 || b.bitsPerPixel != 24 ||
      b.stride < b.width * 3)
    return {};
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(b.width) * b.height * 3);
  // Through the appearance model, as the tools draw their colours on
  // screen. Sheets hold a few thousand colours at most (thumbnails are
  // rendered over a palette): each is converted once.
  std::unordered_map<std::uint32_t, gamut::Rgb8> seen;
  std::uint8_t *out = rgb.data();
  for (int y = 0; y < b.height; ++y) {
    const std::uint8_t *p = b.pixels + static_cast<std::size_t>(y) * b.stride;
    for (int x = 0; x < b.width; ++x, p += 3, out += 3) {
      const std::uint32_t key = p[0] | (p[1] << 8) | (p[2] << 16);
      auto it = seen.find(key);
      if (it == seen.end())
        it =
            seen.emplace(key, gamut::JabToRGB(gamut::LabToJab(PrintPixelToLab({p[0], p[1], p[2]}))))
                .first;
      out[0] = static_cast<std::uint8_t>(it->second.r);
      out[1] = static_cast<std::uint8_t>(it->second.g);
      out[2] = static_cast<std::uint8_t>(it->second.b);
    }
  }
  return rgb;
}

}  // namespace kv::dialogs::gamut_tools

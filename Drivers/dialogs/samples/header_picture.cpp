/*
 * Resamples pictures by nearest pixel and copies them between the window's picture type and the
 * clipboard's, size and bytes unchanged.
 */
#include "Drivers/dialogs/samples/header_picture.h"

#include <cstddef>

namespace kv::dialogs {

ui::Picture StretchPicture(const ui::Picture &picture, int width, int height) {
  ui::Picture out{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 255)};
  // A picture whose bytes fall short of width x height x 3 is treated like an empty one, so the
  // copy below never reads past the end.
  const bool whole =
      !picture.Empty() &&
      picture.rgb.size() >= static_cast<std::size_t>(picture.width) * picture.height * 3;
  if (!whole) return out;
  for (int y = 0; y < height; ++y) {
    // Multiplying in 64 bits before dividing keeps the product from overflowing, and y < height
    // keeps sy below picture.height: 480 source rows drawn into 120 read rows 0, 4, 8 up to 476.
    const int sy = static_cast<int>(static_cast<long long>(y) * picture.height / height);
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * picture.width / width);
      const std::size_t from = (static_cast<std::size_t>(sy) * picture.width + sx) * 3;
      const std::size_t to = (static_cast<std::size_t>(y) * width + x) * 3;
      for (std::size_t c = 0; c < 3; ++c) out.rgb[to + c] = picture.rgb[from + c];
    }
  }
  return out;
}

ui::Picture BlankHeader() {
  return StretchPicture({}, kHeaderPictureWidth, kHeaderPictureHeight);
}

ui::Picture FromClipboardImage(const ClipboardImage &image) {
  return {image.width, image.height, image.rgb};
}

ClipboardImage ToClipboardImage(const ui::Picture &picture) {
  return {picture.width, picture.height, picture.rgb};
}

}  // namespace kv::dialogs

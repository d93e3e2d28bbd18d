/*
 * Copies pictures between the host's bitmap layout and the driver's 24-bit one. Inbound, the
 * checks come before the first pixel is read, and the result shares no memory with the host.
 * Outbound, header and pixels share one allocation, so the pixels pointer lives exactly as long as
 * the block.
 */
#include "Drivers/job/preview/host_bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace kv::preview {

std::optional<gamut::Bitmap24> CopyHostBitmap(const KvBitmap *b) {
  if (b == nullptr || b->pixels == nullptr || b->width < 1 || b->height < 1) return std::nullopt;
  if (b->bitsPerPixel != 24 && b->bitsPerPixel != 32) return std::nullopt;
  // The product is taken in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass.
  if (std::int64_t{b->width} * b->height > kMaxHostBitmapPixels) return std::nullopt;
  const int bytes = b->bitsPerPixel / 8;
  // This also refuses a negative stride, which the cast to size_t below would turn into a huge
  // offset.
  if (std::int64_t{b->stride} < std::int64_t{b->width} * bytes) return std::nullopt;
  gamut::Bitmap24 pic(b->width, b->height);
  for (int y = 0; y < b->height; ++y) {
    const std::uint8_t *row =
        b->pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->stride);
    for (int x = 0; x < b->width; ++x)
      std::memcpy(pic.Pixel(x, y), row + static_cast<std::size_t>(x) * bytes, 3);
  }
  return pic;
}

KvBitmap *MakeHostBitmap(const gamut::Bitmap24 &picture) {
  if (picture.Empty()) return nullptr;
  // A width of 3 needs 9 bytes and gets a stride of 12.
  const std::size_t stride = (static_cast<std::size_t>(picture.Width) * 3 + 3) / 4 * 4;
  const std::size_t header = (sizeof(KvBitmap) + 15) / 16 * 16;
  void *block = std::malloc(header + stride * static_cast<std::size_t>(picture.Height));
  if (block == nullptr) return nullptr;
  auto *out = static_cast<KvBitmap *>(block);
  out->width = picture.Width;
  out->height = picture.Height;
  out->bitsPerPixel = 24;
  out->stride = static_cast<std::int32_t>(stride);
  out->pixels = static_cast<std::uint8_t *>(block) + header;
  for (int y = 0; y < picture.Height; ++y) {
    std::uint8_t *row = out->pixels + stride * static_cast<std::size_t>(y);
    std::memcpy(row, picture.Pixel(0, y), static_cast<std::size_t>(picture.Width) * 3);
    // malloc leaves the padding uninitialised, so it is cleared before the host sees it.
    std::fill(row + static_cast<std::size_t>(picture.Width) * 3, row + stride, std::uint8_t{0});
  }
  return out;
}

}  // namespace kv::preview

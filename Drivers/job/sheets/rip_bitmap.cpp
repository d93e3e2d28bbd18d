/*
 * Checks a host's bitmap, copies it into a tightly packed buffer of four bytes a pixel and prints
 * that through PrintInkBitmap. The gamut-mapping switch lives in the shared driver settings, so it
 * is changed only around the print and put back afterwards.
 */
#include "Drivers/job/sheets/rip_bitmap.h"

#include <cstring>
#include <vector>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/sheets/print_sheet.h"
#include "Drivers/raster/sheets/ink_bitmap.h"

namespace kv::sheets {

namespace {

// The checks a bitmap from outside must pass before a byte of it is read.
bool UsableBitmap(const KvBitmap &b) {
  if (b.pixels == nullptr || b.width < 1 || b.height < 1) return false;
  if (b.bitsPerPixel != 24 && b.bitsPerPixel != 32) return false;
  // The product is taken in 64 bits, as two large 32-bit sides would overflow before the limit
  // could catch them.
  if (std::int64_t{b.width} * b.height > raster::kMaxSheetPixels) return false;
  // Also turns down negative strides. A 24-bit row of 10 pixels needs at least 30 bytes; padding
  // beyond that is allowed.
  return std::int64_t{b.stride} >= std::int64_t{b.width} * (b.bitsPerPixel / 8);
}

// Restores the saved value in its destructor, so the setting comes back on an exception too.
class GmaSwitch {
 public:
  explicit GmaSwitch(bool disabled) : saved_(Driver().Settings.Gma.Disabled) {
    Driver().Settings.Gma.Disabled = disabled ? 1 : 0;
  }
  ~GmaSwitch() { Driver().Settings.Gma.Disabled = saved_; }
  GmaSwitch(const GmaSwitch &) = delete;
  GmaSwitch &operator=(const GmaSwitch &) = delete;

 private:
  std::uint8_t saved_;
};

}  // namespace

bool RipBitmap(JobCalls &calls, const KvBitmap *bitmap, std::int32_t imageType,
               const std::int32_t *resolution, bool useGma, const std::string &jobName,
               const std::string &documentName) {
  if (bitmap == nullptr || resolution == nullptr || !UsableBitmap(*bitmap)) return true;
  if (resolution[0] <= 0 || resolution[1] <= 0) return true;
  const auto w = static_cast<std::size_t>(bitmap->width);
  const auto h = static_cast<std::size_t>(bitmap->height);
  // The host's picture stays the host's: the job prints an own copy.
  std::vector<std::uint8_t> copy(w * h * 4, 0);
  const std::size_t bytesIn = static_cast<std::size_t>(bitmap->bitsPerPixel / 8);
  for (std::size_t y = 0; y < h; ++y) {
    // Source rows are stepped by the host's stride, padding included, while the copy has none.
    const std::uint8_t *src = bitmap->pixels + static_cast<std::size_t>(bitmap->stride) * y;
    std::uint8_t *dst = copy.data() + w * 4 * y;
    if (bytesIn == 4) {
      std::memcpy(dst, src, w * 4);
    } else {
      for (std::size_t x = 0; x < w; ++x) std::memcpy(dst + 4 * x, src + 3 * x, 3);
    }
  }
  // Has to be a named object: a temporary would restore the setting before the job starts.
  GmaSwitch gma(!useGma);
  const PixelRows rows{bitmap->width, bitmap->height, bitmap->width * std::int64_t{4}, copy.data()};
  return PrintInkBitmap(calls, rows, resolution[0], resolution[1], imageType, 0, jobName,
                        documentName);
}

}  // namespace kv::sheets

// The readers of what a user hands the calibration sheets: saved patch files
// (.INK bitmaps), swatch lines of a profile and the ink-mixture answer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "Drivers/raster/sheets/ink_bmp.h"
#include "Drivers/raster/sheets/ink_mixture.h"
#include "Drivers/raster/sheets/swatch_sheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto bitmap = kv::raster::DecodeInkBmp(bytes);
  if (auto *b = std::get_if<kv::raster::InkBitmap>(&bitmap)) {
    // Every pixel of a decoded bitmap is there to read.
    volatile std::uint8_t sink = 0;
    for (int y = 0; y < b->height(); ++y) sink = sink ^ b->Row(y)[b->width() * 4 - 1];
    (void)sink;
  }
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  (void)kv::raster::ParseSwatchLine(text);
  (void)kv::raster::ParseInkMixture(text);
  return 0;
}

#include "Drivers/raster/sheets/header_block.h"

#include <algorithm>

namespace kv::raster {

int HeaderCharHeight(int u) {
  // MulDiv: the product in 64 bits, rounded half away from zero. Below nine
  // pixels at 100 ppi the letters cannot be told apart on the print, so the
  // small test page sets its header at that size.
  const long long p = 6LL * u * 15;
  return std::max(static_cast<int>((p + 18) / 36), kMinHeaderCharHeight);
}

int HeaderHeight(const std::vector<std::string> &lines, int u, const TextRenderer *text) {
  if (lines.empty()) return 0;
  const int h = HeaderCharHeight(u);
  const int line = text ? text->LineHeight(h) : h;
  return line * static_cast<int>(lines.size());
}

int DrawHeaderBlock(InkBitmap &sheet, const std::vector<std::string> &lines, int u,
                    const TextRenderer *text) {
  if (lines.empty()) return 0;
  const int h = HeaderCharHeight(u);
  const int line = text ? text->LineHeight(h) : h;
  const int bottom = line * static_cast<int>(lines.size());
  if (text == nullptr) return bottom;
  auto plot = [&](int x, int y, std::uint8_t coverage) {
    if (x < 0 || y < 0 || x >= sheet.width() || y >= sheet.height() || y >= bottom) return;
    const InkPixel old = sheet.At(x, y);
    const std::uint8_t amount = old.code == kInkCodeBlack ? std::max(old.v0, coverage) : coverage;
    sheet.Set(x, y, {amount, 0, 0, kInkCodeBlack});
  };
  int y = 0;
  for (const std::string &l : lines) {
    text->Draw(l, 6 * u, y, h, plot);
    y += line;
  }
  return bottom;
}

}  // namespace kv::raster

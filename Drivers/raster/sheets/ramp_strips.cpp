#include "Drivers/raster/sheets/ramp_strips.h"

#include "Drivers/raster/sheets/header_block.h"

namespace kv::raster {

namespace {

// Code 50 selects cyan, orange and green: values 1 and 2 reach the two
// light-ink or extra channels.
constexpr std::uint8_t kInkCodeCyanOrangeGreen = 50;
constexpr int kPatchesPerRow = 16;

int Unit(int u) {
  return u == 0 ? kDefaultSheetUnit : u;
}

// Two rows of 16 patches with their separators; the second row starts u
// below the first row's last pixel row. Returns the height drawn.
int DrawStrip(InkBitmap &sheet, int strip, int u, int top, PatchList *placed) {
  const int patchW = 6 * u, patchH = 6 * u + 1;
  for (int half = 0; half < 2; ++half) {
    const int y = top + half * 7 * u;
    for (int i = 0; i < kPatchesPerRow; ++i) {
      const int v = RampStepValue(half * kPatchesPerRow + i);
      const int x = 6 * u + 7 * u * i;
      const InkPixel p = RampStripPixel(strip, 255 - v);
      sheet.Fill(x, y, x + patchW, y + patchH, p);
      if (placed && strip < 6) placed->push_back({x, y, patchW, patchH, p});
      // Dark patches are hard to tell apart on a strip reader without a
      // black edge between them; the next patch covers its last column.
      sheet.Fill(x + patchW, y, x + 7 * u + 1, y + patchH, v > 200 ? kFullBlack : kBlankPixel);
    }
  }
  return 13 * u + 1;
}

}  // namespace

int RampStepValue(int k) {
  const int whole = 255 * k / 32;
  const int rem = 255 * k % 32;
  if (rem * 2 < 32) return whole;
  if (rem * 2 > 32) return whole + 1;
  return (whole % 2 == 0) ? whole : whole + 1;
}

InkPixel RampStripPixel(int strip, int amount) {
  const auto a = static_cast<std::uint8_t>(amount);
  switch (strip) {
    case 0:
      return {a, 0, 0, kInkCodeBlack};
    case 1:
      return {a, 0, 0, kInkCodeCmy};
    case 2:
      return {0, a, 0, kInkCodeCmy};
    case 3:
      return {0, 0, a, kInkCodeCmy};
    case 4:
      return {0, a, 0, kInkCodeCyanOrangeGreen};
    case 5:
      return {0, 0, a, kInkCodeCyanOrangeGreen};
    default:
      return kBlankPixel;
  }
}

InkBitmap DrawRampStrips(const std::vector<std::string> &header, int u, int strips,
                         const TextRenderer *text, PatchList *placed) {
  u = Unit(u);
  InkBitmap sheet(118 * u + 1, 160 * u);
  int y = DrawHeaderBlock(sheet, header, u, text);
  const int stripH = 13 * u + 1;
  for (int s = 0; s < strips; ++s) {
    y += (s >= 1 && strips < 5) ? 6 * u : 3 * u;
    if (y + stripH > sheet.height()) break;
    y += DrawStrip(sheet, s, u, y, placed);
  }
  return sheet;
}

InkBitmap DrawGrayRamp(int u, PatchList *placed) {
  u = Unit(u);
  InkBitmap sheet(118 * u + 1, 19 * u);
  DrawStrip(sheet, 0, u, 0, placed);
  return sheet;
}

}  // namespace kv::raster

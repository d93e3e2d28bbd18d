/*
 * Works out where each sample tile goes on a sheet, in pixels, and the resolution that prints it
 * at the chosen size. Millimetres become pixels through one scale, tile size over tile width, and
 * the totals are turned back with the same scale.
 */
#include "Drivers/dialogs/gamut_tools/sample_layout.h"

#include <algorithm>
#include <cmath>

namespace kv::dialogs::gamut_tools {

double SamplePageWidthMm(SamplePage page, std::optional<std::int64_t> reportedRollMicrons,
                         double mediaWidthMm) {
  if (page == SamplePage::Letter) return kLetterPageWidthMm;
  if (reportedRollMicrons && *reportedRollMicrons > 0)
    return static_cast<double>(*reportedRollMicrons) / 1000.0;
  return mediaWidthMm;
}

std::optional<SampleLayout> LayOutSamples(const SampleLayoutInput &in) {
  // The negated comparisons also reject NaN, which fails every ordered comparison.
  if (!(in.tileMm > 0) || !(in.gapMm >= 0) || !(in.pageWidthMm > 0) || in.tiles < 0 ||
      in.tiles > kMaxSampleTiles || !std::isfinite(in.tileMm) || !std::isfinite(in.gapMm) ||
      !std::isfinite(in.pageWidthMm))
    return std::nullopt;
  SampleLayout l;
  const int w = std::max(in.previewWidth, kMinTileWidth);
  const int t =
      std::max(in.previewHeight, 0) + kCaptionHeight + (in.includeHeader ? kHeaderHeight : 0);
  // The scale follows the tile's real width: a preview wider than the
  // smallest tile still prints each tile at the chosen size.
  const double s = in.tileMm / w;
  const double g = std::round(in.gapMm / s), P = std::round(in.pageWidthMm / s);
  // Checked while still doubles, because converting an out-of-range double to int is undefined.
  if (g > 1e6 || P > 1e9) return std::nullopt;
  l.tileWidth = w;
  l.tileHeight = t;
  l.mmPerPixel = s;
  l.gap = static_cast<int>(g);
  l.pageWidth = static_cast<int>(P);
  std::int64_t x = 0, y = kCaptionHeight;
  std::int64_t right = 0, bottom = 0;
  for (int k = 0; k < in.tiles; ++k) {
    l.places.push_back({static_cast<int>(x), static_cast<int>(y)});
    right = std::max(right, x + w);
    bottom = std::max(bottom, y + t);
    // Wraps when the next tile would not fit, so a tile wider than the page still gets a row of
    // its own. With 25.4 mm tiles of 240 pixels, a 12.7 mm gap (120) and a 200 mm page (1890), x
    // runs 0, 360, 720, 1080, 1440 and then wraps: five columns.
    if (l.pageWidth < x + w + l.gap + w) {
      x = 0;
      y += l.gap + t;
    } else {
      x += l.gap + w;
    }
  }
  l.totalWidth = static_cast<int>(right);
  l.totalHeight = static_cast<int>(bottom);
  l.columns = static_cast<int>((l.gap + right) / (l.gap + w));
  l.rows = static_cast<int>((l.gap + bottom) / (l.gap + t));
  l.totalWidthMm = l.totalWidth * s;
  l.totalHeightMm = l.totalHeight * s;
  l.pixelsPerInch = static_cast<std::int32_t>(std::lround(w / (in.tileMm / 25.4)));
  return l;
}

}  // namespace kv::dialogs::gamut_tools

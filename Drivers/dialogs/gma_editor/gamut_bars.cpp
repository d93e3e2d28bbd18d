/*
 * Computes, draws and hit-tests a row of colour bars for one hue. GamutBars finds a point on the
 * source gamut's boundary for each bar and converts it to RGB before and after mapping;
 * DrawGamutBars paints the two results one above the other.
 */
#include "Drivers/dialogs/gma_editor/gamut_bars.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/dialogs/common/picture_canvas.h"

namespace kv::dialogs::gma_editor {
namespace {

constexpr int kW = ui::kGmaBarsWidth, kH = ui::kGmaBarsHeight;

Rgb Of(const gamut::Rgb8 &c) {
  return {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
          static_cast<std::uint8_t>(c.b)};
}

}  // namespace

std::vector<Bar> GamutBars(const gamut::ColourEngineState &engine, double hue, int count) {
  // Also keeps the division by count below from meeting a zero.
  count = std::clamp(count, 1, kMaxBarCount);
  const gamut::GmaContext ctx{engine.gma.CurrentGma, engine.gamuts, engine.gma.GmaRecordRead};
  std::vector<Bar> bars;
  bars.reserve(static_cast<std::size_t>(count));
  for (int b = 0; b < count; ++b) {
    // Samples the middle of each of count equal slices: 5 bars lie at -72, -36, 0, 36 and 72
    // degrees.
    const double elevation = (b + 0.5) * gamut::kGamutPi / count - gamut::kGamutPi / 2;
    double r = gamut::GamutRayDistance(engine.gamuts.SourceGamut, hue, elevation, 10, 50,
                                       engine.gamuts.SourceBlackJ);
    if (r < 0) r = 0;
    gamut::Jab p = gamut::FromPolar(hue, elevation, r);
    // Must be taken before GmaMapColour, which overwrites p with the mapped colour.
    const gamut::Rgb8 unmapped = gamut::JabToRGB(engine.models, p);
    gamut::GmaMapColour(ctx, p.J, p.a, p.b);
    bars.push_back({unmapped, gamut::JabToRGB(engine.models, p)});
  }
  return bars;
}

ui::Picture DrawGamutBars(const std::vector<Bar> &bars) {
  PictureCanvas c(kW, kH, kWindowFace);
  const int n = static_cast<int>(bars.size());
  for (int b = 0; b < n; ++b) {
    // Each bar ends where the next begins, so rounding leaves no gap, though widths may differ by
    // a pixel. An empty list never reaches this division.
    const int x0 = b * kW / n, x1 = (b + 1) * kW / n;
    c.Fill(x0, 0, x1, kH / 2, Of(bars[static_cast<std::size_t>(b)].unmapped));
    c.Fill(x0, kH / 2, x1, kH, Of(bars[static_cast<std::size_t>(b)].reproduced));
  }
  c.Frame(kGrey);
  return c.Take();
}

std::optional<int> BarAt(int x, int y, int count) {
  // Limited as in GamutBars, so a count beyond the maximum still refers to the bars that were
  // made.
  count = std::clamp(count, 1, kMaxBarCount);
  if (x < 0 || x >= kW || y < 0 || y >= kH) return std::nullopt;
  return std::min(x * count / kW, count - 1);
}

}  // namespace kv::dialogs::gma_editor

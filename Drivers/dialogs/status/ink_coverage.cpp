/*
 * Turns the ink values of a thumbnail into coverage sums, percentages, a usage graph and a
 * coloured picture of one ink. A value of 255 means no ink, so a pixel adds 255 minus its value to
 * its ink's sum. ComputeCoverage builds the sums and ExtendCoverage carries them on as rows
 * arrive; the gauge, percentage and graph functions read the result. DrawSeparation walks the
 * pixels itself and keeps its own sum. No state is held between calls, so the caller keeps the
 * Coverage.
 */
#include "Drivers/dialogs/status/ink_coverage.h"

#include <algorithm>

namespace kv::dialogs {

namespace {

// offset is the screen value at full ink (j = 0); factor is the rise per step of j, in quarters.
struct Channel {
  int offset, factor;
};
struct InkLook {
  Channel r, g, b;
};

// Each ink shows white where it has no ink and its own colour at full ink.
constexpr std::array<InkLook, ui::kStatusInks> kLooks = {{
    {{0, 4}, {0, 4}, {0, 4}},       // black
    {{0, 4}, {255, 0}, {255, 0}},   // cyan
    {{255, 0}, {0, 4}, {255, 0}},   // magenta
    {{255, 0}, {255, 0}, {0, 4}},   // yellow
    {{255, 0}, {128, 2}, {64, 3}},  // orange
    {{0, 4}, {255, 0}, {0, 4}},     // green
    {{255, 0}, {0, 4}, {0, 4}},     // red
    {{0, 4}, {0, 4}, {255, 0}},     // blue
}};

// Orange's green channel {128, 2} runs from 128 at j = 0 to 128 + 510 / 4 = 255 at j = 255, which
// is white.
std::uint8_t Channel8(Channel c, int j) {
  return static_cast<std::uint8_t>(std::min(255, c.offset + j * c.factor / 4));
}

constexpr Rgb kNotPrinted{230, 230, 230};

}  // namespace

std::int64_t Coverage::Total() const {
  // Starting at 1 keeps the total usable as a divisor when no ink has been counted.
  std::int64_t m = 1;
  for (std::int64_t s : sums) m += s;
  return m;
}

Coverage ComputeCoverage(const ThumbnailView &t) {
  Coverage c;
  // A lastRow of -1 becomes 0 rows, and one beyond the thumbnail stops at its height, so Value is
  // not asked for pixels outside it.
  const std::int64_t rows = std::clamp(t.lastRow, 0, std::max(t.height, 0));
  c.h = std::int64_t{std::max(t.width, 0)} * rows;
  for (int ink = 0; ink < std::min(t.inks, ui::kStatusInks); ++ink) {
    std::int64_t sum = 0;
    for (std::int64_t j = 0; j < c.h; ++j) sum += 255 - t.Value(ink, j);
    c.sums[static_cast<std::size_t>(ink)] = sum;
  }
  return c;
}

void ExtendCoverage(Coverage &c, const ThumbnailView &t) {
  const std::int64_t width = std::max(t.width, 0);
  const std::int64_t rows = std::clamp(t.lastRow, 0, std::max(t.height, 0));
  // The old count can be continued only if it is a whole number of rows of this width and not
  // beyond the rows reached now; otherwise the sums start over.
  if (width == 0 || c.h % width != 0 || c.h > width * rows) {
    c = ComputeCoverage(t);
    return;
  }
  for (int ink = 0; ink < std::min(t.inks, ui::kStatusInks); ++ink) {
    std::int64_t sum = 0;
    for (std::int64_t j = c.h; j < width * rows; ++j) sum += 255 - t.Value(ink, j);
    c.sums[static_cast<std::size_t>(ink)] += sum;
  }
  c.h = width * rows;
}

int CoverageGauge(const Coverage &coverage, int c, bool includePaper) {
  if (c < 0 || c >= ui::kStatusInks) return 0;
  // With sums of 300 and 100 the total is 401, so the first ink's share is 30000 / 401 = 74.
  // Against paper, 100 pixels at full ink give 25500 and the gauge reads 100.
  const std::int64_t m =
      includePaper ? std::max<std::int64_t>(coverage.h, 1) * 255 : coverage.Total();
  return static_cast<int>(
      std::clamp<std::int64_t>(coverage.sums[static_cast<std::size_t>(c)] * 100 / m, 0, 100));
}

std::string CoveragePercent(const Coverage &coverage, int c) {
  if (c < 0 || c >= ui::kStatusInks) return {};
  const std::int64_t h = std::max<std::int64_t>(coverage.h, 1);
  return std::to_string(coverage.sums[static_cast<std::size_t>(c)] * 100 / (h * 255 + 1)) + " %";
}

int ShownInk(int chosen, int inks) {
  return chosen >= 0 && chosen < inks && chosen < ui::kStatusInks ? chosen : 0;
}

std::array<bool, ui::kStatusInks> InksEnabled(std::int32_t inkSet) {
  std::array<bool, ui::kStatusInks> on{true, true, true, true, false, false, false, false};
  if (inkSet == 1 || inkSet == 3) on[4] = on[5] = true;
  if (inkSet == 5) on[4] = on[5] = on[6] = on[7] = true;
  return on;
}

Rgb InkPen(int ink) {
  static constexpr std::array<Rgb, ui::kStatusInks> pens = {{{0, 0, 0},
                                                             {0, 160, 224},
                                                             {224, 0, 128},
                                                             {208, 176, 0},
                                                             {255, 128, 0},
                                                             {0, 160, 0},
                                                             {224, 0, 0},
                                                             {0, 0, 224}}};
  return ink >= 0 && ink < ui::kStatusInks ? pens[static_cast<std::size_t>(ink)] : Rgb{};
}

ui::Picture MakeUsageGraph(int width, int height) {
  ui::Picture g = MakePicture(width, height, {255, 255, 255});
  for (int i = 1; i <= 9; ++i) {
    const int y = i * g.height / 10;
    DrawLine(g, {0, y}, {g.width - 1, y}, {216, 216, 216});
  }
  return g;
}

void DrawUsageStep(ui::Picture &graph, const Coverage &previous, const Coverage &now,
                   const ThumbnailView &t) {
  // An extreme aspect ratio gives a thumbnail without pixels: no graph.
  const std::int64_t pixels = t.Pixels();
  if (pixels <= 0 || t.width <= 0 || graph.Empty()) return;
  const std::int64_t gw = graph.width, gh = graph.height;
  // Progress is scaled to the width: with all pixels counted x equals gw, one past the last
  // column, and DrawLine clips that point.
  auto x = [&](std::int64_t h) {
    return static_cast<int>(gw * std::clamp<std::int64_t>(h, 0, pixels) / pixels);
  };
  // A share of 0 lands on the bottom row gh - 1 and a full share on row 1. At height 100, half
  // gives 100 - 49 - 1 = 50.
  auto y = [&](std::int64_t sum, std::int64_t m) {
    return static_cast<int>(gh - (gh - 2) * std::clamp<std::int64_t>(sum, 0, m) / m - 1);
  };
  const std::int64_t m0 = previous.Total(), m1 = now.Total();
  for (int ink = 0; ink < std::min(t.inks, ui::kStatusInks); ++ink) {
    const auto i = static_cast<std::size_t>(ink);
    DrawLine(graph, {x(previous.h), y(previous.sums[i], m0)}, {x(now.h), y(now.sums[i], m1)},
             InkPen(ink));
  }
}

Rgb SeparationColour(int ink, bool grayscale, std::uint8_t j) {
  const InkLook &look =
      kLooks[static_cast<std::size_t>(grayscale || ink < 0 || ink >= ui::kStatusInks ? 0 : ink)];
  return {Channel8(look.r, j), Channel8(look.g, j), Channel8(look.b, j)};
}

std::string DrawSeparation(ui::Picture &picture, const ThumbnailView &t, int ink, bool grayscale) {
  std::int64_t sum = 0, drawn = 0;
  const int shown = ShownInk(ink, t.inks);
  for (int y = 0; y < picture.height; ++y) {
    // Row lastRow itself is painted and summed here, whereas ComputeCoverage stops before it.
    if (y > t.lastRow || y >= t.height) {
      FillRow(picture, y, kNotPrinted);
      continue;
    }
    for (int x = 0; x < picture.width; ++x) {
      if (x >= t.width) {
        SetPixel(picture, x, y, kNotPrinted);
        continue;
      }
      const std::uint8_t j = t.Value(shown, x + std::int64_t{y} * t.width);
      SetPixel(picture, x, y, SeparationColour(shown, grayscale, j));
      sum += 255 - j;
      ++drawn;
    }
  }
  // The 1 keeps the division valid when no pixel was drawn, which gives "0 %". grayscale changes
  // only the colours, not this figure.
  return std::to_string(sum * 100 / (1 + 255 * drawn)) + " %";
}

}  // namespace kv::dialogs

/*
 * Draws a record's hue entries into one picture in a fixed order: grid, entry lines, then the two
 * curves with their selection circles, so later strokes cover earlier ones. The entries are walked
 * through a sorted index array, which leaves the record alone and keeps `selected` an index into
 * it. EntryX and GraphY turn angle and value into pixels for the lines, the curves and the circles
 * alike.
 */
#include "Drivers/dialogs/softproof/colour_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/dialogs/common/picture_canvas.h"
#include "Drivers/dialogs/softproof/hue_pick.h"

namespace kv::dialogs::softproof {
namespace {

constexpr Rgb kLightGrey{224, 224, 224};
constexpr Rgb kRed{255, 0, 0};

void Circle(PictureCanvas &c, int cx, int cy, int radius, Rgb colour) {
  // Midpoint circle, eight octants at a time.
  int x = radius, y = 0, err = 1 - radius;
  while (x >= y) {
    for (const auto &[px, py] : std::array<std::pair<int, int>, 8>{
             {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}})
      c.Put(cx + px, cy + py, colour);
    ++y;
    // A negative err keeps x, otherwise x steps inwards. Radius 4 gives (4,0), (4,1), (3,2), (3,3)
    // before y passes x.
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

int EntryX(const TGmaHueEntry &e, int width) {
  return static_cast<int>(std::lround(HueDegrees(e.Hue) * width / 360.0));
}

}  // namespace

int GraphY(double value, int height) {
  // A value that is not finite is drawn on the middle line, and the clamp keeps the rounded
  // product within int.
  if (!std::isfinite(value)) value = 0;
  value = std::clamp(value, -100.0, 100.0);
  // Pixel rows grow downwards, hence the subtraction: at height 200 a value of 0 gives row 100,
  // 0.5 gives 50 and 1 gives 0.
  return height / 2 - static_cast<int>(std::lround(height * value / 2.0));
}

ui::Picture ColourGraph(const TGmaRecord &record, int selected, int width, int height) {
  width = std::clamp(width, 1, kMaxGraphSide);
  height = std::clamp(height, 1, kMaxGraphSide);
  PictureCanvas c(width, height, kWhite);
  for (int i = 0; i <= 20; ++i) {
    const int y = i * (height - 1) / 20;
    c.Line(0, y, width - 1, y, kLightGrey);
  }
  c.Line(0, height / 2, width - 1, height / 2, kGrey);

  std::array<int, kHueEntries> order{};
  std::iota(order.begin(), order.end(), 0);
  // The curves join neighbours by angle, not by record order; entries at equal angles keep their
  // record order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return HueDegrees(record.Hues[a].Hue) < HueDegrees(record.Hues[b].Hue);
  });
  for (int i : order) {
    const TGmaHueEntry &e = record.Hues[i];
    const gamut::Rgb8 rgb = gamut::ColourToRGBParts(e.Colour);
    const Rgb colour{static_cast<std::uint8_t>(rgb.r), static_cast<std::uint8_t>(rgb.g),
                     static_cast<std::uint8_t>(rgb.b)};
    const int x = EntryX(e, width);
    c.Line(x, 0, x, height - 1, colour, i == selected ? 2 : 1);
  }

  auto curve = [&](int value, Rgb colour) {
    std::vector<std::pair<int, int>> points;
    auto point = [&](int entry, int shift) {
      const TGmaHueEntry &e = record.Hues[entry];
      return std::pair{EntryX(e, width) + shift, GraphY(e.HueValues[value], height)};
    };
    // The last entry is repeated one width to the left and the first one width to the right. With
    // entries at 0 to 330 degrees and width 360 these lie at x = -30 and x = 360.
    points.push_back(point(order.back(), -width));
    for (int i : order) points.push_back(point(i, 0));
    points.push_back(point(order.front(), width));
    for (std::size_t i = 1; i < points.size(); ++i)
      c.Line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, colour);
    if (selected >= 0 && selected < kHueEntries) {
      const auto [x, y] = point(selected, 0);
      Circle(c, x, y, 4, colour);
    }
  };
  curve(gamut::kGmaHueShift, kRed);
  curve(gamut::kGmaPolarBlend, kBlack);
  return c.Take();
}

}  // namespace kv::dialogs::softproof

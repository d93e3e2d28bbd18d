/*
 * Turns the twelve hue entries of a record into a picture and turns mouse positions back into
 * edits. HueGraphX and HueGraphY map an entry to pixels for both the drawing and the hit test, so
 * a point is found where it was painted. The hit test yields an entry number that the drag and
 * step functions take. Nothing is kept between calls: each function works on the record passed in.
 */
#include "Drivers/dialogs/gma_editor/hue_graph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/dialogs/common/picture_canvas.h"
#include "Drivers/dialogs/gamut_tools/softproof_rules.h"

namespace kv::dialogs::gma_editor {
namespace {

constexpr int kW = ui::kGmaHueGraphWidth, kH = ui::kGmaHueGraphHeight;
constexpr double kHalf = kH / 2.0;

bool ValidParameter(int parameter) {
  return parameter >= 0 && parameter < kHueParameterCount;
}

// Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
Rgb EntryColour(const TGmaHueEntry &e) {
  return {static_cast<std::uint8_t>(e.Colour & 0xFF), static_cast<std::uint8_t>(e.Colour >> 8),
          static_cast<std::uint8_t>(e.Colour >> 16)};
}

// The sign of err tells whether x stays or moves in by one. With r = 4 the first octant gets
// (4,0), (4,1), (3,2) and (3,3), then y = 4 passes x = 2 and the loop ends.
void Circle(PictureCanvas &c, int cx, int cy, int r, Rgb colour) {
  // Midpoint circle: the eight octants at once.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto &p : pts) c.Put(cx + p[0], cy + p[1], colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

}  // namespace

int HueGraphX(double hueRadians) {
  return static_cast<int>(std::lround(hueRadians * 180.0 / std::numbers::pi));
}

// Value 1 maps to row 0, 0 to row 75 and -1 to row 150, the row just below the last one.
int HueGraphY(double value) {
  return static_cast<int>(std::lround(kHalf - value * kHalf));
}

// The distance is dx + dy, so a point 2 and 3 pixels away (5) beats one 0 and 6 away (6); on a tie
// the lower entry wins. Hue does not wrap here: a point at 359 degrees is not found from x = 1.
std::optional<int> HueGraphHit(const TGmaRecord &record, int parameter, int x, int y) {
  if (!ValidParameter(parameter)) return std::nullopt;
  std::optional<int> best;
  int bestDistance = 0;
  for (int n = 0; n < 12; ++n) {
    const int dx = std::abs(x - HueGraphX(record.Hues[n].Hue));
    const int dy = std::abs(y - HueGraphY(record.Hues[n].HueValues[parameter]));
    if (dx > kHitPixels || dy > kHitPixels) continue;
    if (!best || dx + dy < bestDistance) {
      best = n;
      bestDistance = dx + dy;
    }
  }
  return best;
}

// Only the value changes, an entry's hue stays. The entry must be valid even with every set, or
// nothing is written.
void DragHueEntry(TGmaRecord &record, int parameter, int entry, int y, bool every) {
  if (!ValidParameter(parameter) || entry < 0 || entry >= 12) return;
  const double v = gamut_tools::HueGraphValue(y);
  if (every) {
    for (auto &h : record.Hues) h.HueValues[parameter] = v;
  } else {
    record.Hues[entry].HueValues[parameter] = v;
  }
}

bool StepHueEntry(TGmaRecord &record, int parameter, int entry, int direction) {
  if (!ValidParameter(parameter) || entry < 0 || entry >= 12 || direction == 0) return false;
  double &v = record.Hues[entry].HueValues[parameter];
  // Written as negated comparisons so that a NaN is refused as well.
  if (direction < 0 ? !(v > -1.0) : !(v < 1.0)) return false;
  // The clamp shortens the last step: 0.995 rises to 1.0, not 1.005, and still returns true; the
  // next step up returns false.
  v = std::clamp(v + (direction < 0 ? -kStep : kStep), -1.0, 1.0);
  return true;
}

// Later strokes cover earlier ones, so the order puts the entries' colour lines underneath, then
// the chroma curves, the viewed hue, the parameter's curve with its points, the hover mark and
// last the frame. An invalid parameter still gives a picture, just without curve, points and hover
// mark.
ui::Picture DrawHueGraph(const TGmaRecord &record, int parameter, const HueGraphMarks &marks) {
  PictureCanvas c(kW, kH, kWhite);
  c.Line(0, static_cast<int>(kHalf), kW - 1, static_cast<int>(kHalf), kGrey);
  for (const auto &h : record.Hues) {
    const int x = HueGraphX(h.Hue);
    c.Line(x, 0, x, kH - 1, EntryColour(h));
  }
  if (marks.curves) {
    // Chroma 0 at the bottom edge, 200 (beyond the display's reds) at the top.
    const auto y = [](double chroma) {
      // With 150 rows chroma 0 falls on row 149, 100 on row 74 and 200 on row 0.
      return kH - 1 - static_cast<int>(std::lround(chroma * (kH - 1) / 200.0));
    };
    const auto curve = [&](const std::vector<double> &chroma, Rgb colour) {
      for (std::size_t d = 1; d < chroma.size(); ++d)
        c.Line(static_cast<int>(d - 1), y(chroma[d - 1]), static_cast<int>(d), y(chroma[d]),
               colour);
    };
    curve(marks.curves->printer, kBlack);
    curve(marks.curves->display, Rgb{0, 0, 255});
  }
  c.DottedVertical(std::clamp(marks.viewedHue, 0, kW - 1), 0, kH - 1, kBlack);
  if (ValidParameter(parameter)) {
    // The closed curve, continued past both edges: entry 11 a turn to the
    // left of entry 0 and entry 0 a turn to the right of entry 11.
    const auto point = [&](int n) {
      const int k = ((n % 12) + 12) % 12;
      const int turn = n < 0 ? -360 : (n >= 12 ? 360 : 0);
      return std::pair{HueGraphX(record.Hues[k].Hue) + turn,
                       HueGraphY(record.Hues[k].HueValues[parameter])};
    };
    // Thirteen segments, from entry 11 a turn back to entry 0 a turn ahead. With entry 11 at 345
    // degrees and entry 0 at 15, the first runs from x = -15 to 15 and so reaches the left edge.
    for (int n = -1; n < 12; ++n) {
      const auto [x0, y0] = point(n);
      const auto [x1, y1] = point(n + 1);
      c.Line(x0, y0, x1, y1, kBlack);
    }
    for (int n = 0; n < 12; ++n) {
      const auto [x, y] = point(n);
      Circle(c, x, y, 4, kBlack);
    }
    if (marks.hoverX) {
      const int x = std::clamp(*marks.hoverX, 0, kW - 1);
      // x is a whole degree and GmaHueValue is given radians, hence the conversion.
      const int y = HueGraphY(gamut::GmaHueValue(record, parameter, x * std::numbers::pi / 180));
      c.Fill(x - 2, y - 2, x + 3, y + 3, Rgb{255, 0, 0});
    }
  }
  c.Frame(kGrey);
  return c.Take();
}

}  // namespace kv::dialogs::gma_editor

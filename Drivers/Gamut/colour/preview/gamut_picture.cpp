/*
 * Draws two gamuts as polygons in flat marker colours, then recolours the marked areas. Outline
 * reduces each descriptor to one closed polygon, which is filled and outlined over a grid. The
 * last pass finds the pixels that still hold exactly the marker red or blue and computes their
 * colour from their position. The printer is filled after the display and so wins where the two
 * overlap.
 */
#include "Drivers/Gamut/colour/preview/gamut_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {

constexpr double kSpan = 350;  // a and b from -175 to 175 across the picture
constexpr Rgb8 kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kNavy{0, 0, 128},
    kGrid{160, 160, 160};

struct Point {
  int x = 0, y = 0;
};

// The outermost point of every hue slice.
std::vector<Point> Outline(const TGamutDescriptor &d, int w, int h) {
  std::vector<Point> pts;
  for (int i = 0; i < kGamutSteps; ++i) {
    // Compares distance from the neutral axis, not lightness; on a tie the earlier cell stays.
    const TGamutSegment *best = &d.Cell(i, 0);
    for (int j = 1; j < kGamutSteps; ++j) {
      const TGamutSegment &c = d.Cell(i, j);
      if (std::hypot(c.A, c.B) > std::hypot(best->A, best->B)) best = &c;
    }
    // The centre is a = b = 0, and b is subtracted because rows count downwards. At w = 350, a =
    // 35 lies 35 pixels right of the centre.
    pts.push_back({w / 2 + static_cast<int>(std::nearbyint(w * best->A / kSpan)),
                   h / 2 - static_cast<int>(std::nearbyint(h * best->B / kSpan))});
  }
  return pts;
}

// Set does no bounds check, and outline points can lie outside the picture when a or b passes 175,
// so such pixels are dropped here.
void Plot(Bitmap24 &pic, int x, int y, Rgb8 c) {
  if (x >= 0 && y >= 0 && x < pic.Width && y < pic.Height) pic.Set(x, y, c);
}

// Steps with an integer error term and draws both end points. The points are copies, so a can be
// moved until it meets b; equal points draw one pixel. From (0,0) to (2,1) it draws (0,0), (1,1),
// (2,1).
void Line(Bitmap24 &pic, Point a, Point b, Rgb8 c) {
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(pic, a.x, a.y, c);
    if (a.x == b.x && a.y == b.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      a.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.y += sy;
    }
  }
}

void Polyline(Bitmap24 &pic, const std::vector<Point> &pts, Rgb8 c) {
  // The modulo joins the last point to the first and closes the polygon.
  for (std::size_t i = 0; i < pts.size(); ++i) Line(pic, pts[i], pts[(i + 1) % pts.size()], c);
}

// Even-odd fill through pixel centres.
void Fill(Bitmap24 &pic, const std::vector<Point> &pts, Rgb8 c) {
  std::vector<double> xs;
  for (int y = 0; y < pic.Height; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < pts.size(); ++i) {
      const Point &p = pts[i], &q = pts[(i + 1) % pts.size()];
      // Skips edges that do not cross this scan line. Horizontal edges are among them, so the
      // division below never has a zero divisor.
      if ((p.y <= yc) == (q.y <= yc)) continue;
      xs.push_back(p.x + (yc - p.y) * (q.x - p.x) / static_cast<double>(q.y - p.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Takes the pixels whose centres lie in the span: crossings at 2.0 and 5.0 give pixels 2 to
      // 4.
      const int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5)));
      const int x1 = std::min(pic.Width - 1, static_cast<int>(std::floor(xs[k + 1] - 0.5)));
      for (int x = x0; x <= x1; ++x) pic.Set(x, y, c);
    }
  }
}

}  // namespace

Bitmap24 GamutPicture(const GamutState &gamuts, const ModelState &models, int w, int h) {
  if (w <= 0 || h <= 0) return {};
  w = std::min(w, kMaxPictureSide);
  h = std::min(h, kMaxPictureSide);
  const std::vector<Point> source = Outline(gamuts.SourceGamut, w, h);
  const std::vector<Point> printer = Outline(gamuts.DestGamut, w, h);

  Bitmap24 pic(w, h);
  for (int k = 0; k <= 10; ++k) {
    Line(pic, {k * w / 10, 0}, {k * w / 10, h - 1}, kGrid);
    Line(pic, {0, k * h / 10}, {w - 1, k * h / 10}, kGrid);
  }
  Fill(pic, source, kRed);
  Polyline(pic, source, kBlack);
  Fill(pic, printer, kBlue);
  Polyline(pic, printer, kNavy);
  // Drawn again because the printer's fill may have covered parts of it.
  Polyline(pic, source, kBlack);

  // The areas take the colours they stand for: pale where only the display
  // reaches, full where the printer does.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Rgb8 c = pic.Get(x, y);
      const bool red = c == kRed, blue = c == kBlue;
      if (!red && !blue) continue;
      // Undoes the scaling of Outline to get a and b back from the pixel. Lightness is fixed per
      // area, since a view from above carries none.
      const Lab lab{red ? 60.0 : 65.0, (x - w / 2) * kSpan / w, (h / 2 - y) * kSpan / h};
      const Rgb8 v = LabToRGB(models, lab);
      // Mixes in one third white: a component of 0 becomes 85, and 255 stays 255.
      pic.Set(x, y, red ? Rgb8{(2 * v.r + 255) / 3, (2 * v.g + 255) / 3, (2 * v.b + 255) / 3} : v);
    }
  Line(pic, {0, h / 2}, {w - 1, h / 2}, kBlack);
  Line(pic, {w / 2, 0}, {w / 2, h - 1}, kBlack);
  return pic;
}

Bitmap24 GamutPicture(int w, int h) {
  const ColourEngineState &e = ColourEngine();
  return GamutPicture(e.gamuts, e.models, w, h);
}

}  // namespace kv::gamut

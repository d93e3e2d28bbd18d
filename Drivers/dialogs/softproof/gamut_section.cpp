/*
 * Builds a lightness-chroma picture of both gamuts at one hue. SectionOutline reads each boundary
 * as chroma and lightness pairs, SectionChroma derives the horizontal span from the two outlines,
 * and SectionScale turns both axes into pixels for the grid, polygons and markers alike.
 * GamutSection paints from back to front, and the printer's fill reads back the pixels the
 * display's fill left, so that order matters.
 */
#include "Drivers/dialogs/softproof/gamut_section.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/dialogs/common/picture_canvas.h"
#include "Drivers/dialogs/softproof/hue_pick.h"

namespace kv::dialogs::softproof {
namespace {

constexpr Rgb kGrid{228, 228, 228};
constexpr Rgb kDisplayLine{40, 80, 200};
constexpr Rgb kPrinterLine{200, 100, 0};
constexpr Rgb kRed{230, 0, 0};

using Outline = std::vector<std::pair<double, double>>;

// Even-odd scanline fill of a closed polygon in pixel coordinates; `paint`
// receives every covered pixel.
template <typename Paint>
void FillPolygon(const std::vector<std::pair<int, int>> &poly, int height, Paint paint) {
  // Fewer than three points enclose no area; this also covers the empty polygon of an empty
  // outline.
  if (poly.size() < 3) return;
  std::vector<double> xs;
  for (int y = 0; y < height; ++y) {
    // Rows are sampled at half-pixel height. Vertices have whole coordinates, so a scanline never
    // runs exactly through one.
    const double sy = y + 0.5;
    xs.clear();
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const auto [x0, y0] = poly[i];
      const auto [x1, y1] = poly[(i + 1) % poly.size()];
      // Only an edge with its ends on different sides of the scanline crosses it. Horizontal edges
      // are skipped here, so the division below never has a zero divisor.
      if ((y0 <= sy) == (y1 <= sy)) continue;
      xs.push_back(x0 + (sy - y0) * (x1 - x0) / static_cast<double>(y1 - y0));
    }
    // A closed polygon crosses a scanline an even number of times, so the sorted crossings pair up
    // as entry and exit. Crossings at 2.0 and 5.0 paint pixels 2 to 4, those whose centres lie
    // between them.
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      for (int x = static_cast<int>(std::ceil(xs[i] - 0.5));
           x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
        paint(x, y);
  }
}

// The outline closed along the grey axis.
std::vector<std::pair<int, int>> Polygon(const Outline &o, const SectionScale &s) {
  std::vector<std::pair<int, int>> p;
  if (o.empty()) return p;
  // The first and last points repeat the outline's end lightnesses at chroma 0, so the shape
  // closes along the left edge.
  p.emplace_back(s.X(0), s.Y(o.front().second));
  for (const auto &[c, j] : o) p.emplace_back(s.X(c), s.Y(j));
  p.emplace_back(s.X(0), s.Y(o.back().second));
  return p;
}

void Stroke(PictureCanvas &c, const std::vector<std::pair<int, int>> &p, Rgb colour) {
  for (std::size_t i = 1; i < p.size(); ++i)
    c.Line(p[i - 1].first, p[i - 1].second, p[i].first, p[i].second, colour);
}

// Distance from the grey axis whatever the colour's own hue, so a reproduction whose hue has moved
// still gets a place in this section.
double Chroma(const gamut::Jab &jab) {
  return std::hypot(jab.a, jab.b);
}

}  // namespace

int SectionScale::X(double chroma) const {
  // The negated comparison also catches a NaN span, which would otherwise reach the division.
  if (!(maxChroma > 0) || !std::isfinite(chroma)) return 0;
  // With maxChroma 50 and width 101, chroma 25 lands on x = 50. The clamp lets points fall outside
  // the picture, but only by a bounded distance that still fits an int.
  return static_cast<int>(std::lround(std::clamp(chroma / maxChroma, -1.0, 2.0) * (width - 1)));
}

int SectionScale::Y(double lightness) const {
  if (!std::isfinite(lightness)) lightness = 0;
  // Lightness 100 is the top row and 0 the bottom one; values beyond that range may leave the
  // picture, within the same bounds as in X.
  const double t = std::clamp(lightness / 100.0, -1.0, 2.0);
  return static_cast<int>(std::lround((1.0 - t) * (height - 1)));
}

Outline SectionOutline(const gamut::TGamutDescriptor &d, double hue) {
  const gamut::HuePlane plane = gamut::MakeHuePlane(hue);
  Outline o;
  for (int j = 0; j < gamut::kGamutSteps; ++j) {
    const gamut::JabPoint p = gamut::GamutBoundaryInHuePlane(j, d, plane);
    // Projects a and b onto the direction of the hue. A point on the far side of the grey axis
    // comes out negative and is held to chroma 0 below.
    const double c = p.a * plane.cosHue + p.b * plane.sinHue;
    o.emplace_back(std::max(c, 0.0), p.J);
  }
  return o;
}

double SectionChroma(const gamut::GamutState &gamuts, double hue) {
  double m = 0;
  for (const gamut::TGamutDescriptor *d : {&gamuts.SourceGamut, &gamuts.DestGamut})
    for (const auto &[c, j] : SectionOutline(*d, hue))
      if (std::isfinite(c)) m = std::max(m, c);
  // A chroma of 73 gives 80 and one of 30 gives 50. The cap at 1000 keeps one extreme boundary
  // point from stretching the scale without limit.
  return std::max(50.0, std::ceil(std::min(m, 1000.0) / 10.0) * 10.0);
}

ui::Picture GamutSection(const gamut::GamutState &gamuts, double hue,
                         const std::optional<gamut::Jab> &picked,
                         const std::optional<gamut::Jab> &reproduced, int width, int height) {
  width = std::clamp(width, 1, kMaxSectionSide);
  height = std::clamp(height, 1, kMaxSectionSide);
  PictureCanvas c(width, height, kWhite);
  const SectionScale s{width, height, SectionChroma(gamuts, hue)};
  for (int i = 0; i <= 10; ++i) {
    const int x = s.X(s.maxChroma * i / 10.0), y = s.Y(i * 10.0);
    c.Line(x, 0, x, height - 1, kGrid);
    c.Line(0, y, width - 1, y, kGrid);
  }
  const auto display = Polygon(SectionOutline(gamuts.SourceGamut, hue), s);
  const auto printer = Polygon(SectionOutline(gamuts.DestGamut, hue), s);
  const Rgb displayFill{kDisplayFill[0], kDisplayFill[1], kDisplayFill[2]};
  FillPolygon(display, height, [&](int x, int y) { c.Put(x, y, displayFill); });
  // The printer's area over the display's: where both lie the two mix.
  FillPolygon(printer, height, [&](int x, int y) {
    const Rgb under = c.At(x, y);
    auto mix = [](std::uint8_t u, std::uint8_t f) {
      // A channel at 255 counts as white paper and takes the printer's fill whole. No channel of
      // the display's fill is 255, so the overlap averages: red (186 + 246) / 2 = 216, blue (240 +
      // 150) / 2 = 195.
      return static_cast<std::uint8_t>((u == 255 ? f : (u + f) / 2));
    };
    c.Put(x, y,
          {mix(under.r, kPrinterFill[0]), mix(under.g, kPrinterFill[1]),
           mix(under.b, kPrinterFill[2])});
  });
  Stroke(c, display, kDisplayLine);
  Stroke(c, printer, kPrinterLine);
  // The link is drawn before both markers, so they cover its ends.
  if (picked && reproduced) {
    c.Line(s.X(Chroma(*picked)), s.Y(picked->J), s.X(Chroma(*reproduced)), s.Y(reproduced->J),
           kGrey);
  }
  if (picked) {
    const int x = s.X(Chroma(*picked)), y = s.Y(picked->J);
    c.Fill(x - 3, y - 3, x + 4, y + 4, kBlack);
    c.Fill(x - 1, y - 1, x + 2, y + 2, kWhite);
  }
  if (reproduced) {
    const int x = s.X(Chroma(*reproduced)), y = s.Y(reproduced->J);
    c.Line(x - 4, y - 4, x + 4, y + 4, kRed, 2);
    c.Line(x - 4, y + 4, x + 4, y - 4, kRed, 2);
  }
  c.Frame(kGrey);
  return c.Take();
}

std::string SectionCaption(double hue) {
  // The modulo comes after the rounding: 359.7 degrees rounds to 360 and reads as 0.
  return "Hue Angle: " + std::to_string(std::lround(HueDegrees(hue)) % 360) + " Deg.";
}

}  // namespace kv::dialogs::softproof

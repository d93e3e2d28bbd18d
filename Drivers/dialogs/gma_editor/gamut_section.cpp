/*
 * Draws the lightness and chroma section through the colour space at one hue. DrawRgbPlane paints
 * the colours the display can show, a slow per-pixel pass whose picture is handed to
 * DrawGamutSection as a background. That function adds the mapping's target, the grid, the gamut
 * boundaries and the user's marks, in that order, so later items cover earlier ones. SectionX,
 * SectionY and SectionPointAt fix the scale at two pixels a unit, and drawing and clicks must
 * share it.
 */
#include "Drivers/dialogs/gma_editor/gamut_section.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_hue_value.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/dialogs/common/picture_canvas.h"

namespace kv::dialogs::gma_editor {
namespace {

constexpr int kW = ui::kGmaSectionWidth, kH = ui::kGmaSectionHeight;
constexpr Rgb kGrid{220, 220, 220};
constexpr Rgb kPrinter{0, 0, 255};
constexpr Rgb kDisplay{0, 160, 0};
constexpr Rgb kBand{230, 200, 0};
constexpr Rgb kBandFill{255, 255, 170};
constexpr Rgb kKClip{255, 0, 255};

// The boundary's chroma in the plane: the point's distance from the J axis,
// negative when it lies on the far side (the opposite hue).
double PlaneChroma(const gamut::JabPoint &p, double hue) {
  // Projects (a, b) onto the hue's direction: at hue 0 a point with a = -30 gives -30, where a
  // plain distance would lose the sign.
  return p.a * std::cos(hue) + p.b * std::sin(hue);
}

// Joins the boundary points in step order with straight lines. The last point is not joined back
// to the first, so the outline closes only if the two coincide.
void Boundary(PictureCanvas &c, const gamut::TGamutDescriptor &d, double hue, Rgb colour) {
  const gamut::HuePlane plane = gamut::MakeHuePlane(hue);
  int px = 0, py = 0;
  for (int j = 0; j < gamut::kGamutSteps; ++j) {
    const gamut::JabPoint p = gamut::GamutBoundaryInHuePlane(j, d, plane);
    const int x = SectionX(PlaneChroma(p, hue)), y = SectionY(p.J);
    // The first point has no predecessor; a line from the initial 0, 0 would be a stray stroke
    // from the corner.
    if (j > 0) c.Line(px, py, x, y, colour, 2);
    px = x;
    py = y;
  }
}

void Cross(PictureCanvas &c, const SectionPoint &p, Rgb colour) {
  const int x = SectionX(p.C), y = SectionY(p.J);
  c.Line(x - 4, y - 4, x + 4, y + 4, colour, 2);
  c.Line(x - 4, y + 4, x + 4, y - 4, colour, 2);
}

void Square(PictureCanvas &c, const SectionPoint &p, Rgb colour) {
  const int x = SectionX(p.C), y = SectionY(p.J);
  c.Line(x - 4, y - 4, x + 4, y - 4, colour);
  c.Line(x - 4, y + 4, x + 4, y + 4, colour);
  c.Line(x - 4, y - 4, x - 4, y + 4, colour);
  c.Line(x + 4, y - 4, x + 4, y + 4, colour);
}

}  // namespace

// The inverse of SectionX and SectionY up to rounding: x = 41 gives chroma 20.5, and
// SectionX(20.5) gives 41 again. y counts down from the top while J counts up from the bottom
// edge.
SectionPoint SectionPointAt(int x, int y) {
  return {(kH - y) / 2.0, x / 2.0};
}

int SectionX(double C) {
  return static_cast<int>(std::lround(C * 2));
}

int SectionY(double J) {
  return static_cast<int>(std::lround(kH - J * 2));
}

// Takes the engine by non-const reference because the conversions report through its out-of-gamut
// flag, which this function clears and reads for each pixel.
ui::Picture DrawRgbPlane(gamut::ColourEngineState &engine, double hue, bool mapped, bool monitor) {
  PictureCanvas c(kW, kH, kWhite);
  gamut::ModelState &models = engine.models;
  const gamut::GmaContext ctx{engine.gma.CurrentGma, engine.gamuts, engine.gma.GmaRecordRead};
  const double ch = std::cos(hue), sh = std::sin(hue);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const SectionPoint p = SectionPointAt(x, y);
      gamut::Jab jab{p.J, p.C * ch, p.C * sh};
      // Cleared for each pixel, so the test below speaks of this colour and not of an earlier one.
      models.OutOfGamutFlag.Clear();
      gamut::JabToRGB(models, jab);
      if (models.OutOfGamutFlag.Get()) continue;  // the display cannot show it
      // Mapping follows the gamut test, so the painted shape is that of the unmapped display
      // colours in both modes; only the colours inside it change.
      if (mapped) gamut::GmaMapColour(ctx, jab.J, jab.a, jab.b);
      const gamut::Rgb8 rgb =
          monitor ? gamut::JabToMonitorRGB(models, jab) : gamut::JabToRGB(models, jab);
      c.Put(x, y,
            Rgb{static_cast<std::uint8_t>(rgb.r), static_cast<std::uint8_t>(rgb.g),
                static_cast<std::uint8_t>(rgb.b)});
    }
  // The last conversions may have set the flag again; it is left clear for the engine's next user.
  models.OutOfGamutFlag.Clear();
  return c.Take();
}

ui::Picture DrawGamutSection(const gamut::GamutState &gamuts, const TGmaRecord &record, double hue,
                             const ui::Picture &plane, const SectionMarks &marks) {
  PictureCanvas c(kW, kH, kWhite);
  // A plane of another size, such as an empty Picture, is ignored and the background stays white.
  // The check on rgb also keeps the indexing below in range.
  if (plane.width == kW && plane.height == kH && plane.rgb.size() == std::size_t{kW} * kH * 3) {
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 3;
        c.Put(x, y, Rgb{plane.rgb[i], plane.rgb[i + 1], plane.rgb[i + 2]});
      }
  }
  std::optional<int> bandTop, bandBottom;
  if (record.Method == gamut::kGmaMethodKClip) {
    // The lines from the printer's black and from white to the hue's cusp.
    const double T = 50 + 50 * gamut::GmaHueValue(record, gamut::kGmaTarget, hue);
    // Record values are offsets around 50: 0.2 gives 60. The lower limit of 1 keeps the cusp off
    // the J axis.
    const double Cc =
        std::max(1.0, 50 + 50 * gamut::GmaHueValue(record, gamut::kGmaTargetSpread, hue));
    c.Line(0, SectionY(gamuts.DestBlackJ), SectionX(Cc), SectionY(T), kKClip, 2);
    c.Line(0, SectionY(100), SectionX(Cc), SectionY(T), kKClip, 2);
  } else {
    // The window the compression centres are drawn from.
    const double T = 50 + 50 * gamut::GmaHueValue(record, gamut::kGmaTarget, hue);
    const double S = 50 * gamut::GmaHueValue(record, gamut::kGmaTargetSpread, hue);
    // With a target value of 0.2 and a spread of 0.1, T is 60 and S is 5, so the band runs from 55
    // to 65. The limits hold it within 1 to 99.
    const double lo = std::max(1.0, T - S), hi = std::min(99.0, T + S);
    // Screen y falls as J rises, so the higher lightness gives the top row.
    const int top = SectionY(hi), bottom = SectionY(lo);
    // Tinted where nothing is painted, so a drawn plane stays visible.
    for (int y = std::max(top, 0); y <= std::min(bottom, kH - 1); ++y)
      for (int x = 0; x < kW; ++x) {
        const Rgb p = c.At(x, y);
        if (p.r == 255 && p.g == 255 && p.b == 255) c.Put(x, y, kBandFill);
      }
    // Kept until the grid is drawn, so that the band's edges lie over the grid lines. In the K
    // clip case both stay empty and no edges are drawn.
    bandTop = top;
    bandBottom = bottom;
  }
  for (int step = 10; step < 100; step += 10) {
    c.Line(0, SectionY(step), kW - 1, SectionY(step), kGrid);
  }
  // The limit is in chroma units, and kW pixels hold kW / 2 of them.
  for (int step = 10; step < kW / 2; step += 10) {
    c.Line(SectionX(step), 0, SectionX(step), kH - 1, kGrid);
  }
  if (bandTop) {
    c.Line(0, *bandTop, kW - 1, *bandTop, kBand, 2);
    c.Line(0, *bandBottom, kW - 1, *bandBottom, kBand, 2);
  }
  Boundary(c, gamuts.DestGamut, hue, kPrinter);
  Boundary(c, gamuts.MappedGamut, hue, kDisplay);
  // Squares mark the starting colours and crosses what the mapping makes of them: black for the
  // picked pair, red for the clicked one.
  if (marks.picked) Square(c, *marks.picked, kBlack);
  if (marks.reproduced) Cross(c, *marks.reproduced, kBlack);
  if (marks.clicked) Square(c, *marks.clicked, Rgb{255, 0, 0});
  if (marks.mapped) {
    Cross(c, *marks.mapped, Rgb{255, 0, 0});
    // A mapped mark may come without a clicked one, and then there is no start for the joining
    // line.
    if (marks.clicked)
      c.Line(SectionX(marks.clicked->C), SectionY(marks.clicked->J), SectionX(marks.mapped->C),
             SectionY(marks.mapped->J), Rgb{255, 0, 0});
  }
  c.Frame(kGrey);
  return c.Take();
}

}  // namespace kv::dialogs::gma_editor

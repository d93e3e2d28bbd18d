/*
 * Computes the colours and draws the pictures for hue tuning. Display colours become Jab through
 * DisplayJab, pass through Reproduce for the record's mapping and come back as monitor RGB through
 * Shown; HueStrip runs that whole chain once per column. The drawing functions take finished RGB
 * lists and hold sizes to a fixed range before making a canvas.
 */
#include "Drivers/dialogs/softproof/hue_pictures.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_ray.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/dialogs/common/picture_canvas.h"
#include "Drivers/dialogs/softproof/hue_pick.h"

namespace kv::dialogs::softproof {
namespace {

constexpr double kPi = 3.14159265358979323846;

Rgb ToRgb(gamut::Rgb8 c) {
  return {static_cast<std::uint8_t>(std::clamp(c.r, 0, 255)),
          static_cast<std::uint8_t>(std::clamp(c.g, 0, 255)),
          static_cast<std::uint8_t>(std::clamp(c.b, 0, 255))};
}

int Side(int v) {
  return std::clamp(v, 1, kMaxHuePictureSide);
}

}  // namespace

gamut::Jab DisplayJab(gamut::Rgb8 rgb) {
  return gamut::NeutraliseDisplayBlack(gamut::RGBToJab(rgb.r, rgb.g, rgb.b));
}

gamut::Jab Reproduce(const TGmaRecord &record, const gamut::GamutState &gamuts, bool recordRead,
                     const gamut::Jab &jab) {
  // A record that does not map must leave the colour exactly as it came, so the mapping is not
  // entered at all.
  if (!gamut::GmaRecordMaps(record)) return jab;
  double J = jab.J, a = jab.a, b = jab.b;
  // The mapping works in place on the three locals, which leaves the caller's colour untouched.
  gamut::GmaMapColour(gamut::GmaContext{record, gamuts, recordRead}, J, a, b);
  return {J, a, b};
}

gamut::Rgb8 Shown(const gamut::Jab &jab) {
  return gamut::JabToMonitorRGB(jab);
}

std::vector<gamut::Jab> PatchColours(const gamut::GamutState &gamuts, double hue, int n) {
  n = std::clamp(n, kMinPatches, kMaxPatches);
  std::vector<gamut::Jab> out;
  out.reserve(static_cast<std::size_t>(n * n));
  for (int k = 0; k < n * n; ++k) {
    // The half step keeps patches off both poles, where chroma would vanish. For n = 4 the 16
    // patches lie 11.25 degrees apart, from -84.375 to +84.375.
    const double elevation = (k + 0.5) * kPi / (n * n) - kPi / 2;
    const double r = gamut::GamutRadiusAt(gamuts.SourceGamut, hue, elevation, 100.0,
                                          gamuts.SourceBlackJ, gamuts.SourceBlackJ);
    const double chroma = r * std::cos(elevation);
    // The radius is measured from the grey point at lightness 50, so elevation splits it into a
    // lightness offset and a chroma, and the hue splits the chroma into a and b.
    out.push_back({50.0 + r * std::sin(elevation), chroma * std::cos(hue), chroma * std::sin(hue)});
  }
  return out;
}

int PatchAt(int x, int y, int n, int side) {
  n = std::clamp(n, kMinPatches, kMaxPatches);
  if (side <= 0 || x < 0 || y < 0 || x >= side || y >= side) return -1;
  // Row first, then column: with n = 4 and side 200 the pixel (120, 60) is in row 1, column 2,
  // which is patch 6.
  return (y * n / side) * n + x * n / side;
}

ui::Picture PatchGrid(const std::vector<gamut::Rgb8> &colours, int n, int side) {
  n = std::clamp(n, kMinPatches, kMaxPatches);
  side = Side(side);
  PictureCanvas c(side, side, kWindowFace);
  // A list shorter than n * n leaves the remaining cells in the window's face colour.
  for (int k = 0; k < n * n && k < static_cast<int>(colours.size()); ++k) {
    const int row = k / n, col = k % n;
    // Neighbouring cells compute their shared edge with the same formula, so rounding leaves no
    // gaps: side 100 and n = 3 give edges 0, 33, 66 and 100.
    c.Fill(col * side / n, row * side / n, (col + 1) * side / n, (row + 1) * side / n,
           ToRgb(colours[static_cast<std::size_t>(k)]));
  }
  return c.Take();
}

ui::Picture HueBarPicture(const std::vector<gamut::Rgb8> &colours, int selected, int width,
                          int height) {
  width = Side(width);
  height = Side(height);
  PictureCanvas c(width, height, kWindowFace);
  const int count = static_cast<int>(colours.size());
  // An empty list never enters the loop, so there is no division by a zero count.
  for (int i = 0; i < count; ++i)
    c.Fill(i * width / count, 0, (i + 1) * width / count, height,
           ToRgb(colours[static_cast<std::size_t>(i)]));
  if (selected >= 0 && selected < count) {
    const int x0 = selected * width / count, x1 = (selected + 1) * width / count - 1;
    // Pass 0 draws the black outer frame and pass 1 a white one a pixel further in, so the mark
    // shows on dark and light colours.
    for (int f = 0; f < 2; ++f) {
      const Rgb colour = f == 0 ? kBlack : kWhite;
      c.Line(x0 + f, f, x1 - f, f, colour);
      c.Line(x0 + f, height - 1 - f, x1 - f, height - 1 - f, colour);
      c.Line(x0 + f, f, x0 + f, height - 1 - f, colour);
      c.Line(x1 - f, f, x1 - f, height - 1 - f, colour);
    }
  }
  return c.Take();
}

ui::Picture HueStrip(const TGmaRecord &record, int entry, const gamut::GamutState &gamuts,
                     bool recordRead, int width, int height) {
  width = Side(width);
  height = Side(height);
  PictureCanvas c(width, height, kWindowFace);
  if (entry < 0 || entry >= kHueEntries) return c.Take();
  // The shift is varied in a copy; the caller's record may be the one in use.
  TGmaRecord trial = record;
  const gamut::Jab colour = DisplayJab(gamut::ColourToRGBParts(record.Hues[entry].Colour));
  for (int x = 0; x < width; ++x) {
    // At width 201, x = 0 gives -1, x = 100 gives 0 and x = 150 gives 0.5. A single column has no
    // span to divide by and shows shift 0.
    trial.Hues[entry].HueValues[gamut::kGmaHueShift] =
        width == 1 ? 0.0 : -1.0 + 2.0 * x / (width - 1);
    const Rgb shown = ToRgb(Shown(Reproduce(trial, gamuts, recordRead, colour)));
    c.Line(x, 0, x, height - 1, shown);
  }
  c.Line(width / 2, 0, width / 2, height - 1, kBlack);
  return c.Take();
}

ui::Picture Swatch(gamut::Rgb8 rgb, int width, int height) {
  PictureCanvas c(Side(width), Side(height), ToRgb(rgb));
  c.Frame(kBlack);
  return c.Take();
}

}  // namespace kv::dialogs::softproof

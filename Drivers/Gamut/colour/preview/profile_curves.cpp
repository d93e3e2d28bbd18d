/*
 * Draws a profile's ink curves as a small chart. The path overload loads the file and hands it to
 * the other, which paints in layers: grid, ink curves, identity, frame. Later layers cover earlier
 * ones, so the order of the calls decides what stays visible.
 */
#include "Drivers/Gamut/colour/preview/profile_curves.h"

#include <cstdlib>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/preview/profile_preview.h"

namespace kv::gamut {
namespace {

// Integer line drawing with both ends included; points outside the picture are skipped one by one.
// Both tests use the e2 taken before either step, so one pass can move diagonally: (0,0) to (2,1)
// sets (0,0), (1,1) and (2,1).
void Line(Bitmap24 &pic, int x0, int y0, int x1, int y1, Rgb8 c) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x0 >= 0 && y0 >= 0 && x0 < pic.Width && y0 < pic.Height) pic.Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The table index runs upwards and the table value to the right. An entry of 128 at index 128
// lands on x = 2 + 73 = 75 and y = 148 - 73 = 75.
void Curve(Bitmap24 &pic, const Table256 &t, Rgb8 pen) {
  int px = 0, py = 0;
  for (int i = 0; i < 256; ++i) {
    const int x = 2 + (146 * t[static_cast<std::size_t>(i)]) / 255, y = 148 - 146 * i / 255;
    if (i > 0) Line(pic, px, py, x, y, pen);
    px = x;
    py = y;
  }
}

}  // namespace

Bitmap24 ProfileCurvesBitmap(const ini::IniFile &doc, Rgb8 background) {
  constexpr int side = kProfilePictureSide;
  Bitmap24 pic(side, side, background);
  for (int k = 1; k < 10; ++k) {
    Line(pic, k * side / 10, 0, k * side / 10, side - 1, {160, 160, 160});
    Line(pic, 0, k * side / 10, side - 1, k * side / 10, {160, 160, 160});
  }
  struct Pen {
    const char *key;
    Rgb8 colour;
  };
  const Pen pens[] = {{"Green", {0, 128, 0}},    {"Orange", {255, 0, 0}},
                      {"Yellow", {255, 255, 0}}, {"Magenta", {128, 0, 128}},
                      {"Cyan", {0, 255, 255}},   {"Black", {0, 0, 0}}};
  for (const Pen &p : pens) {
    // Starts afresh for each ink, so a missing key cannot inherit the previous ink's curve.
    Table256 t = IdentityTable();
    if (auto v = doc.Find(kCurvesSection, p.key)) ParseTableList(*v, t);
    Curve(pic, t, p.colour);
  }
  // Drawn after the inks, so an ink whose curve is the identity disappears under this line.
  Curve(pic, IdentityTable(), {192, 192, 192});
  Line(pic, 0, 0, side - 1, 0, {0, 0, 0});
  Line(pic, 0, side - 1, side - 1, side - 1, {0, 0, 0});
  Line(pic, 0, 0, 0, side - 1, {0, 0, 0});
  Line(pic, side - 1, 0, side - 1, side - 1, {0, 0, 0});
  return pic;
}

Bitmap24 ProfileCurvesBitmap(const std::filesystem::path &profile, Rgb8 background) {
  std::error_code ec;
  // With ec given, a file system error counts as a missing file instead of throwing.
  if (!std::filesystem::is_regular_file(profile, ec)) return {};
  return ProfileCurvesBitmap(ini::IniFile::Load(profile), background);
}

}  // namespace kv::gamut

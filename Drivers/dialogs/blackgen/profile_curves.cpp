/*
 * Draws a profile's ink curves and the identity line over a grid. A given profile is loaded into
 * the shared colour engine, its curve tables are copied out and it is freed again before
 * returning. After a call with a path the engine therefore holds no profile, and a caller that
 * needs one must load it afterwards.
 */
#include "Drivers/dialogs/blackgen/profile_curves.h"

#include <array>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/common/picture_canvas.h"

namespace kv::dialogs {

ui::Picture ProfileCurvesBitmap(std::string_view profilePath) {
  // Without a profile there is nothing to load: only the identity is drawn.
  const bool load = !profilePath.empty();
  if (load) gamut::LoadProfile(profilePath, false, 0.0);
  PictureCanvas canvas(kProfileCurvesSide, kProfileCurvesSide, kWindowFace);
  for (int t = 1; t < 10; ++t) {
    const int p = t * kProfileCurvesSide / 10;
    canvas.Line(p, 0, p, kProfileCurvesSide - 1, Rgb{160, 160, 160});
    canvas.Line(0, p, kProfileCurvesSide - 1, p, Rgb{160, 160, 160});
  }
  struct Pen {
    int curve;  // -1: the identity
    Rgb colour;
  };
  // The order is the drawing order, so the grey identity line lies over the ink curves.
  constexpr std::array<Pen, 7> kPens{{{gamut::kCurveGreen, {0, 128, 0}},
                                      {gamut::kCurveOrange, {255, 0, 0}},
                                      {gamut::kCurveYellow, {255, 255, 0}},
                                      {gamut::kCurveMagenta, {128, 0, 128}},
                                      {gamut::kCurveCyan, {0, 255, 255}},
                                      {gamut::kCurveBlack, {0, 0, 0}},
                                      {-1, {192, 192, 192}}}};
  const auto tables = load ? gamut::ColourEngine().blackGen.CurveTables : std::nullopt;
  for (const Pen &pen : kPens) {
    // Without tables the ink curves are skipped, but the identity is still drawn.
    if (pen.curve >= 0 && !tables) continue;
    int lastX = 0, lastY = 0;
    for (int i = 0; i < 256; ++i) {
      const int v =
          pen.curve < 0
              ? i
              : (*tables)[static_cast<std::size_t>(pen.curve)][static_cast<std::size_t>(i)];
      // The table's output runs to the right and its index upwards, both within 2..148; v = 128
      // gives x = 2 + 73 = 75.
      const int x = 2 + (146 * v) / 255;
      const int y = 148 - 146 * i / 255;
      if (i > 0) canvas.Line(lastX, lastY, x, y, pen.colour);
      lastX = x;
      lastY = y;
    }
  }
  canvas.Frame(kBlack);
  // Tied to the same condition as the load, so an empty path leaves the engine's profile alone.
  if (load) gamut::FreeProfile();
  return canvas.Take();
}

}  // namespace kv::dialogs

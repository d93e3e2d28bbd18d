/*
 * Draws a black generation setting as the editor's fixed-size graph or as a preview of any size.
 * Each column stands for a complement of the black channel: BlackGenCurve gives the share of black
 * to convert, and ConvertedInks sends that share through the tables to get four ink amounts. Both
 * pictures join a column's amounts to those of the column before, so the previous values must be
 * updated at the end of each pass. Rows count downwards, so larger amounts lie nearer the top.
 */
#include "Drivers/dialogs/blackgen/blackgen_graph.h"

#include <algorithm>
#include <cmath>

#include "Drivers/Gamut/colour/blackgen/black_gen_curve.h"
#include "Drivers/Gamut/colour/blackgen/neutral_from_black.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/dialogs/common/picture_canvas.h"

namespace kv::dialogs {
namespace {

constexpr Rgb kOnlyBlackBand{230, 255, 255};
constexpr Rgb kTotalBand{255, 255, 230};
constexpr Rgb kMagentaPen{255, 0, 200};
constexpr Rgb kCyanPen{0, 128, 255};

// Turns a fraction into a pixel position; 0.5 of 255 is 127.5 and rounds to 128. The wide clamp
// lets a position fall outside the picture but keeps the rounding within int range.
int Pos(double fraction, int size) {
  if (!std::isfinite(fraction)) return 0;
  return static_cast<int>(std::lround(std::clamp(fraction, -1.0, 2.0) * size));
}

}  // namespace

BlackGenTables IdentityBlackGenTables() {
  BlackGenTables t{};
  for (auto &table : t)
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return t;
}

// Returns a copy, so later changes to the engine's tables do not reach the caller.
BlackGenTables BlackGenTablesInUse() {
  const auto &loaded = gamut::ColourEngine().blackGen.BlackGenTables;
  return loaded ? *loaded : IdentityBlackGenTables();
}

InkAmounts ConvertedInks(const TBlackGenSettings &s, const BlackGenTables &tables, int j) {
  j = std::clamp(j, 0, 255);
  const double share = gamut::BlackGenCurve(s, j / 255.0);
  // With j = 55 there are 200 units of black; a share of 0.5 makes a = 100. The other 100 is added
  // to whatever k holds after the conversion, and the clamp keeps the sum within full ink.
  const int a = static_cast<int>(std::lround(share * (255 - j)));
  std::int32_t c = 0, m = 0, y = 0, k = a;
  gamut::NeutralFromBlack(tables, c, m, y, k);
  return {c, m, y, std::clamp((255 - j - a) + k, 0, 255)};
}

ui::Picture BlackGenGraph(const TBlackGenSettings &s, const BlackGenTables &tables) {
  PictureCanvas canvas(kGraphWidth, kGraphHeight, kWhite);
  const int x1 = Pos(s.X1, 255), x2 = Pos(s.X2, 255);
  // The bands come first so that the grid and the curves stay visible on top of them.
  canvas.Fill(0, 0, x1, kGraphHeight, kOnlyBlackBand);
  canvas.Fill(x2, 255 - Pos(s.Y2, 255), kGraphWidth, kGraphHeight, kTotalBand);
  for (int t = 1; t < 10; ++t) {
    const int p = t * 255 / 10;
    canvas.Line(p, 0, p, kGraphHeight - 1, kSilver);
    canvas.Line(0, p, kGraphWidth - 1, p, kSilver);
  }
  canvas.DottedVertical(x1, 0, kGraphHeight - 1, kBlack);
  canvas.DottedVertical(x2, 0, kGraphHeight - 1, kBlack);
  int lastY = -1;
  for (int i = 0; i < 256; ++i) {
    // Row 255 is no ink and row 0 is full ink, so a curve value of 1 lands on the top row.
    const int y = 255 - Pos(gamut::BlackGenCurve(s, i / 255.0), 255);
    if (i > 0) canvas.Line(i - 1, lastY, i, y, kGrey);
    lastY = y;
  }
  InkAmounts prev{};
  for (int j = 0; j < 256; ++j) {
    const InkAmounts ink = ConvertedInks(s, tables, j);
    if (j > 0) {
      canvas.Line(j - 1, 255 - prev.yellow, j, 255 - ink.yellow, Rgb{150, 150, 0}, 2);
      canvas.Line(j - 1, 255 - prev.magenta, j, 255 - ink.magenta, kMagentaPen, 2);
      canvas.Line(j - 1, 255 - prev.cyan, j, 255 - ink.cyan, kCyanPen, 2);
      // Black is drawn last and stays visible where the ink lines overlap.
      canvas.Line(j - 1, 255 - prev.black, j, 255 - ink.black, kBlack, 2);
    }
    prev = ink;
  }
  return canvas.Take();
}

ui::Picture BlackGenPreviewBitmap(const TBlackGenSettings &s, const BlackGenTables &tables,
                                  int width, int height) {
  PictureCanvas canvas(width, height, kSilver);
  // A side of one pixel would leave nothing to scale over, so only the silver ground is returned.
  if (width < 2 || height < 2) return canvas.Take();
  const int w = width, h = height;
  for (int t = 1; t < 10; ++t) {
    const Rgb c = t == 5 ? Rgb{164, 164, 164} : Rgb{175, 175, 175};
    canvas.Line(t * w / 10, 0, t * w / 10, h - 1, c);
    canvas.Line(0, t * h / 10, w - 1, t * h / 10, c);
  }
  // For h = 101, an amount of 51 lies 20 rows above the bottom, at row 80.
  auto yOf = [&](double amount) {  // ink 0..255 to a row, full ink at the top
    return (h - 1) -
           static_cast<int>(std::lround(std::clamp(amount, 0.0, 255.0) * (h - 1) / 255.0));
  };
  int lastCurve = 0;
  InkAmounts prev{};
  for (int x = 0; x < w; ++x) {
    // Spreads the columns over 0..255 so that the first and last show the ends of the range at any
    // width; with w = 100, column 50 gives 128.
    const int d = x * 255 / std::max(1, w - 1);
    const int curve = yOf(255.0 * gamut::BlackGenCurve(s, d / 255.0));
    const InkAmounts ink = ConvertedInks(s, tables, d);
    if (x > 0) {
      canvas.Line(x - 1, lastCurve, x, curve, kGrey);
      canvas.Line(x - 1, yOf(prev.yellow), x, yOf(ink.yellow), Rgb{170, 170, 0});
      canvas.Line(x - 1, yOf(prev.magenta), x, yOf(ink.magenta), kMagentaPen);
      canvas.Line(x - 1, yOf(prev.cyan), x, yOf(ink.cyan), kCyanPen);
      canvas.Line(x - 1, yOf(prev.black), x, yOf(ink.black), kBlack);
    }
    lastCurve = curve;
    prev = ink;
  }
  canvas.DottedVertical(Pos(s.X1, w), 0, h - 1, kBlack);
  canvas.DottedVertical(Pos(s.X2, w), 0, h - 1, kBlack);
  // The frame goes on last so that no curve covers the border.
  canvas.Frame(kBlack);
  return canvas.Take();
}

}  // namespace kv::dialogs

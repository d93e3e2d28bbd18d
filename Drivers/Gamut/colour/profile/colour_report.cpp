/*
 * Follows one colour through the ink pipeline and prints the value at each stage.
 * TraceColourToInks supplies the converted and mapped colour, the table coordinate and the raw
 * inks. Black generation, ink limit and curves are then applied here in that order, with a copy
 * taken after each because the same variables are changed in place. InspectColour is the same run
 * with only the lines returned.
 */
#include "Drivers/Gamut/colour/profile/colour_report.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "Drivers/Gamut/colour/blackgen/black_generate.h"
#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/Gamut/colour/blackgen/ink_limit.h"
#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"

namespace kv::gamut {

namespace {

// Cuts the text at 255 characters instead of overrunning the buffer. The attribute lets the
// compiler check the arguments against the format.
__attribute__((format(printf, 1, 2))) std::string Format(const char *format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string Triple(const char *label, const Jab &j) {
  return Format("%s: %.2f , %.2f , %.2f", label, j.J, j.a, j.b);
}

}  // namespace

std::vector<std::string> InspectColour(const ColourEngineState &engine, std::int32_t c0,
                                       std::int32_t c1, std::int32_t c2, bool isLab) {
  return InspectColourWithInks(engine, c0, c1, c2, isLab).lines;
}

ColourInspection InspectColourWithInks(const ColourEngineState &engine, std::int32_t c0,
                                       std::int32_t c1, std::int32_t c2, bool isLab) {
  const ModelState &models = engine.models;
  // Used for the RGB lines and the packed colour value only; the trace below gets c0, c1 and c2 as
  // passed in.
  const Rgb8 rgb =
      isLab ? LabToRGB(models, Lab{double(c0), double(c1), double(c2)})
            : Rgb8{std::clamp(c0, 0, 255), std::clamp(c1, 0, 255), std::clamp(c2, 0, 255)};
  const ColourTrace t = TraceColourToInks(engine, c0, c1, c2, isLab);

  // Table order: Black, Cyan, Magenta, Yellow, Orange, Green.
  std::int32_t K = t.inks[0], C = t.inks[1], M = t.inks[2], Y = t.inks[3], O = t.inks[4],
               G = t.inks[5];
  const TBlackGenSettings &bg = engine.blackGen.CurrentBlackGen;
  // Black generation, ink limit and curves as the job tables apply them.
  const auto &tables = engine.blackGen.BlackGenTables;
  // Takes the inks as C, M, Y, K, while the arrays here put K first. Orange and green are not
  // passed, so the INK-BG line has four values.
  BlackGenerate(bg, tables ? &*tables : nullptr, C, M, Y, K);
  const std::array<std::int32_t, 4> afterBg{K, C, M, Y};
  LimitInk(bg.MaxInk, C, M, Y, K, O, G);
  const std::array<std::int32_t, 6> limited{K, C, M, Y, O, G};

  // Device values (255 = no ink) through the curves, then back to amounts.
  std::array<std::int32_t, 8> device{255 - C, 255 - M, 255 - Y, 255 - K,
                                     255 - O, 255 - G, 255,     255};
  if (engine.blackGen.CurveTables) ApplyCurves(*engine.blackGen.CurveTables, device);
  // Device order is C, M, Y, K, O, G, so black comes from slot 3. An amount of 55 goes in as 200;
  // if the curve turns that into 180, the result is 75. Without curve tables the amounts equal the
  // limited ones.
  const std::array<std::int32_t, 6> curved{255 - device[3], 255 - device[0], 255 - device[1],
                                           255 - device[2], 255 - device[4], 255 - device[5]};

  // Derived from the table coordinate, so the XYZ and LAB lines do not reflect black generation,
  // the ink limit or the curves.
  const Xyz xyz = MediaNormToXYZ(models, t.coord);
  const Lab lab = XYZToLab(models, xyz);
  // Red is the lowest byte: (10, 20, 30) gives 10 + 5120 + 1966080 = 1971210.
  const long colourValue = long{rgb.r} + 256L * rgb.g + 65536L * rgb.b;

  ColourInspection out;
  out.limited = limited;
  std::vector<std::string> &lines = out.lines;
  lines.reserve(12);
  lines.push_back(Format("RGB  : %d , %d , %d", rgb.r, rgb.g, rgb.b));
  lines.push_back(Format("RGB/4: %d , %d , %d", rgb.r / 4, rgb.g / 4, rgb.b / 4));
  lines.push_back(Triple("JAB  ", t.converted));
  lines.push_back(Triple("JAB<-", t.mapped));
  lines.push_back(Format("CXYZ : %.2f , %.2f , %.2f", t.coord.u, t.coord.v, t.coord.w));
  lines.push_back(Format("INK     : %d , %d , %d , %d , %d , %d", t.inks[0], t.inks[1], t.inks[2],
                         t.inks[3], t.inks[4], t.inks[5]));
  lines.push_back(
      Format("INK-BG: %d , %d , %d , %d", afterBg[0], afterBg[1], afterBg[2], afterBg[3]));
  lines.push_back(Format("INK-LM: %d , %d , %d , %d , %d , %d", limited[0], limited[1], limited[2],
                         limited[3], limited[4], limited[5]));
  lines.push_back(Format("XYZ  : %.2f , %.2f , %.2f", xyz.X, xyz.Y, xyz.Z));
  lines.push_back(Format("LAB  : %.2f , %.2f , %.2f", lab.L, lab.a, lab.b));
  // Carries the limited amounts, before the curves, as hexadecimal padded to two digits: 10 prints
  // as 0A. The colour value at the end is decimal.
  lines.push_back(Format("%.2X,%.2X,%.2X,%.2X,%.2X,%.2X,C,0,0,0,%ld", unsigned(limited[0]),
                         unsigned(limited[1]), unsigned(limited[2]), unsigned(limited[3]),
                         unsigned(limited[4]), unsigned(limited[5]), colourValue));
  lines.push_back(Format("INK-RW: %d , %d , %d , %d , %d , %d", curved[0], curved[1], curved[2],
                         curved[3], curved[4], curved[5]));
  return out;
}

}  // namespace kv::gamut

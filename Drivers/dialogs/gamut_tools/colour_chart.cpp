/*
 * Works out the colours and layout of a one-hue chart and draws it. CuspChroma sets the chroma
 * scale and ChartGeometryFor derives the positions from the width alone. DrawColourChart letters
 * the picture first, then makes each patch's pixels and its file line in the same loop, so the two
 * stay in step. The name and path helpers serve the saving of those lines.
 */
#include "Drivers/dialogs/gamut_tools/colour_chart.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"

namespace kv::dialogs::gamut_tools {

namespace {

double CircleDistance(double a, double b) {
  // Hues on either side of 0 are close: 350 and 10 differ by 340, which becomes 20.
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

Pixel3 ScreenPixel(const gamut::Rgb8 &c) {
  auto b = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  return {b(c.r), b(c.g), b(c.b)};
}

void DrawText(Picture24 &pic, const raster::TextRenderer *font, std::string_view text, int x, int y,
              int height, Pixel3 ink) {
  if (font == nullptr || height < 1) return;
  font->Draw(text, x, y, height, [&](int px, int py, std::uint8_t coverage) {
    // Lettering may reach past the picture, so each pixel is clipped here.
    if (px < 0 || py < 0 || px >= pic.width() || py >= pic.height()) return;
    const Pixel3 bg = pic.At(px, py);
    Pixel3 out;
    // Blends paper and ink by coverage; the 127 rounds to nearest. Black on white at coverage 128
    // gives (255 x 127 + 127) / 255 = 127.
    for (std::size_t c = 0; c < 3; ++c)
      out[c] =
          static_cast<std::uint8_t>((bg[c] * (255 - coverage) + ink[c] * coverage + 127) / 255);
    pic.Set(px, py, out);
  });
}

}  // namespace

const StandardHue &NearestStandardHue(double hue) {
  const StandardHue *best = &kStandardHues[0];
  for (const StandardHue &s : kStandardHues)
    if (CircleDistance(s.hue, hue) < CircleDistance(best->hue, hue)) best = &s;
  return *best;
}

ChartGeometry ChartGeometryFor(int width) {
  ChartGeometry g;
  // Seventeen pitches hold the left margin and 16 columns. Integer division throughout: width 810
  // gives pitch 47, patch 41 and text height 27, and the 20 rows end at 1028, within the printed
  // height of 1035.
  g.pitch = width / 17;
  g.patch = g.pitch * 7 / 8;
  g.textHeight = g.patch * 2 / 3;
  return g;
}

std::string PatchName(int row, int column) {
  return std::string(1, static_cast<char>('A' + row)) + std::to_string(column + 1);
}

gamut::Jab ChartPatchJab(int row, int column, double hue, double cuspChroma) {
  // Rows take the middle of their lightness step, 2.5 to 97.5, so neither pure black nor white
  // appears.
  const double J = (row + 0.5) * 100.0 / kChartRows;
  // Dividing by 15 for 16 columns puts the last one past the cusp: at cusp chroma 60, column 14
  // has 58 and column 15 has 62.
  const double C = (column + 0.5) * cuspChroma / 15.0;
  const double h = hue * std::numbers::pi / 180.0;
  return {J, C * std::cos(h), C * std::sin(h)};
}

double CuspChroma(double hue) {
  const double c = gamut::GamutMaxChroma(hue * std::numbers::pi / 180.0);
  // A zero or non-finite chroma would leave the columns without a usable scale.
  return std::isfinite(c) && c > 0 ? c : kFallbackCuspChroma;
}

std::string ChartColourLine(std::string_view patch, const gamut::Lab &lab) {
  char b[96];
  std::snprintf(b, sizeof b, "=%.2f,%.2f,%.2f", lab.L, lab.a, lab.b);
  return std::string(patch) + b;
}

Picture24 DrawColourChart(int width, int height, const std::string &name, bool printForm,
                          std::vector<std::string> *lines, double hue,
                          const raster::TextRenderer *font) {
  const ChartGeometry g = ChartGeometryFor(width);
  const double cusp = CuspChroma(hue);
  // Print-form pixels hold encoded Lab, not RGB, so paper and ink need their own white and black.
  const Pixel3 paper = printForm ? kPrintWhite : Pixel3{255, 255, 255};
  const Pixel3 ink = printForm ? kPrintBlack : Pixel3{0, 0, 0};
  Picture24 pic(width, height, paper);

  const int th = g.textHeight;
  // A long name in a face wider than the chart's own would run off the
  // paper: the title alone is lettered smaller until it fits.
  const std::string title = kChartTitle + name;
  int titleHeight = th;
  // Shrinks until half a pitch stays free at the right, but not below 6 pixels; a title still too
  // long is then clipped by DrawText.
  while (font != nullptr && titleHeight > 6 &&
         g.pitch + font->TextWidth(title, titleHeight) > width - g.pitch / 2)
    --titleHeight;
  DrawText(pic, font, title, g.pitch, g.pitch / 2, titleHeight, ink);
  if (font != nullptr && th > 0) {
    // Lifts the numbers by 4/3 of a line height above the first patch row, which starts at two
    // pitches.
    const int numbersY = 2 * g.pitch - font->LineHeight(th) * 8 / 6;
    for (int n = 1; n <= kChartColumns; ++n)
      DrawText(pic, font, std::to_string(n), g.pitch * n, numbersY, th, ink);
    // Keeps two letters' width free to the left of the first patch column.
    const int lettersX = g.pitch - font->TextWidth("AB", th);
    for (int r = 0; r < kChartRows; ++r)
      DrawText(pic, font, std::string(1, static_cast<char>('A' + r)), lettersX, g.PatchY(r), th,
               ink);
  }

  if (lines) {
    // Old content is dropped, and the colours heading goes last because the patch lines below
    // belong to its section.
    lines->clear();
    lines->push_back(std::string("[") + kChartInfoSection + "]");
    lines->push_back(std::string(kChartNameKey) + "=" + name);
    lines->push_back(std::string("[") + kChartColoursSection + "]");
  }
  for (int r = 0; r < kChartRows; ++r)
    for (int i = 0; i < kChartColumns; ++i) {
      const gamut::Jab jab = ChartPatchJab(r, i, hue, cusp);
      // Needed in both forms: the file lines record Lab even when the picture is drawn in RGB.
      const gamut::Lab lab = gamut::JabToLab(jab);
      const Pixel3 colour = printForm ? LabToPrintPixel(lab) : ScreenPixel(gamut::JabToRGB(jab));
      pic.Fill(g.PatchX(i), g.PatchY(r), g.PatchX(i) + g.patch, g.PatchY(r) + g.patch, colour);
      if (lines) lines->push_back(ChartColourLine(PatchName(r, i), lab));
    }
  return pic;
}

std::optional<std::string> BadChartName(std::string_view name) {
  if (name.empty()) return std::string("The chart needs a name.");
  if (name.find("..") != std::string_view::npos)
    return std::string("A chart name cannot hold \"..\".");
  for (char c : name) {
    if (c == '/' || c == '\\') return std::string("A chart name cannot hold a folder separator.");
    // Without the unsigned cast, bytes above 127, as in UTF-8 names, could be negative and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 32 || c == ':' || c == '*' || c == '?' || c == '"' ||
        c == '<' || c == '>' || c == '|')
      return std::string("A chart name must be a valid file name.");
  }
  return std::nullopt;
}

// Takes the name as it stands, so BadChartName must have accepted it first; a separator in it
// would change the folder.
std::filesystem::path ChartFilePath(std::string_view name) {
  return gamut::ProfilesFolder() / kChartFolder / (std::string(name) + ".ini");
}

}  // namespace kv::dialogs::gamut_tools

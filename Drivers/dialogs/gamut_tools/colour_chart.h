#pragma once
// Colour charts: a 16 x 20 grid of the colours of one hue, lightness down
// the rows and chroma across the columns up to just past the printer's cusp
// at that hue, lettered with its patch names. The chart's colours can be
// kept as a spot colour list, one INI file a chart.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/dialogs/gamut_tools/picture24.h"
#include "Drivers/job/sheets/job_calls.h"
#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::dialogs::gamut_tools {

inline constexpr int kChartColumns = 16;
inline constexpr int kChartRows = 20;
inline constexpr int kChartPatches = kChartColumns * kChartRows;
// The cusp chroma taken where the printer's gamut gives none.
inline constexpr double kFallbackCuspChroma = 50;
// A printed chart: 810 x 1035 pixels at 100 pixels per inch.
inline constexpr int kPrintedChartWidth = 810;
inline constexpr int kPrintedChartHeight = 1035;
inline constexpr std::int32_t kChartResolution = 100;

inline constexpr const char *kChartInfoSection = "ColorChart Info";
inline constexpr const char *kChartNameKey = "ChartName";
inline constexpr const char *kChartColoursSection = "Colors";
inline constexpr const char *kChartTitle = "Kelvastor ColorChart: ";
inline constexpr const char *kChartFolder = "ColorCharts";

struct StandardHue {
  const char *name;
  double hue;  // degrees
};
inline constexpr std::array<StandardHue, 12> kStandardHues{{{"Maroon", 6.97},
                                                            {"Red", 27.1},
                                                            {"Orange", 47.78},
                                                            {"Yellow", 102.64},
                                                            {"Lime", 136.7},
                                                            {"Green", 147.19},
                                                            {"Jade", 160.76},
                                                            {"Cyan", 197.87},
                                                            {"Aqua", 244.56},
                                                            {"Blue", 263.37},
                                                            {"Purple", 295.47},
                                                            {"Magenta", 336.81}}};

// The standard hue nearest to `hue` round the circle (the first of equals).
const StandardHue &NearestStandardHue(double hue);

// Where everything of a chart of a given width goes, in pixels.
struct ChartGeometry {
  int pitch = 0;       // width div 17
  int patch = 0;       // pitch x 7 div 8, square
  int textHeight = 0;  // patch x 2 div 3
  int PatchX(int column) const { return pitch + pitch * column; }
  int PatchY(int row) const { return 2 * pitch + pitch * row; }
};
ChartGeometry ChartGeometryFor(int width);

// "A1" ... "T16".
std::string PatchName(int row, int column);
// The Jab colour of a patch at a hue (degrees) and cusp chroma.
gamut::Jab ChartPatchJab(int row, int column, double hue, double cuspChroma);
// The printer's largest chroma at the hue (degrees), or kFallbackCuspChroma.
double CuspChroma(double hue);

// "%s=%.2f,%.2f,%.2f": a patch's line of the chart file.
std::string ChartColourLine(std::string_view patch, const gamut::Lab &lab);

// Draws the chart. printForm: the L*a*b* print form (white paper, patches
// in JabToLab), else display RGB (patches in JabToRGB). With `lines`, they
// become the chart file's lines: its two sections, the name and the 320
// patch lines in row order. font may be null: a chart without lettering.
// Throws std::length_error for a picture no sheet may have.
Picture24 DrawColourChart(int width, int height, const std::string &name, bool printForm,
                          std::vector<std::string> *lines, double hue,
                          const raster::TextRenderer *font);

// A chart name is a file name: not empty, no folder separator, no "..",
// nothing a file name cannot hold. The reason it is refused, or nullopt.
std::optional<std::string> BadChartName(std::string_view name);
// ProfilesFolder()/ColorCharts/<name>.ini
std::filesystem::path ChartFilePath(std::string_view name);

// Writes the lines through the INI layer, replacing the file in one step.
bool WriteChartFile(const std::filesystem::path &path, const std::vector<std::string> &lines);

struct ChartColour {
  std::string name;
  gamut::Lab lab;
};
struct ChartFile {
  std::string name;
  std::vector<ChartColour> colours;  // file order; lines that are no L*,a*,b* are left out
};
// nullopt when the file holds no chart.
std::optional<ChartFile> ReadChartFile(const std::filesystem::path &path);

inline constexpr const char *kUnableToSave = "Unable to Save File!\r\r";
inline constexpr const char *kChartExists = "A Color Chart of this name exists already:\r\r";

struct ChartPrint {
  double hue = 0;
  std::string name;  // the chart's name, printed in its title
  // Where this chart prints instead of the settings' destination.
  std::optional<std::string> outputFile;
  // Also keep the colours as ChartFilePath(name) (or this path when set).
  bool save = false;
  std::optional<std::filesystem::path> savePath;
  // Asked before an existing chart file is replaced; without it (headless)
  // the file that is there stays.
  std::function<bool(const std::filesystem::path &)> confirmReplace;
  kv::sheets::JobCalls *calls = nullptr;  // null: the driver's own
};
struct ChartPrintResult {
  bool printed = false;
  std::filesystem::path saved;  // empty unless written
  std::string message;          // why not, for the user
};
// Draws the chart at 810 x 1035 in print form and prints it as one Lab
// job at 100 x 100 pixels per inch, through the colour engine's current
// printer gamut and the settings' gamut mapping.
ChartPrintResult PrintColourChart(const ChartPrint &print);

}  // namespace kv::dialogs::gamut_tools

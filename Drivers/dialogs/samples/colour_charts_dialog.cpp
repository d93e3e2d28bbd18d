/*
 * Keeps a chosen hue and turns it into a hue strip, a chart preview and a chart to print or save.
 * The hue and the index of its standard hue form the shared state: SetHue and ChooseStandardHue
 * change the two together, and the names and pictures are worked out from them on request. Print
 * draws its own full-size chart and leaves the outcome in last_.
 */
#include "Drivers/dialogs/samples/colour_charts_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/dialogs/gamut_tools/colour_chart.h"
#include "Drivers/dialogs/samples/print_scope.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {
namespace {

using namespace gamut_tools;

// The format must take a string and then a double. Text beyond 511 characters is cut off by
// snprintf.
std::string Format(const char *format, const std::string &a, double v) {
  char b[512];
  std::snprintf(b, sizeof b, format, a.c_str(), v);
  return b;
}

}  // namespace

// Copies the pixels, so the result doesn't depend on the life of the Picture24 behind the view.
// Without pixels the size is still set and rgb stays empty.
ui::Picture ToUiPicture(Picture24 &picture) {
  ui::Picture out;
  const KvBitmap view = picture.View();
  out.width = view.width;
  out.height = view.height;
  if (view.pixels)
    out.rgb.assign(view.pixels, view.pixels + static_cast<std::size_t>(view.stride) * view.height);
  return out;
}

ColourChartsDialog::ColourChartsDialog(double hue, std::shared_ptr<const raster::TextRenderer> font)
    : font_(std::move(font)) {
  if (!font_) font_ = platform::LoadSheetFont(platform::SheetFace::Sans);
  SetHue(hue);
}

// NaN and infinities become 0, and other values are held to 0 to 360, with 360 kept distinct from
// 0. The index comes from pointer subtraction, so NearestStandardHue has to return a reference
// into kStandardHues itself, not to a copy.
void ColourChartsDialog::SetHue(double hue) {
  hue_ = std::isfinite(hue) ? std::clamp(hue, 0.0, 360.0) : 0.0;
  const StandardHue &nearest = NearestStandardHue(hue_);
  standard_ = static_cast<int>(&nearest - kStandardHues.data());
}

// Two decimals are always printed, so the zeros being stripped end at the decimal point at the
// latest: 37.50 gives "37.5", and 120.00 gives "120", not "12".
std::string ColourChartsDialog::HueText() const {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", hue_);
  std::string s = b;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Text that doesn't parse as a number leaves the hue as it was.
void ColourChartsDialog::EnterHue(const std::string &text) {
  if (const auto v = ini::ParseFloat(text)) SetHue(*v);
}

std::vector<std::string> ColourChartsDialog::StandardHues() const {
  std::vector<std::string> names;
  for (const StandardHue &s : kStandardHues) names.emplace_back(s.name);
  return names;
}

// Sets both fields directly instead of going through SetHue, so the picked entry stays selected
// without a nearest-hue search.
void ColourChartsDialog::ChooseStandardHue(int index) {
  if (index < 0 || index >= static_cast<int>(kStandardHues.size())) return;
  hue_ = kStandardHues[static_cast<std::size_t>(index)].hue;
  standard_ = index;
}

ui::Picture ColourChartsDialog::HueStrip(int width, int height) const {
  if (width < 1 || height < 1) return {};
  Picture24 strip(width, height, {255, 255, 255});
  for (int x = 0; x < width; ++x) {
    // The column's share of the full circle, in radians: in a strip 720 wide, column 180 stands
    // for 90 degrees. Cosine and sine then spread the fixed chroma over the two colour axes.
    const double h = x * 360.0 / width * std::numbers::pi / 180.0;
    const gamut::Rgb8 c =
        gamut::JabToRGB({kStripLightness, kStripChroma * std::cos(h), kStripChroma * std::sin(h)});
    auto b = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    strip.Fill(x, 0, x + 1, height, {b(c.r), b(c.g), b(c.b)});
  }
  // The marker inverts what is under it, so it shows on every hue.
  auto invert = [&](int x, int y) {
    // Near hue 0 or 360 part of the circle falls outside the strip and is clipped here.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const Pixel3 p = strip.At(x, y);
    strip.Set(x, y,
              {static_cast<std::uint8_t>(255 - p[0]), static_cast<std::uint8_t>(255 - p[1]),
               static_cast<std::uint8_t>(255 - p[2])});
  };
  // Hue 360 would land one column past the end: at width 360 it gives 360 and is held to 359. The
  // radius is a third of the height within 2 to 8, so a height of 12 gives 4.
  const int mx = std::min(static_cast<int>(std::lround(hue_ * width / 360.0)), width - 1);
  const int cy = height / 2, radius = std::max(2, std::min(height / 3, 8));
  // The line leaves out the rows the circle spans, since inverting a pixel twice would restore it
  // and break the outline.
  for (int y = 0; y < height; ++y)
    if (std::abs(y - cy) > radius) invert(mx, y);
  // The circle's outline, each of its pixels once.
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = mx - radius; x <= mx + radius; ++x) {
      const double d = std::hypot(x - mx, y - cy);
      // Keeps a ring about one pixel wide. With radius 8, offset (5, 5) lies at 7.07 and is drawn,
      // while (6, 6) at 8.49 is not.
      if (d > radius - 1 && d <= radius) invert(x, y);
    }
  return ToUiPicture(strip);
}

// x may equal width, so the right edge gives the full 360. Integer division picks whole degrees: x
// 33 of 200 is 59.4 and becomes 59. The product is taken in long long so that it can't overflow an
// int.
void ColourChartsDialog::PressHueStrip(int x, int width) {
  if (width < 1) return;
  x = std::clamp(x, 0, width);
  SetHue(static_cast<double>(static_cast<long long>(x) * 360 / width));
}

std::string ColourChartsDialog::ChartName() const {
  return Format("%s (%.0f)", kStandardHues[static_cast<std::size_t>(standard_)].name, hue_);
}

std::string ColourChartsDialog::ProposedName() const {
  const std::string profile =
      std::filesystem::path(GetShortString(Driver().Settings.ProfileName)).stem().string();
  char b[512];
  std::snprintf(b, sizeof b, "%s_%s_(%.0f)", profile.c_str(),
                kStandardHues[static_cast<std::size_t>(standard_)].name, hue_);
  return b;
}

ui::Picture ColourChartsDialog::Preview(int width, int height) const {
  // The chart's pitch follows its width; it needs two pitches of title and
  // one a row below them, so a picture too short for its width is drawn
  // narrower (centred) rather than losing its last rows.
  const int pitch = std::min(width / 17, height / (kChartRows + 2));
  if (pitch < 1) return {};
  // The widest chart that still has this pitch. With width 340 and a height that allows only pitch
  // 10, it is 186, and the chart starts at column 77. When the width sets the pitch, this comes
  // out as the full width and no frame is needed.
  const int chartWidth = std::min(width, 17 * pitch + 16);
  Picture24 chart =
      DrawColourChart(chartWidth, height, ChartName(), false, nullptr, hue_, font_.get());
  if (chartWidth == width) return ToUiPicture(chart);
  Picture24 framed(width, height, {255, 255, 255});
  const int left = (width - chartWidth) / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < chartWidth; ++x) framed.Set(left + x, y, chart.At(x, y));
  return ToUiPicture(framed);
}

std::string ColourChartsDialog::Status() const {
  return Format("%s  Cusp C*=%.0f", ChartName(), CuspChroma(hue_));
}

// last_ is cleared first, so a cancelled or rejected name leaves no result of an earlier run
// behind. Printing and saving are separate questions, both defaulting to No, and saving is offered
// whatever became of the printing.
void ColourChartsDialog::Print() {
  last_ = {};
  const auto answer = Ui().InputBox(kChartNameCaption, kChartNameQuestion, ProposedName());
  if (!answer || answer->empty()) return;
  if (const auto why = BadChartName(*answer)) {
    Ui().Message(*why, Severity::Error);
    return;
  }
  last_.asked = true;
  std::vector<std::string> lines;
  // The same call draws the chart and receives lines, which WriteChartFile later writes, so
  // picture and file come from one hue and one name.
  last_.chart = DrawColourChart(kPrintedChartWidth, kPrintedChartHeight, *answer, true, &lines,
                                hue_, font_.get());
  if (Ui().Question(kPrintChartQuestion, Buttons::YesNo, Answer::No) == Answer::Yes) {
    if (Driver().PrintRequest) {
      const KvBitmap view = last_.chart.View();
      last_.printed = PrintThroughHandler(view, kChartResolution);
      if (!last_.printed) Ui().Message(kChartNotPrinted, Severity::Error);
    }
  }
  if (Ui().Question(kSaveChartQuestion, Buttons::YesNo, Answer::No) != Answer::Yes) return;
  const std::filesystem::path path = ChartFilePath(*answer);
  std::error_code ec;
  // symlink_status looks at the name itself, not at what it leads to, so a link whose target is
  // gone still counts as existing and brings up the question.
  const auto status = std::filesystem::symlink_status(path, ec);
  const bool exists = !ec && status.type() != std::filesystem::file_type::not_found;
  if (exists && Ui().Question(kChartExists + path.string() + kReplaceChartQuestion, Buttons::YesNo,
                              Answer::No) != Answer::Yes)
    return;
  if (WriteChartFile(path, lines))
    last_.saved = true;
  else
    Ui().Message(kUnableToSave + path.string(), Severity::Error);
}

}  // namespace kv::dialogs

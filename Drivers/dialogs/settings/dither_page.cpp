/*
 * Supplies the dither page's texts, its angle presets and its pictures. The sample makers each
 * start from a white picture and overwrite its pixels, three bytes per pixel in red, green, blue
 * order. The preview takes such a picture, sets up the noise, screens and a one-level print engine
 * from the settings, then sends it through row by row. The engine's plane rows serve as both input
 * and output, so each row is filled, printed and read back before the next.
 */
#include "Drivers/dialogs/settings/dither_page.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/print_core/halftone/halftone_method.h"
#include "Drivers/print_core/halftone/noise.h"
#include "Drivers/print_core/halftone/screens.h"

namespace kv::dialogs {

// The entries stand in DitherMethod order, so moving one would put the wrong text beside a method.
// The table is static, which keeps the returned reference valid.
const std::array<DitherMethodText, kDitherMethodCount> &DitherMethodTexts() {
  static constexpr std::array<DitherMethodText, kDitherMethodCount> kTexts{{
      {"Error Diffusion (Floyd Steinburg)", "Error Diffusion",
       "Error Diffusion (Floyd Steinburg) is a high quality dither. It is ideal for gradual "
       "blends, and detailed artwork. It is not suited for high speed applications due to "
       "increased file size, and processing time."},
      {"Bayer Ordered Dither ", "Ordered Dither",
       "Ordered Dither (Bayer) is a dispersed dot dither. It requires very little time to "
       "calculate, and produces very small output files, making it ideal for high speed "
       "applications. It is not suited for very subtle graduations, and suffers from slight "
       "banding."},
      {"Fine Dispersed Dot FM Screen", "Fine Dispersed Dot Screen",
       "Fine FM Screen is a high quality stochastic dispersed dot screen. It represents the best "
       "compromise between the quality of error diffusion, and the processing speed of Ordered "
       "dither. It offers a more uniform pattern, avoiding worm like artifacts, at the expense "
       "of appearing slightly grainy."},
      {"Clustered Halftone Dot", "Clustered Dot Screen",
       "Clustered Dot Screens are useful for printers that have difficulty printing individual "
       "dots. They are also less sensative to individual machines, making them suitable when no "
       "profile information is available."},
      {"Custom Screen (user defined)", "Custom Screen",
       "Custom Screens can be created using the Screen Editor utility. This allows application "
       "specific screens to be implimented by the user."},
      {"Multi-Custom Screen (user defined)", "Multi-Custom Screen",
       "Multi-Custom Screens can be created using the Screen Editor utility. Allowing "
       "precalculated screen rotations to improve both speed and output quality."},
  }};
  return kTexts;
}

void SetDefaultScreenAngles(TDriverSettings &s) {
  std::copy(kDefaultScreenAngles.begin(), kDefaultScreenAngles.end(), s.ScreenAngles);
}

void ResetScreenAngles(TDriverSettings &s) {
  std::fill(std::begin(s.ScreenAngles), std::end(s.ScreenAngles), 0.0);
}

namespace {

// Negative sizes become 0 and give an empty buffer. The cast comes first so that the size is
// multiplied as size_t and not as int.
ui::Picture Blank(int width, int height) {
  ui::Picture p;
  p.width = std::max(width, 0);
  p.height = std::max(height, 0);
  p.rgb.assign(static_cast<std::size_t>(p.width) * p.height * 3, 255);
  return p;
}

}  // namespace

// Each column picks a hue from six equal sectors and each row a lightness. At width 12, x = 3
// gives h = 1.5, so sector 1 with f = 0.5: red 0.5, green 1, blue 0.
ui::Picture ColourSample(int width, int height) {
  ui::Picture p = Blank(width, height);
  for (int y = 0; y < p.height; ++y) {
    // v runs from 1 in the top row to 0 in the bottom one; the max keeps a picture of one row from
    // dividing by zero, and that row comes out white.
    const double v = 1.0 - static_cast<double>(y) / std::max(1, p.height - 1);  // light at top
    for (int x = 0; x < p.width; ++x) {
      const double h = 6.0 * x / std::max(1, p.width);
      const int sector = static_cast<int>(h) % 6;
      const double f = h - std::floor(h);
      double r = 0, g = 0, b = 0;
      switch (sector) {
        case 0:
          r = 1, g = f, b = 0;
          break;
        case 1:
          r = 1 - f, g = 1, b = 0;
          break;
        case 2:
          r = 0, g = 1, b = f;
          break;
        case 3:
          r = 0, g = 1 - f, b = 1;
          break;
        case 4:
          r = f, g = 0, b = 1;
          break;
        default:
          r = 1, g = 0, b = 1 - f;
          break;
      }
      // Upper half: hue towards white; lower half: hue towards black.
      auto shade = [&](double c) {
        // The halves meet at v = 0.5, where the pure hue is left unchanged. For c = 0 at v = 0.75
        // the result is 0 + 1 x 0.25 x 2 = 0.5, stored as 128; at v = 0 every channel is 0.
        double out = v > 0.5 ? c + (1 - c) * (v - 0.5) * 2 : c * v * 2;
        return static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0, 1.0) * 255));
      };
      auto *px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
      px[0] = shade(r);
      px[1] = shade(g);
      px[2] = shade(b);
    }
  }
  return p;
}

ui::Picture SolidSample(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  ui::Picture p = Blank(width, height);
  for (std::size_t i = 0; i + 2 < p.rgb.size(); i += 3) {
    p.rgb[i] = r;
    p.rgb[i + 1] = g;
    p.rgb[i + 2] = b;
  }
  return p;
}

ui::Picture GradientSample(int width, int height) {
  ui::Picture p = Blank(width, height);
  for (int y = 0; y < p.height; ++y) {
    // Integer division rounds down and the last row stays below 255: a height of 4 gives 0, 63,
    // 127 and 191. A height of 0 never enters the loop, so it cannot divide by zero.
    const auto grey = static_cast<std::uint8_t>(y * 255 / p.height);
    std::fill_n(p.rgb.begin() + static_cast<std::ptrdiff_t>(y) * p.width * 3,
                static_cast<std::ptrdiff_t>(p.width) * 3, grey);
  }
  return p;
}

ui::Picture HalftonePreview(const ui::Picture &sample, const TDriverSettings &settings,
                            bool singleChannel, const std::filesystem::path &dataDir) {
  // The loops below index rgb from width and height alone, so a buffer of another size is refused
  // with an empty picture.
  if (sample.Empty() ||
      sample.rgb.size() != static_cast<std::size_t>(sample.width) * sample.height * 3)
    return {};
  // A record from a host may hold any number; the preview shows what a job
  // would print with it.
  const std::int32_t method = NormalizeDitherMethod(settings.DitherMethod);
  // Noise and screens live in halftone state outside the engine, so both are set before the first
  // row is printed.
  SetNoise(settings.NoiseLevel);
  ScreenSearch search;
  search.DataDir = dataDir;
  search.ResolutionX = settings.ResolutionX;
  search.ResolutionY = settings.ResolutionY;
  LoadScreens(method, search);

  TPrintEngine_Generic engine;
  engine.SetHalftoneMethod(method);
  // Four planes at one level, so each plane can only place a dot or leave it out; the third
  // argument is true for error diffusion alone.
  engine.AllocateBuffers(4, 1, method == 0, sample.width);
  engine.SetupPlanes();  // level tables for one level, in the method's form
  // The span has a fixed extent, so this compiles only while the record holds exactly kMaxPlanes
  // angles.
  engine.SetScreenAngles(std::span<const double, kMaxPlanes>(settings.ScreenAngles));
  TRasterBuffers &b = *engine.Buffers;

  ui::Picture out = Blank(sample.width, sample.height);
  const auto w = static_cast<std::size_t>(sample.width);
  for (int y = 0; y < sample.height; ++y) {
    const std::uint8_t *row = &sample.rgb[static_cast<std::size_t>(y) * w * 3];
    for (std::size_t x = 0; x < w; ++x) {
      if (singleChannel) {
        // Plane 0 takes the third byte of the pixel, blue; the other planes are held at 255, the
        // value of an unprinted channel.
        b.PlaneRows[0][x] = row[x * 3 + 2];
        b.PlaneRows[1][x] = b.PlaneRows[2][x] = b.PlaneRows[3][x] = 255;
      } else {
        // Plane 0 stays blank here, so the colours are made by planes 1 to 3 alone.
        b.PlaneRows[0][x] = 255;
        b.PlaneRows[1][x] = row[x * 3];
        b.PlaneRows[2][x] = row[x * 3 + 1];
        b.PlaneRows[3][x] = row[x * 3 + 2];
      }
    }
    // The sign flips before every row, so neighbouring rows are handed over with opposite
    // directions.
    b.Direction = -b.Direction;
    b.Row = y;
    // PrintRow replaces the tones in PlaneRows with dot levels, which is why the planes are
    // refilled for each row.
    engine.PrintRow(b);
    std::uint8_t *dst = &out.rgb[static_cast<std::size_t>(y) * w * 3];
    for (std::size_t x = 0; x < w; ++x) {
      if (singleChannel) {
        // A level of 1 becomes 0, and a level of 0 becomes -1, which wraps to 255 in the byte.
        dst[x * 3] = dst[x * 3 + 1] = dst[x * 3 + 2] =
            static_cast<std::uint8_t>(b.PlaneRows[0][x] - 1);
      } else {
        dst[x * 3] = static_cast<std::uint8_t>(b.PlaneRows[1][x] - 1);
        dst[x * 3 + 1] = static_cast<std::uint8_t>(b.PlaneRows[2][x] - 1);
        dst[x * 3 + 2] = static_cast<std::uint8_t>(b.PlaneRows[3][x] - 1);
      }
    }
  }
  return out;
}

}  // namespace kv::dialogs

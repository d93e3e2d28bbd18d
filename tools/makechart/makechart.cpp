// makechart: draws the bundled sample chart (hue and lightness field, grey
// ramp, primary patches, smooth gradients) as a PNG with its resolution set.
//   makechart OUT.png [WIDTH HEIGHT DPI]
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Rgb {
  double r, g, b;
};

// Takes h in degrees and s and l from 0 to 1. The three channels share one curve, read at offsets
// 0, 8 and 4 on a hue circle of 12 steps. For h = 0, s = 1, l = 0.5, a is 0.5: f(0) gives 1 while
// f(8) and f(4) give 0, which is pure red.
Rgb Hsl(double h, double s, double l) {
  auto f = [&](double n) {
    double k = std::fmod(n + h / 30.0, 12.0);
    double a = s * std::min(l, 1 - l);
    return l - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
  };
  return {f(0), f(8), f(4)};
}

// Clamps before scaling, since a value past 255 would wrap in the cast; 0.5 becomes 128.
std::uint8_t Byte(double v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
}

Rgb Pixel(int x, int y, int w, int h) {
  const double u = (x + 0.5) / w;
  // Whole-number division rounds these bands down and the last band takes what is left: h = 1000
  // gives 500, 120, 160 and 220 rows.
  const int hueRows = h * 50 / 100, greyRows = h * 12 / 100, patchRows = h * 16 / 100;
  if (y < hueRows) {  // hue across, white at the top through full colour to black
    double l = 1.0 - (y + 0.5) / hueRows;
    // Lightness stays between 0.04 and 0.96, so a trace of hue remains at both ends.
    return Hsl(u * 360.0, 1.0, 0.04 + 0.92 * l);
  }
  y -= hueRows;
  if (y < greyRows) return {u, u, u};
  y -= greyRows;
  if (y < patchRows) {
    static const Rgb patches[] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0},
                                  {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
    int i = std::min(7, static_cast<int>(u * 8));
    return patches[i];
  }
  y -= patchRows;
  const int rest = h - hueRows - greyRows - patchRows;
  const double v = (y + 0.5) / rest;
  return {1.0 - u, v, u};  // smooth two-axis gradient
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: makechart OUT.png [WIDTH HEIGHT DPI]\n");
    return 2;
  }
  const int w = argc == 5 ? std::atoi(argv[2]) : 1500;
  const int h = argc == 5 ? std::atoi(argv[3]) : 1000;
  const int dpi = argc == 5 ? std::atoi(argv[4]) : 600;
  // atoi gives 0 for text that is not a number, which is refused here. Eight columns leave one for
  // each patch.
  if (w < 8 || h < 8 || w > 20000 || h > 20000 || dpi < 1) {
    std::fprintf(stderr, "makechart: bad size\n");
    return 2;
  }
  std::FILE *f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this must be set before the first call that
  // writes.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::fprintf(stderr, "makechart: cannot write %s\n", argv[1]);
    return 1;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // PNG stores resolution per metre: 600 dpi becomes 23622.
  const auto ppm = static_cast<png_uint_32>(std::lround(dpi / 0.0254));
  png_set_pHYs(png, info, ppm, ppm, PNG_RESOLUTION_METER);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(w) * 3);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Rgb p = Pixel(x, y, w, h);
      row[static_cast<std::size_t>(x) * 3] = Byte(p.r);
      row[static_cast<std::size_t>(x) * 3 + 1] = Byte(p.g);
      row[static_cast<std::size_t>(x) * 3 + 2] = Byte(p.b);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // Closing flushes the last buffered bytes, so a full disk may show up only here.
  return std::fclose(f) == 0 ? 0 : 1;
}

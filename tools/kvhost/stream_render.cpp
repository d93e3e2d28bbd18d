/*
 * Turns a decoded device stream into a reduced RGB picture and into a text report. Both take the
 * row width from the job header, the packing from InferBitsPerDot and the inks from
 * DescribeRibbon. RenderStream gathers each pass into a coverage map, multiplies it into a white
 * page, and paints the cut path last, over the finished pixels. DescribeStream unpacks the rows
 * again for its own counts and needs no picture. The stream is only read, and nothing is kept
 * between calls.
 */
#include "tools/kvhost/stream_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Drivers/print_core/device/device_language.h"

namespace kvhost {
namespace {

using kv::device::DecodedStream;

// The header carries the width as the number of dots plus 9, so 109 means 100 dots. A missing
// header or a smaller value gives 0, which callers must guard against.
int Dots(const DecodedStream &s) {
  return s.header && s.header->widthParam >= 9 ? s.header->widthParam - 9 : 0;
}

// Passes may differ in length; the longest one sets the height of the picture.
std::size_t Rows(const DecodedStream &s) {
  std::size_t rows = 0;
  for (const auto &p : s.passes) rows = std::max(rows, p.rows.size());
  return rows;
}

// All arguments are passed as double, so fmt may hold only floating-point conversions. Arguments
// it does not use are ignored, and text beyond 255 characters is cut off.
std::string Format(const char *fmt, double a, double b = 0, double c = 0, double d = 0) {
  char buf[256];
  std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
  return buf;
}

}  // namespace

RibbonInfo DescribeRibbon(std::uint8_t ribbonByte, int inkSet) {
  // The ribbon bytes 1C to 1F stand for light and medium inks in these three ink sets, and for
  // orange, green, red and blue in the others.
  const bool light = inkSet == 2 || inkSet == 3 || inkSet == 4;
  switch (ribbonByte) {
    case 0x00:
      return {"black", 35, 31, 32};
    case 0x01:
      return {"cyan", 0, 158, 224};
    case 0x02:
      return {"magenta", 226, 0, 122};
    case 0x03:
      return {"yellow", 255, 228, 0};
    case 0x1C:
      return light ? RibbonInfo{"light cyan", 140, 210, 240} : RibbonInfo{"orange", 255, 120, 0};
    case 0x1D:
      return light ? RibbonInfo{"light magenta", 240, 150, 200} : RibbonInfo{"green", 0, 160, 80};
    case 0x1F:
      return light ? RibbonInfo{"medium cyan", 70, 180, 230} : RibbonInfo{"red", 220, 30, 40};
    case 0x1E:
      return light ? RibbonInfo{"medium magenta", 230, 80, 160} : RibbonInfo{"blue", 30, 50, 170};
    default:
      break;
  }
  // An unknown byte is no error: 2A becomes "special ribbon 2A" and is drawn in mid grey.
  char name[32];
  std::snprintf(name, sizeof name, "special ribbon %02X", ribbonByte);
  return {name, 128, 128, 128};
}

int InferBitsPerDot(const DecodedStream &s, int option) {
  if (option == 1 || option == 2) return option;
  // The bytes a full one-bit row needs, rounded up: 100 dots give 99 / 8 + 1 = 13. A row of 14
  // bytes or more must therefore hold two bits per dot. Shorter rows prove nothing, so a stream
  // without a longer one counts as one-bit.
  const auto oneBitBytes = static_cast<std::size_t>(std::max(Dots(s) - 1, 0) / 8 + 1);
  for (const auto &p : s.passes)
    for (const auto &r : p.rows)
      if (r.packed.size() > oneBitBytes) return 2;
  return 1;
}

RgbImage RenderStream(const DecodedStream &s, const RenderOptions &o) {
  // At least one dot and one row, so an empty stream still gives a picture of one white pixel.
  const int dots = std::max(Dots(s), 1);
  const int rows = static_cast<int>(std::max<std::size_t>(Rows(s), 1));
  const int bits = InferBitsPerDot(s, o.bitsPerDot);
  // Two-bit dots have the levels 0 to 3, so level 1 adds a third of a full dot.
  const double maxLevel = bits == 2 ? 3.0 : 1.0;
  // One picture pixel covers a square of `step` dots (the larger dpi decides).
  const int step = std::max(
      1, static_cast<int>(std::ceil(static_cast<double>(std::max(dots, rows)) / o.maxSide)));
  RgbImage img;
  // Rounded up, so leftover dots at the edge get a pixel of their own. With 4961 dots, 7016 rows
  // and a longest side of 1600, step is 5 and the picture is 993 by 1404.
  img.width = (dots + step - 1) / step;
  img.height = (rows + step - 1) / step;
  // The share of red, green and blue light the page still reflects; 1.0 everywhere is white media.
  std::vector<double> r(static_cast<std::size_t>(img.width) * img.height, 1.0), g(r), b(r);
  std::vector<double> cover(r.size());
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(dots) + 8);
  for (const auto &pass : s.passes) {
    // A pass with no ribbon selected is drawn as ribbon 0, black; only DescribeStream tells the
    // two apart.
    const RibbonInfo ink = DescribeRibbon(pass.ribbon.value_or(0), o.inkSet);
    std::fill(cover.begin(), cover.end(), 0.0);
    for (std::size_t y = 0; y < pass.rows.size(); ++y) {
      const auto &packed = pass.rows[y].packed;
      // Cleared for each row, so that a short row does not show dots of the row before it.
      std::fill(levels.begin(), levels.end(), 0);
      kv::device::UnpackRow({reinterpret_cast<const std::uint8_t *>(packed.data()), packed.size()},
                            bits, static_cast<std::size_t>(dots), levels.data());
      const std::size_t py = y / static_cast<std::size_t>(step);
      for (int x = 0; x < dots; ++x)
        if (levels[static_cast<std::size_t>(x)])
          cover[py * img.width + static_cast<std::size_t>(x / step)] +=
              levels[static_cast<std::size_t>(x)] / maxLevel;
    }
    // Thermal-transfer inks lay over each other: each pass filters the light
    // left by the passes before it, in proportion to its coverage.
    const double area = static_cast<double>(step) * step;
    // Without ink the factor is 1, with full coverage it is the ink's own colour. Cyan at half
    // coverage leaves 0.5 of the red and 0.5 + 0.5 * 158 / 255 = 0.81 of the green.
    for (std::size_t i = 0; i < cover.size(); ++i) {
      const double c = std::min(cover[i] / area, 1.0);
      r[i] *= 1 - c + c * ink.r / 255.0;
      g[i] *= 1 - c + c * ink.g / 255.0;
      b[i] *= 1 - c + c * ink.b / 255.0;
    }
  }
  img.pixels.resize(r.size() * 3);
  // Each factor above lies between 0 and 1, so the products do too and the rounded result fits a
  // byte.
  for (std::size_t i = 0; i < r.size(); ++i) {
    img.pixels[i * 3] = static_cast<std::uint8_t>(std::lround(r[i] * 255));
    img.pixels[i * 3 + 1] = static_cast<std::uint8_t>(std::lround(g[i] * 255));
    img.pixels[i * 3 + 2] = static_cast<std::uint8_t>(std::lround(b[i] * 255));
  }
  // The cut path in plotter units (40 per millimetre), knife moves left out.
  auto plot = [&](double px, double py) {
    const long x = std::lround(px), y = std::lround(py);
    // Each point becomes a block of 3 by 3 pixels. The path may leave the printed area, so pixels
    // outside the picture are skipped.
    for (long dy = -1; dy <= 1; ++dy)
      for (long dx = -1; dx <= 1; ++dx) {
        const long xx = x + dx, yy = y + dy;
        if (xx < 0 || yy < 0 || xx >= img.width || yy >= img.height) continue;
        std::uint8_t *p =
            &img.pixels[(static_cast<std::size_t>(yy) * img.width + static_cast<std::size_t>(xx)) *
                        3];
        p[0] = 255;
        p[1] = 0;
        p[2] = 40;
      }
  };
  // From plotter units to picture pixels: 1016 units are 25.4 mm, at 600 dpi that is 600 dots, and
  // with a step of 5 it is 120 pixels.
  const double sx = o.xdpi / 25.4 / 40.0 / step, sy = o.ydpi / 25.4 / 40.0 / step;
  for (const auto &cut : s.cuts) {
    // Every cut block starts at the origin, so a first point that is not a move draws a line from
    // there.
    double lx = 0, ly = 0;
    for (const auto &pt : cut.points) {
      const double x = pt.x * sx, y = pt.y * sy;
      if (!pt.move) {
        // The longer axis sets the number of steps, so neighbouring points are at most one pixel
        // apart and the line has no gaps. From (0, 0) to (10, 4) there are 10 steps. The minimum
        // of 1 keeps a repeated point from dividing by zero.
        const double len = std::max(std::fabs(x - lx), std::fabs(y - ly));
        const int n = std::max(1, static_cast<int>(std::ceil(len)));
        for (int t = 0; t <= n; ++t) plot(lx + (x - lx) * t / n, ly + (y - ly) * t / n);
      }
      // Moves draw nothing but still set where the next cut begins.
      lx = x;
      ly = y;
    }
  }
  return img;
}

std::string DescribeStream(const DecodedStream &s, const RenderOptions &o,
                           std::size_t streamBytes) {
  std::string out = "Device stream: " + std::to_string(streamBytes) + " bytes\n";
  const int bits = InferBitsPerDot(s, o.bitsPerDot);
  if (s.header) {
    out += "Job header: " + std::string(s.header->useWax ? "wax" : "resin") + " ribbons, " +
           std::to_string(Dots(s)) + " dots per row (" +
           Format("%.1f mm at %.0f dpi", Dots(s) / o.xdpi * 25.4, o.xdpi) + "), length " +
           std::to_string(static_cast<int>(s.header->lengthParam) - 9) + " rows, " +
           std::to_string(bits) + (bits == 1 ? " bit" : " bits") + " per dot\n";
  } else {
    out += "Job header: missing\n";
  }
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(std::max(Dots(s), 1)) + 8);
  for (std::size_t i = 0; i < s.passes.size(); ++i) {
    const auto &p = s.passes[i];
    std::size_t inked = 0, bytes = 0;
    for (const auto &r : p.rows) {
      std::fill(levels.begin(), levels.end(), 0);
      kv::device::UnpackRow(
          {reinterpret_cast<const std::uint8_t *>(r.packed.data()), r.packed.size()}, bits,
          static_cast<std::size_t>(std::max(Dots(s), 1)), levels.data());
      // Any level above zero counts as one inked dot, unlike the picture, which weighs dots by
      // level. Without a header the width is 0 and nothing is counted.
      for (int x = 0; x < Dots(s); ++x) inked += levels[static_cast<std::size_t>(x)] != 0;
      bytes += r.compressedSize;
    }
    // Kept at 1 or more, so a pass without rows reports 0.00% instead of dividing by zero.
    const double total =
        static_cast<double>(std::max(Dots(s), 1)) * std::max<std::size_t>(p.rows.size(), 1);
    out +=
        "Pass " + std::to_string(i + 1) + ": " +
        (p.ribbon ? DescribeRibbon(*p.ribbon, o.inkSet).name : std::string("no ribbon selected")) +
        ", " + std::to_string(p.rows.size()) + " rows, " + std::to_string(bytes) +
        " compressed bytes, " + Format("%.2f%% of dots inked", 100.0 * inked / total) +
        (p.ended ? "" : ", NOT ENDED") + "\n";
  }
  for (std::size_t i = 0; i < s.cuts.size(); ++i) {
    const auto &c = s.cuts[i];
    std::size_t cuts = 0, moves = 0;
    std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (const auto &pt : c.points) {
      (pt.move ? moves : cuts) += 1;
      // The first point sets all four limits. Starting from zero would stretch the box to the
      // origin even for a path that stays far from it. Moves widen the box just as cuts do.
      if (first) {
        minX = maxX = pt.x;
        minY = maxY = pt.y;
        first = false;
      }
      minX = std::min(minX, pt.x), maxX = std::max(maxX, pt.x);
      minY = std::min(minY, pt.y), maxY = std::max(maxY, pt.y);
    }
    // If first is still true the block had no points, and the extent is left out.
    out += "Cut block " + std::to_string(i + 1) + ": " + (c.penMode ? "pen mode" : "knife") +
           ", velocity " + c.velocity + " cm/s, force " + std::to_string(c.force) + " gf, " +
           std::to_string(cuts) + " cuts, " + std::to_string(moves) + " moves" +
           (first ? std::string()
                  : Format(", within (%.2f, %.2f) - (%.2f, %.2f) mm", minX / 40.0, minY / 40.0,
                           maxX / 40.0, maxY / 40.0)) +
           (c.ended ? "" : ", NOT ENDED") + "\n";
  }
  out += s.trailerOffset ? "Document trailer: at byte " + std::to_string(*s.trailerOffset) + "\n"
                         : std::string("Document trailer: missing\n");
  if (!s.footer.empty()) out += "Footer: " + std::to_string(s.footer.size()) + " bytes\n";
  for (const auto &p : s.problems)
    out += "PROBLEM at byte " + std::to_string(p.offset) + ": " + p.what + "\n";
  // This verdict rests on the list of problems alone; a NOT ENDED mark or a missing trailer above
  // does not change it by itself.
  out += s.problems.empty() ? "The stream is well formed.\n"
                            : std::to_string(s.problems.size()) + " problem(s) found.\n";
  return out;
}

}  // namespace kvhost

/*
 * Holds the table of standard paper sizes, turns its entries into list text and back into
 * millimetres, and draws the small sheet shown beside each. The text form is the link between the
 * two directions: an entry is written with tabs between its fields, and the parser relies on the
 * first tab to find where the numbers begin. "Custom" has unit 0 and no tab, which is how each
 * function recognises that it carries no size.
 */
#include "Drivers/dialogs/settings/standard_sizes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace kv::dialogs {
namespace {

// The count must match the rows: too small a count does not compile, and too large a one adds
// blank entries after "Custom", which has to stay last.
constexpr std::array<StandardSize, 42> kSizes{{
    {"ANSI A", 8.5, 11, 'i'},   {"ANSI B", 11, 17, 'i'},    {"ANSI C", 17, 22, 'i'},
    {"ANSI D", 22, 34, 'i'},    {"ANSI E", 34, 44, 'i'},    {"ISO A4", 210, 297, 'm'},
    {"ISO A3", 297, 420, 'm'},  {"ISO A2", 420, 594, 'm'},  {"ISO A1", 594, 840, 'm'},
    {"ISO A0", 841, 1189, 'm'}, {"Arch A", 9, 12, 'i'},     {"Arch B", 12, 18, 'i'},
    {"Arch C", 18, 24, 'i'},    {"Arch D", 24, 36, 'i'},    {"Arch E", 36, 48, 'i'},
    {"DIN A0", 881, 1229, 'm'}, {"DIN A1", 634, 881, 'm'},  {"DIN A2", 460, 634, 'm'},
    {"DIN A3", 337, 460, 'm'},  {"DIN A4", 250, 337, 'm'},  {"ISO B3", 353, 500, 'm'},
    {"ISO B2", 500, 707, 'm'},  {"ISO B1", 707, 1000, 'm'}, {"ISO B0", 1000, 1414, 'm'},
    {"E1", 30, 42, 'i'},        {"E2", 27, 39, 'i'},        {"E3", 26, 38, 'i'},
    {"GA 1", 19, 25, 'i'},      {"GA 2", 23, 35, 'i'},      {"GA 3", 24, 29, 'i'},
    {"GA 4", 25, 38, 'i'},      {"GA 5", 35, 45, 'i'},      {"GA 6", 20, 28, 'i'},
    {"GA 7", 22, 26, 'i'},      {"GA 8", 32, 44, 'i'},      {"GA 9", 36, 45, 'i'},
    {"GA 10", 40, 50, 'i'},     {"COREL", 30, 30, 'i'},     {"RA0", 860, 1220, 'm'},
    {"RA1", 610, 860, 'm'},     {"2A", 1189, 1682, 'm'},    {"Custom", 0, 0, 0},
}};

// The %g form drops trailing zeros, so 8.5 gives "8.5" and 210 gives "210".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// The whole field must be a number, so "210mm" is refused. The finite test is needed because
// from_chars also accepts "inf" and "nan".
std::optional<double> ReadNumber(std::string_view text) {
  double v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

std::span<const StandardSize> StandardSizes() {
  return kSizes;
}

std::string StandardSizeEntry(const StandardSize &s) {
  if (s.unit == 0) return std::string(s.name);
  return std::string(s.name) + "\t" + Number(s.width) + "\t" + Number(s.height) + "\t" +
         std::string(1, s.unit);
}

std::optional<PageSizeMm> StandardSizeMillimetres(std::string_view entry, bool landscape) {
  const auto tab = entry.find('\t');
  // Searching from the first tab keeps names with spaces out of the fields: "ANSI A", 8.5, 11, i
  // yields exactly "8.5", "11" and "i".
  if (tab == std::string_view::npos) return std::nullopt;
  std::vector<std::string_view> fields;
  std::string_view rest = entry.substr(tab + 1);
  auto separator = [](char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
  };
  std::size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && separator(rest[i])) ++i;
    std::size_t start = i;
    while (i < rest.size() && !separator(rest[i])) ++i;
    if (i > start) fields.push_back(rest.substr(start, i - start));
  }
  if (fields.size() < 3) return std::nullopt;
  const auto w = ReadNumber(fields[0]);
  const auto h = ReadNumber(fields[1]);
  if (!w || !h) return std::nullopt;
  // A third field other than "i" counts as millimetres. ANSI A becomes 215.9 by 279.4, and
  // landscape exchanges the two.
  const double factor = fields[2] == "i" ? 25.4 : 1.0;
  PageSizeMm size{static_cast<float>(factor * *w), static_cast<float>(factor * *h)};
  if (landscape) std::swap(size.width, size.height);
  return size;
}

ui::Picture PaperPicture(const StandardSize &size, int side) {
  ui::Picture p;
  p.width = side;
  p.height = side;
  p.rgb.assign(static_cast<std::size_t>(side) * side * 3, 255);  // the list's own white
  auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The three-pixel minimum below can make the sheet larger than a tiny picture; pixels outside
    // are dropped here.
    if (x < 0 || y < 0 || x >= side || y >= side) return;
    auto *px = &p.rgb[(static_cast<std::size_t>(y) * side + x) * 3];
    px[0] = r;
    px[1] = g;
    px[2] = b;
  };
  double w = size.width, h = size.height;
  if (size.unit == 0 || w <= 0 || h <= 0) w = h = 1;  // "Custom": a square with a question
  // The longer side fills the picture less two pixels at each end. For A4 in a 32-pixel cell the
  // scale is 28 / 297, giving a sheet of 20 by 28 at (6, 2) with a fold of 4.
  const double scale = (side - 4) / std::max(w, h);
  const int pw = std::max(3, static_cast<int>(std::lround(w * scale)));
  const int ph = std::max(3, static_cast<int>(std::lround(h * scale)));
  const int x0 = (side - pw) / 2, y0 = (side - ph) / 2;
  const int fold = std::max(2, std::min(pw, ph) / 5);
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < pw; ++x) {
      // The cut shrinks by one pixel per row. With a width of 20 and a fold of 4, row 0 loses x 16
      // to 19, row 3 loses only x 19 and row 4 loses nothing. The last term of the edge test below
      // darkens the pixel just left of the cut, which draws the diagonal.
      const bool cut = x >= pw - fold + y;  // the folded corner, top right
      if (cut) continue;
      const bool edge = x == 0 || y == 0 || x == pw - 1 || y == ph - 1 || x == pw - fold + y - 1;
      if (edge)
        put(x0 + x, y0 + y, 90, 90, 100);
      else if (x >= pw - fold && y < fold)
        put(x0 + x, y0 + y, 205, 205, 215);
      else
        put(x0 + x, y0 + y, 255, 255, 255);
    }
  }
  if (size.unit == 0) {
    // A dashed outline marks a size the user types in.
    for (int i = 2; i < pw - 2; i += 4) {
      // Two dark pixels, then two left white, along the middle row.
      put(x0 + i, y0 + ph / 2, 90, 90, 100);
      put(x0 + i + 1, y0 + ph / 2, 90, 90, 100);
    }
  }
  return p;
}

}  // namespace kv::dialogs

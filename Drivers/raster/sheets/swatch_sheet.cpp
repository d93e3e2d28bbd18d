/*
 * Reads lines of hexadecimal ink amounts and draws them as a grid of squares on two carrier
 * bitmaps, with two text lines above. Each line is split into fields and parsed as two groups of
 * three, and each group that parses fills the same square on its own bitmap. Longer lists are
 * first cut into pages, since one drawing takes no more than a sheet's worth of lines.
 */
#include "Drivers/raster/sheets/swatch_sheet.h"

#include <algorithm>

namespace kv::raster {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A carriage return is dropped at the end only, so the last field of a line with CR LF ending
  // still parses.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// One or two hexadecimal digits; longer fields would not fit an ink amount.
std::optional<std::uint8_t> HexAmount(std::string_view field) {
  field = Trim(field);
  if (field.empty() || field.size() > 2) return std::nullopt;
  unsigned v = 0;
  for (char c : field) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return std::nullopt;
    // Two digits at most keep v within 255: "1f" gives 1 * 16 + 15 = 31.
    v = v * 16 + static_cast<unsigned>(d);
  }
  return static_cast<std::uint8_t>(v);
}

// All three fields must be present and valid; one bad field drops the whole group.
std::optional<std::array<std::uint8_t, 3>> Group(const std::vector<std::string_view> &fields,
                                                 std::size_t first) {
  if (fields.size() < first + 3) return std::nullopt;
  std::array<std::uint8_t, 3> g{};
  for (std::size_t i = 0; i < 3; ++i) {
    auto v = HexAmount(fields[first + i]);
    if (!v) return std::nullopt;
    g[i] = *v;
  }
  return g;
}

}  // namespace

SwatchInks ParseSwatchLine(std::string_view line) {
  std::vector<std::string_view> fields;
  // Splitting stops after six fields, so anything after a sixth comma is ignored. An empty line
  // yields one empty field and therefore no group.
  while (fields.size() < 6) {
    const auto comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma == std::string_view::npos) break;
    line.remove_prefix(comma + 1);
  }
  SwatchInks inks;
  inks.first = Group(fields, 0);
  // The second group is tried only when the first parsed, so a bad black field also leaves the
  // yellow, orange and green square empty.
  if (inks.first) inks.second = Group(fields, 3);
  return inks;
}

// The text has to fit between equal margins: with x = 4 on a bitmap 800 wide it may take 792
// pixels. At the minimum height it is drawn even if still too wide, and the plot callback drops
// the pixels outside the bitmap.
void DrawCarrierText(CarrierBitmap &bitmap, std::string_view line, int x, int y, int pixelHeight,
                     const TextRenderer *text) {
  if (text == nullptr) return;
  // A line wider than the sheet is set smaller rather than cut off.
  while (pixelHeight > kMinCarrierTextHeight &&
         x + text->TextWidth(line, pixelHeight) > bitmap.width() - x)
    --pixelHeight;
  text->Draw(line, x, y, pixelHeight, [&](int px, int py, std::uint8_t coverage) {
    if (px < 0 || py < 0 || px >= bitmap.width() || py >= bitmap.height()) return;
    std::uint8_t *p = bitmap.Row(py) + px * 3;
    // Only the black byte is written. Taking the maximum keeps overlapping glyph edges from
    // lightening what is already there.
    p[0] = std::max(p[0], coverage);
  });
}

SwatchSheet DrawSwatchSheet(const std::vector<std::string> &lines, const std::string &title,
                            const std::string &second, const TextRenderer *text) {
  SwatchSheet sheet{CarrierBitmap(kSwatchSheetWidth, kSwatchSheetHeight),
                    CarrierBitmap(kSwatchSheetWidth, kSwatchSheetHeight)};
  DrawCarrierText(sheet.a, title, 4, 4, kSwatchTextHeight, text);
  DrawCarrierText(sheet.a, second, 4, 20, kSwatchTextHeight, text);
  const std::size_t n = std::min(lines.size(), kSwatchesPerSheet);
  for (std::size_t index = 0; index < n; ++index) {
    const int i = static_cast<int>(index % kSwatchesPerRow);
    const int j = static_cast<int>(index / kSwatchesPerRow);
    const SwatchInks inks = ParseSwatchLine(lines[index]);
    // Squares are 36 pixels wide at a pitch of 44. Index 431 is column 17, row 23, and spans 752
    // to 788 by 1060 to 1096, just inside the 800 x 1100 sheet.
    const int x0 = 44 * i + 4, y0 = 44 * j + 48, x1 = 44 * i + 40, y1 = 44 * j + 84;
    if (inks.first) {
      const auto &f = *inks.first;
      sheet.a.Fill(x0, y0, x1, y1, f[0], f[1], f[2]);
    }
    if (inks.second) {
      const auto &s = *inks.second;
      sheet.b.Fill(x0, y0, x1, y1, s[0], s[1], s[2]);
    }
  }
  return sheet;
}

// 1000 lines give pages of 432, 432 and 136; an empty list gives no pages.
std::vector<std::vector<std::string>> SwatchPages(const std::vector<std::string> &lines) {
  std::vector<std::vector<std::string>> pages;
  for (std::size_t at = 0; at < lines.size(); at += kSwatchesPerSheet) {
    const std::size_t end = std::min(lines.size(), at + kSwatchesPerSheet);
    pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(at),
                       lines.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return pages;
}

}  // namespace kv::raster

/*
 * Makes the list of ink combinations and draws a list of patches as rows of sixteen. For the
 * smaller ink sets the subset's bits serve directly as the ink code; for eight inks a subset is
 * looked up in the combination table, and a text line records the choice. The drawing takes any
 * patch list, so the caller passes the chart's patches and the last index to show.
 */
#include "Drivers/raster/sheets/test_colours.h"

#include <bit>
#include <cstdio>

#include "Drivers/raster/ink_codes.h"
#include "Drivers/raster/sheets/header_block.h"
#include "Drivers/raster/sheets/ramp_strips.h"

namespace kv::raster {

namespace {

constexpr int kPatchesPerRow = 16;
constexpr std::uint8_t kExtraInks = 64;  // ink code bit: an entry of the combination table

// Letters follow the bit order from bit 0 up: subset 5 gives "KM", and 0 gives an empty string.
std::string Letters(unsigned subset) {
  static constexpr char kLetters[] = "KCMYOGRB";
  std::string s;
  for (int bit = 0; bit < 8; ++bit)
    if (subset & (1u << bit)) s += kLetters[bit];
  return s;
}

}  // namespace

InkBitmap DrawTestColours(const std::vector<std::string> &header, int u, int last,
                          const std::vector<InkPixel> &patches, int testColour,
                          const TextRenderer *text, PatchList *placed) {
  if (u == 0) u = kDefaultSheetUnit;
  InkBitmap sheet(118 * u + 1, 160 * u);
  int y = DrawHeaderBlock(sheet, header, u, text);
  // `last` is an index, not a count: 15 gives one row, 16 gives two, and a negative value gives
  // none.
  const int rows = last < 0 ? 0 : last / kPatchesPerRow + 1;
  const int patchW = 6 * u, patchH = 6 * u + 1;
  for (int q = 0; q < rows; ++q) {
    // More than four rows are set closer together. The u added after each row comes on top, so the
    // gaps between rows are 4u or 7u.
    y += (q == 0 || rows > 4) ? 3 * u : 6 * u;
    if (y + patchH > sheet.height()) break;
    for (int i = 0; i < kPatchesPerRow; ++i) {
      const int index = testColour >= 1 ? testColour : kPatchesPerRow * q + i;
      // Places past `last` or past the end of the list are still drawn and recorded, with zero
      // amounts.
      InkPixel p{0, 0, 0, kInkCodeCmy};
      if (index <= last && index >= 0 && static_cast<std::size_t>(index) < patches.size())
        p = patches[static_cast<std::size_t>(index)];
      const int x = 6 * u + 7 * u * i;
      sheet.Fill(x, y, x + patchW, y + patchH, p);
      if (placed) placed->push_back({x, y, patchW, patchH, p});
    }
    y += patchH + u;
  }
  return sheet;
}

CombinationChart CombinationPatches(CombinationSet set) {
  CombinationChart chart;
  if (set != CombinationSet::CmykOrGrRdBl) {
    const unsigned count = set == CombinationSet::Cmyk ? 16 : 64;
    for (unsigned i = 0; i < count; ++i) {
      // The code names the inks and the first n amounts are set to full. Subset 11 has three bits
      // and becomes 255, 255, 255 with code 11; subset 15 has four and is skipped. That leaves 15
      // patches of 16, or 42 of 64.
      const int n = std::popcount(i);
      if (n > 3) continue;
      chart.patches.push_back(
          {static_cast<std::uint8_t>(n >= 1 ? 255 : 0), static_cast<std::uint8_t>(n >= 2 ? 255 : 0),
           static_cast<std::uint8_t>(n >= 3 ? 255 : 0), static_cast<std::uint8_t>(i)});
    }
    return chart;
  }
  const auto &table = InkCombinations();
  for (unsigned i = 0; i < 256; ++i) {
    if (std::popcount(i) >= 4) continue;
    unsigned j = 63;
    // The first entry that contains every ink of the subset wins, so table order matters. Zero
    // entries are passed over, so even the empty subset gets an entry with inks; j stays 63 if
    // none fits.
    for (unsigned e = 0; e < 64; ++e)
      if ((table[e] & i) == i && table[e] != 0) {
        j = e;
        break;
      }
    const unsigned mask = j < 64 ? table[j] : 0;
    std::uint8_t v[3] = {0, 0, 0};
    int slot = 0;
    // Amounts follow the entry's inks in bit order, and inks the subset lacks get 0. For subset 65
    // and an entry mask of 67 the amounts are 255, 0, 255.
    for (int bit = 0; bit < 8 && slot < 3; ++bit) {
      if (!(mask & (1u << bit))) continue;
      v[slot++] = (i & (1u << bit)) ? 255 : 0;
    }
    // Bits 6 and 7 are red and blue. Subsets with either are coded as 64 plus the entry's index,
    // the others by the entry's mask itself.
    const bool extra = (i & 0xC0u) != 0;
    const auto code = static_cast<std::uint8_t>(extra ? kExtraInks + j : mask);
    const std::size_t index = chart.patches.size();
    chart.patches.push_back({v[0], v[1], v[2], code});
    char line[160];
    if (extra)
      std::snprintf(line, sizeof line, "%zu  %s\t\t %d,%d,%d [%d] =%u -extra", index,
                    Letters(i).c_str(), v[0], v[1], v[2], code, mask);
    else
      std::snprintf(line, sizeof line, "%zu  %s\t\t %d,%d,%d [%d]", index, Letters(i).c_str(), v[0],
                    v[1], v[2], code);
    chart.listing.emplace_back(line);
  }
  return chart;
}

}  // namespace kv::raster

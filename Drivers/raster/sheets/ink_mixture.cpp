/*
 * Answers a typed ink-mixture query: ParseInkMixture turns the text into amounts, code and gamma,
 * and CalcInkMixture sends the amounts and code through InkCodeToInks and formats the ink amounts
 * that result.
 */
#include "Drivers/raster/sheets/ink_mixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/raster/ink_codes.h"

namespace kv::raster {

std::variant<InkMixtureQuery, std::string> ParseInkMixture(std::string_view answer) {
  std::string text(answer);
  // A blank answer gives an empty string, unlike the refusals below, which carry a message.
  if (text.find_first_not_of(" ,\t") == std::string::npos) return std::string();
  // Supplies code 0 and gamma 0 when they are left out: "10,20,30" becomes five items, while
  // "10,20" becomes four and is refused. Items past the fifth are ignored.
  text += " 0 0";
  std::vector<std::string> items;
  std::string item;
  for (char c : text) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  if (items.size() < 5) return std::string("Enter three amounts, the ink code and the gamma.");
  InkMixtureQuery q;
  int *ints[4] = {&q.v0, &q.v1, &q.v2, &q.code};
  for (int i = 0; i < 4; ++i) {
    auto v = ini::ParseInteger(items[static_cast<std::size_t>(i)]);
    if (!v) return "\"" + items[static_cast<std::size_t>(i)] + "\" is not a whole number.";
    *ints[i] = std::clamp(*v, 0, 255);
  }
  auto g = ini::ParseFloat(items[4]);
  if (!g || !std::isfinite(*g) || *g < 0)
    return "The gamma must be a number above 0 (0 uses the profile's curves), not \"" + items[4] +
           "\".";
  q.gamma = *g;
  return q;
}

std::string FormatInkMixture(const InkMixtureQuery &q, const std::array<int, 8> &a) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "%d,%d,%d [%d] %sC: %d%sM: %d%sY: %d%sK: %d%sO: %d%sG: %d%sR: %d%sB: %d", q.v0,
                q.v1, q.v2, q.code, "\r\r", a[0], "\r", a[1], "\r", a[2], "\r", a[3], "\r\r", a[4],
                "\r", a[5], "\r", a[6], "\r", a[7]);
  return buf;
}

// Within 0..255 only 127 and 255 fail; 191 also ends in 63 but has bit 6 clear.
bool InkMixtureNamesInks(const InkMixtureQuery &q) {
  return !((q.code & 64) && (q.code & 63) == 63);
}

std::string CalcInkMixture(const InkMixtureQuery &q) {
  // Tested first because InkCodeToInks throws for these codes.
  if (!InkMixtureNamesInks(q))
    return "Ink code " + std::to_string(q.code) +
           " names no ink combination (z=63, Spot Color?): codes 127 and 255 cannot print.";
  const InkSlots s = InkCodeToInks(q.v0, q.v1, q.v2, q.code);
  std::array<int, 8> amounts{};
  // Device values count down from 255 = no ink, so 55 is shown as amount 200.
  for (std::size_t i = 0; i < 8; ++i) amounts[i] = 255 - s[i];
  return FormatInkMixture(q, amounts);
}

}  // namespace kv::raster

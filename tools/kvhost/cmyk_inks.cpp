#include "tools/kvhost/cmyk_inks.h"

#include <algorithm>

namespace kvhost {
namespace {

// Bits of a direct ink code: the lowest selected ink takes a0.
constexpr std::uint8_t kBlack = 1, kCyan = 2, kMagenta = 4, kYellow = 8;

}  // namespace

InkCodePixel CmykToInkCode(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k) {
  const int grey = std::min({c, m, y});
  const auto black = static_cast<std::uint8_t>(std::min(255, k + grey));
  const auto cc = static_cast<std::uint8_t>(c - grey);
  const auto mm = static_cast<std::uint8_t>(m - grey);
  const auto yy = static_cast<std::uint8_t>(y - grey);
  // The colour that became 0 is left out; black, then the other two in
  // the order of their bits.
  if (c == grey) return {black, mm, yy, static_cast<std::uint8_t>(kBlack | kMagenta | kYellow)};
  if (m == grey) return {black, cc, yy, static_cast<std::uint8_t>(kBlack | kCyan | kYellow)};
  return {black, cc, mm, static_cast<std::uint8_t>(kBlack | kCyan | kMagenta)};
}

}  // namespace kvhost

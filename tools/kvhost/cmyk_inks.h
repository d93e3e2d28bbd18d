#pragma once
// CMYK pixels as the driver's ink-code pixels (image type 5).
//
// An ink-code pixel carries at most three ink amounts. A CMYK pixel is
// brought to three by moving its grey component, the smallest of C, M and
// Y, into K (one part of each of C, M and Y prints as one part of black), so
// one of the three colours is always 0. Its code then names black and the two
// others, so K goes through the printer's black generation, the ink limit
// and the curves as every job's black does. Ink code 0 would carry C, M and
// Y alone and lose K; code 1 (black only) would skip black generation.
#include <cstdint>

namespace kvhost {

struct InkCodePixel {
  std::uint8_t a0, a1, a2, code;
};

// Amounts 0 (no ink) .. 255 (full ink).
InkCodePixel CmykToInkCode(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k);

}  // namespace kvhost

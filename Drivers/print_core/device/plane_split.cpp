/*
 * Divides each dot's halftone level between the source plane and one or two derived planes. The
 * level is copied to v before anything is stored, which is what allows source to be rewritten in
 * place. Two-bit dots are split by thresholds of 3, other depths by the bits of the level.
 */
#include "Drivers/print_core/device/plane_split.h"

namespace kv::device {

void SplitTwoWay(std::uint8_t *source, std::uint8_t *derived, std::int32_t width,
                 std::int32_t bitsPerDot) {
  if (bitsPerDot == 2) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint8_t v = source[x];
      // Level 5 leaves 2 in source and 0 in derived; level 3 moves to derived whole.
      if (v > 3) {
        source[x] = static_cast<std::uint8_t>(v - 3);
        derived[x] = 0;
      } else {
        derived[x] = v;
        source[x] = 0;
      }
    }
  } else {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint8_t v = source[x];
      // Level 2 becomes source 1, derived 0; level 1 becomes source 0, derived 1.
      derived[x] = static_cast<std::uint8_t>(v & 1);
      source[x] = static_cast<std::uint8_t>(v >> 1);
    }
  }
}

void SplitThreeWay(std::uint8_t *source, std::uint8_t *m, std::uint8_t *n, std::int32_t width,
                   std::int32_t bitsPerDot) {
  if (bitsPerDot == 2) {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint8_t v = source[x];
      // Level 8 gives source 2, level 5 gives m 2, level 2 gives n 2; the other two planes get 0.
      if (v > 6) {
        source[x] = static_cast<std::uint8_t>(v - 6);
        m[x] = 0;
        n[x] = 0;
      } else if (v > 3) {
        m[x] = static_cast<std::uint8_t>(v - 3);
        source[x] = 0;
        n[x] = 0;
      } else {
        n[x] = v;
        source[x] = 0;
        m[x] = 0;
      }
    }
  } else {
    for (std::int32_t x = 0; x < width; ++x) {
      const std::uint8_t v = source[x];
      // Level 3 is taken out first because its two bits would otherwise ink both m and n; 2 goes
      // to m and 1 to n.
      if (v == 3) {
        source[x] = 1;
        m[x] = 0;
        n[x] = 0;
      } else {
        n[x] = static_cast<std::uint8_t>(v & 1);
        m[x] = static_cast<std::uint8_t>(v >> 1);
        source[x] = 0;
      }
    }
  }
}

}  // namespace kv::device

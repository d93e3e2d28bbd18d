#pragma once
// Clamping by table: the routines add error and noise to a device value and
// look the sum up here instead of branching per dot.
#include <array>
#include <cstdint>

namespace kv {

inline constexpr std::int32_t kClampLow = -256;
inline constexpr std::int32_t kClampHigh = 513;

struct ClampLookup {
  std::array<std::uint8_t, kClampHigh - kClampLow + 1> Table{};

  constexpr ClampLookup() {
    for (std::int32_t i = kClampLow; i <= kClampHigh; ++i) {
      Table[static_cast<std::size_t>(i - kClampLow)] =
          static_cast<std::uint8_t>(i < 0 ? 0 : (i > 255 ? 255 : i));
    }
  }
  // i must lie in kClampLow .. kClampHigh.
  constexpr std::uint8_t operator[](std::int32_t i) const {
    return Table[static_cast<std::size_t>(i - kClampLow)];
  }
};

// Limits an integer from -256 to 513 to 0..255.
inline constexpr ClampLookup ClampTable{};

// The same limit for any integer, by arithmetic. The error-diffusion loop
// uses this form: two dependent table loads per dot cost more than min and
// max, and an arithmetic clamp has no index to keep in range.
constexpr std::int32_t ClampByte(std::int32_t i) {
  return i < 0 ? 0 : (i > 255 ? 255 : i);
}

}  // namespace kv

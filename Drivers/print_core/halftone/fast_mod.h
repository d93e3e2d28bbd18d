#pragma once
// Remainder by multiplication for the screen routine's per-dot matrix
// lookup: the coordinates are 16-bit and the matrix sides at most 256, for
// which one 32-bit reciprocal gives the exact remainder without a division.
#include <cstdint>

namespace kv {

class SmallModulus {
 public:
  // divisor in 1..256.
  explicit constexpr SmallModulus(std::uint32_t divisor)
      : divisor_(divisor), reciprocal_(static_cast<std::uint32_t>(0xFFFFFFFFu / divisor + 1u)) {}

  // value below 65536.
  constexpr std::uint32_t Of(std::uint32_t value) const {
    const std::uint32_t low = reciprocal_ * value;
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(low) * divisor_) >> 32);
  }

 private:
  std::uint32_t divisor_;
  std::uint32_t reciprocal_;
};

}  // namespace kv

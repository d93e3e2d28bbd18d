#pragma once
// Rounding as the driver's arithmetic uses it: to nearest, ties to even.
#include <cmath>
#include <cstdint>
#include <limits>

namespace kv {

// std::nearbyint honours the current rounding mode, which we never change
// from round-to-nearest-even; spelled out here so every caller agrees.
inline double RoundHalfEven(double x) {
  double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
  return r;
}

// Rounds half to even and saturates into int32 (NaN gives 0).
inline std::int32_t RoundToInt32(double x) {
  if (std::isnan(x)) return 0;
  double r = RoundHalfEven(x);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

}  // namespace kv

#pragma once
// Per-dot screen steps for a screen angle, in 16.16 fixed point.
#include <cstdint>

namespace kv {

struct ScreenStep {
  std::int32_t CosineStep = 65536;
  std::int32_t SineStep = 0;
};

// The angle in degrees is clamped to 0..90 (negative or not a number gives
// 0); the steps are cos and sin times 65536, rounded half to even.
ScreenStep ScreenStepsForAngle(double degrees);

}  // namespace kv

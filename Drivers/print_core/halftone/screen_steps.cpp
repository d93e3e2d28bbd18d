/*
 * Turns a screen angle into its two per-dot steps; 30 degrees gives a cosine step of 56756 and a
 * sine step of 32768.
 */
#include "Drivers/print_core/halftone/screen_steps.h"

#include <cmath>
#include <numbers>

#include "Drivers/print_core/common/rounding.h"

namespace kv {

ScreenStep ScreenStepsForAngle(double degrees) {
  double angle = degrees;
  // NaN needs its own test because ordered comparisons with it are false.
  if (std::isnan(angle) || angle < 0.0) angle = 0.0;
  if (angle > 90.0) angle = 90.0;
  const double r = angle * std::numbers::pi / 180.0;
  ScreenStep step;
  step.CosineStep = RoundToInt32(std::cos(r) * 65536.0);
  step.SineStep = RoundToInt32(std::sin(r) * 65536.0);
  return step;
}

}  // namespace kv

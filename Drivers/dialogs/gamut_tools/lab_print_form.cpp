/*
 * Converts L*a*b* colours to print bytes and back; rounding makes the round trip approximate, so
 * L* 50 becomes byte 128 and returns as about 50.2.
 */
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"

#include <algorithm>
#include <cmath>

namespace kv::dialogs::gamut_tools {

namespace {

std::uint8_t Byte(double v) {
  // Tested first because lround has no defined result for NaN or infinity.
  if (!std::isfinite(v)) return 0;
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

LabPixel LabToPrintPixel(const gamut::Lab &lab) {
  return {Byte(lab.L * 255.0 / 100.0), Byte(lab.a + 128.0), Byte(lab.b + 128.0)};
}

gamut::Lab PrintPixelToLab(const LabPixel &pixel) {
  return {pixel[0] * 100.0 / 255.0, pixel[1] - 128.0, pixel[2] - 128.0};
}

}  // namespace kv::dialogs::gamut_tools

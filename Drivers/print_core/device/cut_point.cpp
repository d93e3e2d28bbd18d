/*
 * Turns a point in millimetres into one plotter command with whole-number coordinates.
 */
#include <cstdint>
#include <string>

#include "Drivers/print_core/common/rounding.h"
#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

std::int32_t PlotterUnits(float millimetres) {
  return RoundToInt32(static_cast<double>(millimetres) * 40.0);
}

std::string EncodeCutPoint(std::int32_t flags, float x, float y) {
  // Both bits must be set: for the point 10, 2.5, flags 6 gives "PU;PA400,100;" and flags 2 gives
  // "PD400,100;".
  std::string s = (flags & 6) == 6 ? "PU;PA" : "PD";
  s += std::to_string(PlotterUnits(x));
  s += ',';
  s += std::to_string(PlotterUnits(y));
  s += ';';
  return s;
}

}  // namespace kv::device

/*
 * Builds the opening of a cut job: a fixed preamble, the tool settings, and a knife-up move to the
 * origin.
 */
#include <cstdint>
#include <string>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

std::string EncodeCutHeader(bool penMode, float cutVelocity, std::int32_t cutForce) {
  std::string s;
  s.reserve(200);
  s += "\x1B\x25\xA0\x41"sv;
  s += '\x1B';
  s += "%-12345X@PJL SET CROPMARK=OFF\n@PJL SET CALIBRATION=0.00\n@PJL SET CUTPOSADJX=0\n"
       "@PJL SET CUTPOSADJY=0\n@PJL ENTER LANGUAGE=RESET\nBP5,1;!ST1;"sv;
  if (penMode) {
    s += "ST0;VS4.0;!FS30;"sv;
  } else {
    // Velocity 10 and force 80 give "ST1;VS10.0;!FS80;"; pen mode uses neither value.
    s += "ST1;VS"sv;
    s += FormatOneDecimal(static_cast<double>(cutVelocity));
    s += ";!FS"sv;
    s += std::to_string(cutForce);
    s += ';';
  }
  s += "PU0,0;"sv;
  return s;
}

}  // namespace kv::device

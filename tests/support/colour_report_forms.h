#pragma once
// The twelve line forms of the colour report (kvhost inspect), shared by the
// unit test of the report and the test of the command. Integers are captured,
// so line 6 (the inks) yields its six amounts.
#include <array>
#include <regex>
#include <string>

namespace kvtest {

inline const std::array<std::regex, 12> &ColourReportForms() {
  static const std::array<std::regex, 12> forms = [] {
    const std::string n = R"((-?\d+))", f = R"(-?\d+\.\d\d)";
    const std::string three = n + " , " + n + " , " + n, threeF = f + " , " + f + " , " + f;
    const std::string six = three + " , " + three;
    return std::array<std::regex, 12>{std::regex("RGB  : " + three),
                                      std::regex("RGB/4: " + three),
                                      std::regex("JAB  : " + threeF),
                                      std::regex("JAB<-: " + threeF),
                                      std::regex("CXYZ : " + threeF),
                                      std::regex("INK     : " + six),
                                      std::regex("INK-BG: " + three + " , " + n),
                                      std::regex("INK-LM: " + six),
                                      std::regex("XYZ  : " + threeF),
                                      std::regex("LAB  : " + threeF),
                                      std::regex("([0-9A-F]{2},){6}C,0,0,0,\\d+"),
                                      std::regex("INK-RW: " + six)};
  }();
  return forms;
}

}  // namespace kvtest

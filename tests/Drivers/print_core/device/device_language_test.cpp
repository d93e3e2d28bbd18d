/*
 * Fixes the exact bytes of the device commands: job header, ribbon selection, row header, cutting
 * header and cut points, with the numbers inside them. Binary commands are compared through Hex,
 * which makes a mismatch readable; cutting commands are largely text and are compared as they are.
 * Two-byte sizes and lengths go out low byte first. Number formatting must not depend on the
 * process locale, so one test changes that shared state, builds a header and restores it before
 * checking.
 */
#include "Drivers/print_core/device/device_language.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace kv::device {
namespace {

using namespace std::string_literals;

// A byte becomes two digits and a space, which with the terminating zero fill the four bytes of
// buf exactly. The last space is dropped unless the input was empty.
std::string Hex(std::string_view s) {
  std::string r;
  char buf[4];
  for (unsigned char c : s) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    r += buf;
  }
  if (!r.empty()) r.pop_back();
  return r;
}

TEST(DeviceLanguageTest, JobHeaderIsByteExact) {
  const std::string expected =
      "1B 65 1B 25 80 41 1B 1A 00 00 41 1B 2A 74 03 52 1B 26 6C 19 00 4D 1B 26 6C 00 00 41 "
      "1B 26 6C BF 12 4F 1B 26 6C 12 00 50 1B 2A 72 08 55 "
      "1B 26 6C 09 00 43 0D 0E 0F 0C 15 16 08 0B 0A 1B 26 6C 0A 00 42 1B 1A 01 00 50";
  // Width 4790 becomes 4799, or 0x12BF, and shows up as BF 12; length 9 becomes 18 and shows up as
  // 12 00.
  EXPECT_EQ(Hex(EncodeJobHeader(false, 4790, 9)), expected);
}

TEST(DeviceLanguageTest, JobHeaderMediaAndSizeParameters) {
  const std::string wax = EncodeJobHeader(true, 0, 0);
  const std::string resin = EncodeJobHeader(false, 0, 0);
  EXPECT_NE(wax.find("\x1B\x26\x6C\x1A\x00\x4D"sv), std::string::npos);
  EXPECT_EQ(wax.find("\x1B\x26\x6C\x19\x00\x4D"sv), std::string::npos);
  EXPECT_NE(resin.find("\x1B\x26\x6C\x19\x00\x4D"sv), std::string::npos);
  EXPECT_EQ(wax.size(), resin.size());

  // The largest value shows that adding 9 must wrap: 0x7FFFFFFF + 9 is 0x80000008, whose low half
  // goes out as 08 00.
  struct Size {
    std::int32_t value;
    const char *bytes;
  };
  // Width and length go out plus 9, keeping only the low 16 bits.
  for (const Size &s : std::vector<Size>{{4790, "BF 12"},
                                         {0, "09 00"},
                                         {65526, "FF FF"},
                                         {65527, "00 00"},
                                         {-9, "00 00"},
                                         {std::numeric_limits<std::int32_t>::max(), "08 00"}}) {
    const std::string h = EncodeJobHeader(false, s.value, s.value);
    // The width command starts at offset 28 and the length command at 34; each has three bytes
    // before its value. A change to any earlier command moves both offsets.
    EXPECT_EQ(Hex(h.substr(31, 2)), s.bytes) << "width " << s.value;
    EXPECT_EQ(Hex(h.substr(37, 2)), s.bytes) << "length " << s.value;
  }
}

TEST(DeviceLanguageTest, RibbonSelectionCarriesTheRibbonByteOfEachCode) {
  const std::vector<std::uint8_t> bytes = {0x00, 0x01, 0x02, 0x03, 0x1C, 0x1D, 0x1F, 0x1E,
                                           0x20, 0x21, 0x22, 0x11, 0x14, 0x0E, 0x23};
  for (std::int32_t code = 1; code <= 15; ++code) {
    // Codes count from 1, so the table index is the code less one.
    ASSERT_EQ(RibbonByte(code), bytes[static_cast<std::size_t>(code - 1)]) << "code " << code;
  }
  for (std::int32_t code : {0, -1, 16, 1000}) EXPECT_FALSE(RibbonByte(code)) << code;
  EXPECT_EQ(Hex(EncodeRibbonSelect(0x1C)),
            "1B 1A 01 00 55 1B 1A 06 00 49 1B 2A 72 01 41 1B 1A 1C 00 72 "
            "1B 2A 62 02 00 4D 1B 2A 62 01 00 59");
}

TEST(DeviceLanguageTest, FixedCommandsAndRowHeader) {
  EXPECT_EQ(Hex(kEndOfPass), "1B 1A 00 00 0C 1B 2A 72 43");
  EXPECT_EQ(Hex(kDocumentTrailer), "0C 1B 2A 72 43 1B 25 00 58");
  EXPECT_EQ(std::string(kCutTrailer),
            "PU;!ST0;!PG0;\x1B%-12345X@PJL RESET\n@PJL ENTER LANGUAGE=RESET\n"
            "\x1B\x25\x80\x41\x0C\x1B\x25\x00\x58"s);
  auto h = EncodeRowHeader(3);
  EXPECT_EQ(Hex(std::string_view(reinterpret_cast<const char *>(h.data()), h.size())),
            "1B 2A 62 03 00 54 00 00");
  h = EncodeRowHeader(0x1234);
  EXPECT_EQ(h[3], 0x34);
  EXPECT_EQ(h[4], 0x12);
}

// Start shared by the normal and the pen header. The parts that vary, ST, VS and !FS, come after
// it.
const std::string kCutPrefix =
    "\x1B\x25\xA0\x41\x1B%-12345X@PJL SET CROPMARK=OFF\n@PJL SET CALIBRATION=0.00\n"
    "@PJL SET CUTPOSADJX=0\n@PJL SET CUTPOSADJY=0\n@PJL ENTER LANGUAGE=RESET\nBP5,1;!ST1;";

TEST(DeviceLanguageTest, CutHeaderUsesVelocityAndForceUnlessPenMode) {
  EXPECT_EQ(EncodeCutHeader(false, 3.0f, 30), kCutPrefix + "ST1;VS3.0;!FS30;PU0,0;");
  // 12.75 is exact in binary and therefore a true tie, which goes to the even digit: 12.8.
  EXPECT_EQ(EncodeCutHeader(false, 12.75f, -5), kCutPrefix + "ST1;VS12.8;!FS-5;PU0,0;");
  // Pen mode ignores whatever velocity and force hold.
  EXPECT_EQ(EncodeCutHeader(true, 12.75f, 99), kCutPrefix + "ST0;VS4.0;!FS30;PU0,0;");
  EXPECT_EQ(EncodeCutHeader(true, 3.0f, 30), kCutPrefix + "ST0;VS4.0;!FS30;PU0,0;");
}

TEST(DeviceLanguageTest, VelocityIsFormattedLikePrintfInTheCLocale) {
  struct Case {
    float v;
    const char *text;
  };
  for (const Case &c : std::vector<Case>{{3.0f, "3.0"},
                                         {2.25f, "2.2"},  // exact tie goes to even
                                         {2.75f, "2.8"},
                                         {2.35f, "2.3"},  // 2.3499999...
                                         {0.05f, "0.1"},  // 0.0500000007...
                                         {0.0f, "0.0"},
                                         {-0.04f, "-0.0"},
                                         {-1.5f, "-1.5"},
                                         {1.0e6f, "1000000.0"}}) {
    EXPECT_EQ(FormatOneDecimal(c.v), c.text) << c.v;
  }
  // The fixed seed gives the same 2000 values on every run, so a failure can be repeated. A
  // program starts in the C locale, which lets snprintf serve as the reference here.
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> dist(-100.0f, 100.0f);
  char buf[64];
  for (int i = 0; i < 2000; ++i) {
    const float v = dist(gen);
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    ASSERT_EQ(FormatOneDecimal(v), buf) << v;
  }
}

// A locale whose decimal separator is a comma must not reach the stream.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST(DeviceLanguageTest, VelocityKeepsAFullStopInACommaLocale) {
  // The locale takes ownership of the facet and deletes it with its last reference, so there is no
  // delete here.
  const std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  // Copied into a string because later setlocale calls may overwrite the text behind the returned
  // pointer.
  std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  bool cLocaleChanged = false;
  // Locale names differ between systems. A name that is not installed returns null and changes
  // nothing, so the next one is tried.
  for (const char *name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      cLocaleChanged = true;
      break;
    }
  }
  const std::string header = EncodeCutHeader(false, 2.5f, 40);
  // Both locales go back before the check, so later tests run with the old ones whatever its
  // result.
  std::setlocale(LC_NUMERIC, oldC.c_str());
  std::locale::global(old);
  EXPECT_NE(header.find("ST1;VS2.5;!FS40;"), std::string::npos);
  if (!cLocaleChanged) GTEST_LOG_(INFO) << "no comma C locale installed; C++ locale checked only";
}

TEST(DeviceLanguageTest, CutPointsInPlotterUnits) {
  struct Case {
    std::int32_t flags;
    float x, y;
    const char *text;
  };
  // Coordinates are multiplied by 40, so 10.0 gives 400. The product has to be taken in double: in
  // float, 0.0125f * 40 would come out as exactly 0.5 and go to 0 instead of 1.
  const std::vector<Case> cases = {
      {6, 10.0f, 2.5f, "PU;PA400,100;"}, {0, 10.0f, 2.5f, "PD400,100;"},
      {7, 10.0f, 2.5f, "PU;PA400,100;"},  // other bits do not matter
      {2, 1.0f, 1.0f, "PD40,40;"},        // knife up needs both bits
      {4, 1.0f, 1.0f, "PD40,40;"},       {6, -3.0f, -0.01f, "PU;PA-120,0;"},  // -0.4 rounds to 0
      {0, 0.0125f, 0.0375f, "PD1,2;"},  // 0.5000000075 and 1.5000000223 in double
      {0, 0.0625f, 0.1875f, "PD2,8;"},  // exact ties 2.5 and 7.5 go to even
      {0, -0.0625f, 0.0f, "PD-2,0;"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(EncodeCutPoint(c.flags, c.x, c.y), c.text) << c.x << "," << c.y;
  }
  // Out of range values saturate instead of wrapping; NaN is 0.
  EXPECT_EQ(PlotterUnits(1.0e30f), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(PlotterUnits(-1.0e30f), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(PlotterUnits(std::nanf("")), 0);
}

}  // namespace
}  // namespace kv::device

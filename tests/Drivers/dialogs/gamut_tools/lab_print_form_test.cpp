/*
 * Checks how an L*a*b* colour becomes a three-byte print pixel: L* 0 to 100 spreads over 0 to 255,
 * a* and b* shift by 128, and bytes must survive the trip back.
 */
#include "Drivers/dialogs/gamut_tools/lab_print_form.h"

#include <gtest/gtest.h>

#include <limits>

namespace kv::dialogs::gamut_tools {
namespace {

TEST(LabPrintForm, BytesAreRoundedAndClamped) {
  struct Case {
    gamut::Lab lab;
    LabPixel pixel;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 49.9 gives 127.245, so 127, while -20.4 + 128 is 107.6, so 108. Out-of-range values stop at 0
  // or 255, and a NaN lightness becomes 0.
  for (const Case &c :
       {Case{{100, 0, 0}, {255, 128, 128}}, Case{{0, 0, 0}, {0, 128, 128}},
        Case{{50, -20.4, 33}, {128, 108, 161}}, Case{{49.9, -0.6, 0.49}, {127, 127, 128}},
        Case{{120, -200, 200}, {255, 0, 255}}, Case{{-5, 127.6, -128.6}, {0, 255, 0}},
        Case{{nan, 0, 0}, {0, 128, 128}}}) {
    EXPECT_EQ(LabToPrintPixel(c.lab), c.pixel) << c.lab.L << "," << c.lab.a << "," << c.lab.b;
  }
  EXPECT_EQ(LabToPrintPixel({100, 0, 0}), kPrintWhite);
}

TEST(LabPrintForm, EveryPixelReadsBackToItself) {
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    for (const LabPixel p : {LabPixel{b, 0, 255}, LabPixel{b, b, b},
                             LabPixel{0, b, static_cast<std::uint8_t>(255 - v)}})
      EXPECT_EQ(LabToPrintPixel(PrintPixelToLab(p)), p) << v;
  }
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools

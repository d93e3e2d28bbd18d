// The clipboard's form of a print-form picture: paper white, L* 0 black,
// a red L*a*b* red, padding between rows skipped, and nothing for a bitmap
// that is no three-byte picture.
#include "Drivers/dialogs/gamut_tools/print_form_display.h"

#include <gtest/gtest.h>

#include "Drivers/dialogs/gamut_tools/lab_print_form.h"

namespace kv::dialogs::gamut_tools {
namespace {

TEST(PrintFormDisplay, ShowsTheColoursTheBytesEncode) {
  const LabPixel red = LabToPrintPixel({54, 80, 67});
  // Two pixels a row and two bytes of padding.
  std::vector<std::uint8_t> bytes = {kPrintWhite[0],
                                     kPrintWhite[1],
                                     kPrintWhite[2],
                                     kPrintBlack[0],
                                     kPrintBlack[1],
                                     kPrintBlack[2],
                                     9,
                                     9,
                                     red[0],
                                     red[1],
                                     red[2],
                                     kPrintWhite[0],
                                     kPrintWhite[1],
                                     kPrintWhite[2],
                                     9,
                                     9};
  const KvBitmap b{2, 2, 24, 8, bytes.data()};
  const auto rgb = PrintFormToDisplayRgb(b);
  ASSERT_EQ(rgb.size(), 12u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_GE(rgb[c], 250) << "paper, channel " << c;
    EXPECT_LE(rgb[3 + c], 5) << "black, channel " << c;
    EXPECT_EQ(rgb[9 + c], rgb[c]) << "paper again after the padding";
  }
  EXPECT_GT(rgb[6], 200);  // red
  EXPECT_LT(rgb[7], 80);
  EXPECT_LT(rgb[8], 80);
}

TEST(PrintFormDisplay, RefusesWhatIsNoThreeBytePicture) {
  std::vector<std::uint8_t> bytes(16, 0);
  EXPECT_TRUE(PrintFormToDisplayRgb({2, 2, 32, 8, bytes.data()}).empty());
  EXPECT_TRUE(PrintFormToDisplayRgb({2, 2, 24, 5, bytes.data()}).empty());
  EXPECT_TRUE(PrintFormToDisplayRgb({0, 2, 24, 6, bytes.data()}).empty());
  EXPECT_TRUE(PrintFormToDisplayRgb({2, 2, 24, 6, nullptr}).empty());
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools

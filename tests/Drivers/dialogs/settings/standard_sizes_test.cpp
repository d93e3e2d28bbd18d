/*
 * Checks the paper size list and what is built on its rows: the tab-separated text of a row, the
 * millimetres read back from such text, and the small picture of the sheet. Rows are fetched by
 * name through one lookup. Whole strings and exact floats are compared, so a change in order,
 * spelling or rounding shows up here.
 */
#include "Drivers/dialogs/settings/standard_sizes.h"

#include <gtest/gtest.h>

#include <set>

#include "Drivers/dialogs/settings/length_field.h"

namespace kv::dialogs {
namespace {

const StandardSize &Named(std::string_view name) {
  for (const auto &s : StandardSizes())
    if (s.name == name) return s;
  // A name that is not in the list fails the test here but still yields the last row, so the
  // caller has a valid reference to go on with.
  ADD_FAILURE() << name;
  return StandardSizes().back();
}

TEST(StandardSizes, ListHoldsTheTableInOrderEndingWithCustom) {
  const auto sizes = StandardSizes();
  ASSERT_EQ(sizes.size(), 42u);
  EXPECT_EQ(sizes.front().name, "ANSI A");
  EXPECT_EQ(sizes[5].name, "ISO A4");
  EXPECT_EQ(sizes[15].name, "DIN A0");
  EXPECT_EQ(sizes[40].name, "2A");
  EXPECT_EQ(sizes.back().name, "Custom");
  std::set<std::string_view> names;
  for (const auto &s : sizes) EXPECT_TRUE(names.insert(s.name).second) << s.name;
  EXPECT_EQ(StandardSizeEntry(Named("ANSI A")), "ANSI A\t8.5\t11\ti");
  EXPECT_EQ(StandardSizeEntry(Named("ISO A0")), "ISO A0\t841\t1189\tm");
  EXPECT_EQ(StandardSizeEntry(Named("Custom")), "Custom");
}

TEST(StandardSizes, ChoosingAnEntryGivesSinglesInMillimetres) {
  struct Case {
    const char *entry;
    bool landscape;
    float w, h;
  };
  // Inches are multiplied by 25.4: 8.5 becomes 215.9 and 30 becomes 762. Landscape swaps the two
  // results.
  const Case cases[] = {
      {"ANSI A\t8.5\t11\ti", false, 215.9f, 279.4f},  {"ANSI A\t8.5\t11\ti", true, 279.4f, 215.9f},
      {"ISO A4\t210\t297\tm", false, 210.0f, 297.0f}, {"COREL\t30\t30\ti", false, 762.0f, 762.0f},
      {"Odd\t10, 20 i", false, 254.0f, 508.0f},  // commas and blanks separate too
  };
  for (const Case &c : cases) {
    const auto mm = StandardSizeMillimetres(c.entry, c.landscape);
    ASSERT_TRUE(mm) << c.entry;
    // Exactly the singles the record stores.
    EXPECT_EQ(mm->width, c.w) << c.entry;
    EXPECT_EQ(mm->height, c.h) << c.entry;
  }
  // No value comes back when the numbers are absent, the unit is missing or a number does not
  // parse.
  EXPECT_FALSE(StandardSizeMillimetres("Custom", false));
  EXPECT_FALSE(StandardSizeMillimetres("Short\t10\t20", false));
  EXPECT_FALSE(StandardSizeMillimetres("Bad\tx\t20\tm", false));
  // ISO A4 shown in inches.
  const auto a4 = StandardSizeMillimetres("ISO A4\t210\t297\tm", false);
  // 210 / 25.4 = 8.2677, shown with three decimals.
  EXPECT_EQ(FormatLength(a4->width, LengthUnit::Inches), "8.268 in");
}

TEST(StandardSizes, PaperPictureHasTheSizesShape) {
  auto inked = [](const ui::Picture &p, int x, int y) {
    const auto *px = &p.rgb[(static_cast<std::size_t>(y) * p.width + x) * 3];
    return px[0] != 255 || px[1] != 255 || px[2] != 255;
  };
  const ui::Picture tall = PaperPicture(Named("ISO A4"), 48);  // 210 x 297
  ASSERT_EQ(tall.width, 48);
  ASSERT_EQ(tall.rgb.size(), 48u * 48 * 3);
  EXPECT_TRUE(inked(tall, 24, 2));   // the top edge
  // At 48 rows high a 210 x 297 sheet is about 34 columns wide, so column 4 lies outside it.
  EXPECT_FALSE(inked(tall, 4, 24));  // narrower than high: the sides stay background
  const ui::Picture square = PaperPicture(Named("COREL"), 48);
  EXPECT_TRUE(inked(square, 2, 24));  // the left edge
}

}  // namespace
}  // namespace kv::dialogs

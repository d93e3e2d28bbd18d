/*
 * Checks the source returned by kvhost::ReadAhead against an inner source whose rows can be
 * predicted. Numbered derives its bytes from a counter of its own calls, so a row lost, repeated
 * or out of order shows up in the planes. The wrapper must also pass on size, resolution and pixel
 * kind, and deliver an inner error at the row where it arose.
 */
#include "tools/kvhost/read_ahead.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Rows whose bytes tell their number and plane; row `failAt` throws.
class Numbered final : public kvhost::ImageSource {
 public:
  Numbered(std::uint32_t width, std::uint32_t height, std::uint32_t failAt) : failAt_(failAt) {
    width_ = width;
    height_ = height;
    xdpi_ = 300;
    ydpi_ = 150;
    kind_ = kvhost::PixelKind::Lab;
  }
  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    // Thrown before the counter moves, so a further call would fail at the same row. A failAt
    // beyond the height, such as 1000, means no damage.
    if (next_ == failAt_) throw std::runtime_error("damaged row " + std::to_string(next_));
    for (std::uint32_t x = 0; x < width_; ++x) {
      p0[x] = static_cast<std::uint8_t>(next_ + x);
      // Wraps at 256: row 90 gives 270, stored as 14. The test applies the same cast.
      p1[x] = static_cast<std::uint8_t>(next_ * 3);
      p2[x] = static_cast<std::uint8_t>(x);
      p3[x] = 7;
    }
    ++next_;
  }

 private:
  std::uint32_t next_ = 0;
  std::uint32_t failAt_;
};

TEST(ReadAhead, RowsComeInOrderAndAnErrorAtItsRow) {
  struct Case {
    std::uint32_t height, failAt, rowsRead;
  } cases[] = {
      {100, 1000, 100},  // every row, many times the rows it holds ahead
      {3, 1000, 2},      // the caller stops early: the reader is ended cleanly
      {50, 37, 50},      // rows before the damage arrive, then the error
      {20, 0, 1},
  };
  for (const auto &c : cases) {
    auto image = kvhost::ReadAhead(std::make_unique<Numbered>(5, c.height, c.failAt));
    EXPECT_EQ(image->width(), 5u);
    EXPECT_EQ(image->height(), c.height);
    EXPECT_EQ(image->xdpi(), 300);
    EXPECT_EQ(image->ydpi(), 150);
    EXPECT_EQ(image->kind(), kvhost::PixelKind::Lab);
    std::vector<std::uint8_t> p0(5), p1(5), p2(5), p3(5);
    for (std::uint32_t y = 0; y < c.rowsRead; ++y) {
      // With failAt 37, rows 0 to 36 are compared in full, then row 37 must throw and the loop
      // ends.
      if (y == c.failAt) {
        EXPECT_THROW(image->ReadRow(p0, p1, p2, p3), std::runtime_error) << "row " << y;
        break;
      }
      image->ReadRow(p0, p1, p2, p3);
      for (std::uint32_t x = 0; x < 5; ++x) {
        ASSERT_EQ(p0[x], static_cast<std::uint8_t>(y + x)) << "row " << y;
        ASSERT_EQ(p1[x], static_cast<std::uint8_t>(y * 3));
        ASSERT_EQ(p2[x], x);
        ASSERT_EQ(p3[x], 7);
      }
    }
  }
}

TEST(ReadAhead, ReadingPastTheLastRowFails) {
  // Numbered does not check its height and would go on to a third row, so the exception expected
  // below has to come from the wrapper.
  auto image = kvhost::ReadAhead(std::make_unique<Numbered>(2, 2, 1000));
  std::vector<std::uint8_t> p0(2), p1(2), p2(2), p3(2);
  image->ReadRow(p0, p1, p2, p3);
  image->ReadRow(p0, p1, p2, p3);
  EXPECT_THROW(image->ReadRow(p0, p1, p2, p3), std::runtime_error);
}

}  // namespace

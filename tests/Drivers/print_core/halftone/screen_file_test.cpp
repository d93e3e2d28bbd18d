/*
 * Checks the binary form of a threshold screen: a name, two sides and the matrix bytes. Images are
 * built with EncodeScreen, then read back from memory or through files, with good, cut, overlong
 * and out-of-range input. A refused image must leave the caller's matrix and sides as they were.
 */
#include "Drivers/print_core/halftone/screen_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <numeric>

#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace {

kv::ThresholdMatrix Ramp() {
  kv::ThresholdMatrix m;
  // The i / 256 term makes each run of 256 bytes differ from the one before: element 256 is 1
  // where element 0 is 0. Without it all runs would be equal and a matrix shifted by a row would
  // go unnoticed.
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return m;
}

TEST(ScreenFile, EncodeAndParseRoundTrip) {
  const auto m = Ramp();
  const auto image = kv::EncodeScreen("Clustered Dot", 8, 256, m);
  ASSERT_EQ(image.size(), kv::kScreenFileSize);
  // Layout: length-prefixed name, zeros after it, little-endian sides.
  EXPECT_EQ(image[0], 13);
  EXPECT_EQ(std::string(image.begin() + 1, image.begin() + 14), "Clustered Dot");
  EXPECT_EQ(std::accumulate(image.begin() + 14, image.begin() + 52, 0), 0);
  // Width at byte 52 and height at byte 56 take four bytes each, low byte first, so 256 is stored
  // as 0, 1, 0, 0.
  EXPECT_EQ(std::vector<std::uint8_t>(image.begin() + 52, image.begin() + 60),
            (std::vector<std::uint8_t>{8, 0, 0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(kv::ScreenName(image), "Clustered Dot");

  kv::ThresholdMatrix back{};
  int w = 0, h = 0;
  ASSERT_TRUE(kv::ParseScreen(image, back, w, h));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 256);
  EXPECT_EQ(back, m);
}

TEST(ScreenFile, LongNamesAreCutTo51) {
  const std::string name(80, 'n');
  const auto image = kv::EncodeScreen(name, 1, 1, Ramp());
  EXPECT_EQ(image[0], 51);
  EXPECT_EQ(kv::ScreenName(image), std::string(51, 'n'));
  EXPECT_EQ(image[52], 1);  // the width is not overwritten
}

TEST(ScreenFile, RejectedImagesLeaveTheTargetAlone) {
  // Sides from 1 to 256 are accepted. One byte too few is refused, while extra bytes at the end do
  // no harm.
  struct Case {
    int width, height;
    std::size_t size;
    bool ok;
  } cases[] = {{1, 1, kv::kScreenFileSize, true},      {256, 256, kv::kScreenFileSize, true},
               {255, 255, kv::kScreenFileSize, true},  {0, 8, kv::kScreenFileSize, false},
               {8, 0, kv::kScreenFileSize, false},     {257, 8, kv::kScreenFileSize, false},
               {8, -1, kv::kScreenFileSize, false},    {8, 8, kv::kScreenFileSize - 1, false},
               {8, 8, kv::kScreenFileSize + 100, true}};
  for (const auto &c : cases) {
    auto image = kv::EncodeScreen("x", c.width, c.height, Ramp());
    image.resize(c.size, 0);
    kv::ThresholdMatrix target;
    target.fill(3);
    // Marker values that no accepted case produces; a refused image that was copied anyway would
    // put 188 at element 100 instead of 3.
    int w = -7, h = -7;
    EXPECT_EQ(kv::ParseScreen(image, target, w, h), c.ok) << c.width << "x" << c.height;
    if (!c.ok) {
      EXPECT_EQ(w, -7);
      EXPECT_EQ(h, -7);
      EXPECT_EQ(target[100], 3);
    } else {
      EXPECT_EQ(w, c.width);
      EXPECT_EQ(target, Ramp());
    }
  }
}

TEST(ScreenFile, ReadsFilesAndRefusesWhatIsNotOne) {
  kvtest::TempDir dir;
  const auto image = kv::EncodeScreen("Mine", 20, 30, Ramp());
  std::string bytes(image.begin(), image.end());
  kvtest::WriteFile(dir / "good.dmx", bytes);
  kvtest::WriteFile(dir / "long.dmx", bytes + std::string(5000, '\xff'));
  kv::ThresholdMatrix m{};
  int w = 0, h = 0;
  ASSERT_TRUE(kv::ReadScreenFile(dir / "good.dmx", m, w, h));
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(m, Ramp());
  EXPECT_TRUE(kv::ReadScreenFile(dir / "long.dmx", m, w, h));
  EXPECT_FALSE(kv::ReadScreenFile(dir / "missing.dmx", m, w, h));
  // A folder path must give false like a missing file.
  EXPECT_FALSE(kv::ReadScreenFile(dir.path(), m, w, h));
  EXPECT_FALSE(kv::ReadScreenFile(kvtest::BadInput("dmx/short_by_one.dmx"), m, w, h));
}

// A FIFO where a screen file should be is skipped with a message, never
// waited on (it would hold every job for ever).
TEST(ScreenFile, APipeInPlaceOfAScreenFileIsSkippedWithAMessage) {
  kvtest::TempDir dir;
  // Must be in place before the read, because the message is looked up in it afterwards.
  kvtest::ScopedScriptedUi ui;
  // No one opens the pipe for writing, so a blocking open for reading would not return.
  ASSERT_EQ(::mkfifo((dir / "screen.dmx").c_str(), 0644), 0);
  kv::ThresholdMatrix m{};
  int w = 0, h = 0;
  EXPECT_FALSE(kv::ReadScreenFile(dir / "screen.dmx", m, w, h));
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_NE(ui->messages[0].find("screen.dmx"), std::string::npos) << ui->messages[0];
}

}  // namespace

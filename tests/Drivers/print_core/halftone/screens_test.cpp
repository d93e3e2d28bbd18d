/*
 * Checks which threshold matrix becomes current for each halftone method, and where it is stored.
 * Tests write small screen files into a temporary folder, call LoadScreens on a HalftoneState, and
 * compare the sides and first element with what the chosen file or built-in screen holds. Single
 * screens are used from the state's own block, while SelectMultiScreen points CurrentMatrix at a
 * channel's block. A file that is missing or cannot be read must end in a built-in fallback, not
 * in a failed load.
 */
#include "Drivers/print_core/halftone/screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Drivers/print_core/halftone/bayer.h"
#include "Drivers/print_core/halftone/builtin_screens.h"
#include "Drivers/print_core/halftone/halftone_method.h"
#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/screen_file.h"
#include "support/test_support.h"

namespace {

// A small user screen whose every element is fill.
std::string UserScreen(int width, int height, std::uint8_t fill) {
  // Tests give each file its own fill or side length, so the current matrix tells which file was
  // loaded.
  kv::ThresholdMatrix m;
  m.fill(fill);
  const auto image = kv::EncodeScreen("Test", width, height, m);
  return std::string(image.begin(), image.end());
}

struct Current {
  int width, height;
  std::uint8_t first;  // element (0, 0)
};

Current Of(const kv::HalftoneState &s) {
  // Reads through CurrentMatrix, so it reports the matrix in use whether that is the state's block
  // or a channel's.
  return {s.MatrixWidth, s.MatrixHeight, s.CurrentMatrix[0]};
}

Current Builtin(std::string_view resource) {
  kv::ThresholdMatrix m;
  int w = 0, h = 0;
  // Expected values come from the built-in data itself, so they need no fixed numbers here.
  // ASSERT_TRUE cannot be used because it needs a function that returns void.
  EXPECT_TRUE(kv::ParseScreen(kv::BuiltinScreen(resource), m, w, h));
  return {w, h, m[0]};
}

void ExpectCurrent(const kv::HalftoneState &s, Current want, const std::string &what) {
  const Current got = Of(s);
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
  EXPECT_EQ(got.first, want.first) << what;
}

TEST(Screens, ResetMakesBayerCurrentAndClearsPhasesAndMultiScreens) {
  kv::HalftoneState s;
  kvtest::TempDir dir;
  kv::LoadScreens(s, kv::kMultiCustomScreen, {dir.path(), 600, 600});
  s.PhaseX = 5;
  s.PhaseY = 6;
  // Moves CurrentMatrix into a channel's block first, so that the reset has a pointer to bring
  // back.
  ASSERT_TRUE(kv::SelectMultiScreen(s, 2));
  kv::ResetScreens(s);
  kv::ThresholdMatrix bayer{};
  kv::WriteBayerMatrix(bayer);
  // The block the engine pointed at is gone; the reset writes into the
  // state's own block instead.
  EXPECT_EQ(s.CurrentMatrix, s.MatrixBlock.data());
  // Only the 16 x 16 corner is in use, but its rows are 256 bytes apart, so each row is compared
  // on its own.
  for (int u = 0; u < 16; ++u) {
    EXPECT_EQ(0, std::memcmp(s.CurrentMatrix + u * 256, bayer.data() + u * 256, 16)) << u;
  }
  EXPECT_EQ(s.MatrixWidth, 16);
  EXPECT_EQ(s.MatrixHeight, 16);
  EXPECT_EQ(s.PhaseX, 0);
  EXPECT_EQ(s.PhaseY, 0);
  for (const auto &m : s.MultiScreens) {
    // An empty slot has no block, and both its sides read 255.
    EXPECT_FALSE(m.Block);
    EXPECT_EQ(m.Width, 255);
    EXPECT_EQ(m.Height, 255);
  }
}

TEST(Screens, BuiltInMethods) {
  kvtest::TempDir dir;
  kv::ThresholdMatrix bayer{};
  kv::WriteBayerMatrix(bayer);
  const Current bayerCurrent{16, 16, bayer[0]};
  struct Case {
    int method;
    Current want;
  } cases[] = {
      {0, bayerCurrent},           {1, bayerCurrent},           {2, Builtin("FINEDITHER")},
      {3, Builtin("FINEDITHER2")}, {4, Builtin("FINEDITHER1")},  // no file in the folder
      {5, Builtin("FINEDITHER1")}, {6, Builtin("FINEDITHER")},   // unknown methods act as 2
      {-1, Builtin("FINEDITHER")},
  };
  for (const auto &c : cases) {
    kv::HalftoneState s;
    kv::LoadScreens(s, c.method, {dir.path(), 600, 600});
    ExpectCurrent(s, c.want, "method " + std::to_string(c.method));
    // Whatever the source, a single screen must end up in the state's own block.
    EXPECT_EQ(s.CurrentMatrix, s.MatrixBlock.data());
  }
}

TEST(Screens, CustomScreenSearchOrder) {
  struct Case {
    std::vector<std::string> files;  // written with sizes 1, 2, 3 ... in order
    int expectedSide;                // 0: the built-in fallback
  } cases[] = {
      {{"VANTOR_TX600x300.dmx", "VANTOR_TX.dmx", "CustomScreen.dmx"}, 1},
      {{"VANTOR_TX.dmx", "CustomScreen.dmx"}, 1},
      {{"CustomScreen.dmx"}, 1},
      {{"VANTOR_TX300x600.dmx", "CustomScreen.dmx"}, 2},  // other resolution
      {{"vantor_tx.DMX", "CustomScreen.dmx"}, 1},         // case does not matter
      {{"VANTOR_TX600x300_0.dmx"}, 0},                    // a multi-screen name
  };
  for (const auto &c : cases) {
    kvtest::TempDir dir;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      // The side length is the file's place in the list plus one, so the width of the current
      // matrix names the file that won.
      const int side = static_cast<int>(i) + 1;
      kvtest::WriteFile(dir / c.files[i], UserScreen(side, side, 40));
    }
    kv::HalftoneState s;
    // The exact resolution is tried first, then the name without one, then CustomScreen.dmx. In
    // the fourth case 300x600 does not match 600x300, so the second file wins and the side is 2.
    kv::LoadScreens(s, kv::kCustomScreen, {dir.path(), 600, 300});
    const Current want =
        c.expectedSide ? Current{c.expectedSide, c.expectedSide, 40} : Builtin("FINEDITHER1");
    ExpectCurrent(s, want, c.files.front());
  }
}

TEST(Screens, MultiCustomScreensPerChannel) {
  kvtest::TempDir dir;
  kvtest::WriteFile(dir / "VANTOR_TX1200x1200_0.dmx", UserScreen(10, 11, 1));
  kvtest::WriteFile(dir / "VANTOR_TX_1.dmx", UserScreen(12, 13, 2));
  kvtest::WriteFile(dir / "MultiScreen_2.dmx", UserScreen(14, 15, 3));
  kvtest::WriteFile(dir / "MultiScreen_7.dmx", UserScreen(255, 255, 4));
  kvtest::WriteFile(dir / "VANTOR_TX600x600_3.dmx", UserScreen(9, 9, 5));  // other resolution
  kv::HalftoneState s;
  kv::LoadScreens(s, kv::kMultiCustomScreen, {dir.path(), 1200, 1200});
  const Current fallback = Builtin("FINEDITHER1");
  // Channels 0 to 2 each use a different form of file name, and channel 7 the last of them.
  // Channel 3 has a file only for 600x600, which does not fit 1200x1200, so it gets the fallback
  // like channels 4 to 6.
  const Current want[8] = {{10, 11, 1}, {12, 13, 2}, {14, 15, 3}, fallback,
                           fallback,    fallback,    fallback,    {255, 255, 4}};
  for (int c = 0; c < 8; ++c) {
    // Stops here when a block is absent, since the lines below dereference it.
    ASSERT_TRUE(s.MultiScreens[c].Block) << c;
    EXPECT_EQ(s.MultiScreens[c].Width, want[c].width) << c;
    EXPECT_EQ(s.MultiScreens[c].Height, want[c].height) << c;
    EXPECT_EQ((*s.MultiScreens[c].Block)[0], want[c].first) << c;
  }
  // Channel 0 is copied into the state's block and made current.
  EXPECT_EQ(s.CurrentMatrix, s.MatrixBlock.data());
  ExpectCurrent(s, want[0], "after load");

  ASSERT_TRUE(kv::SelectMultiScreen(s, 7));
  // Selecting a channel moves only the pointer; the matrix stays in the channel's block, so that
  // block must live as long as it is current.
  EXPECT_EQ(s.CurrentMatrix, s.MultiScreens[7].Block->data());
  ExpectCurrent(s, want[7], "channel 7");
  // Channels run from 0 to 7. A refused number must leave the current matrix and its sides
  // unchanged.
  EXPECT_FALSE(kv::SelectMultiScreen(s, 8));
  EXPECT_FALSE(kv::SelectMultiScreen(s, -1));
  ExpectCurrent(s, want[7], "after refused selections");

  // Loading any other method drops the channel blocks, so even channel 0 can no longer be
  // selected.
  kv::LoadScreens(s, kv::kBayerScreen, {dir.path(), 1200, 1200});
  EXPECT_FALSE(kv::SelectMultiScreen(s, 0));  // emptied
}

TEST(Screens, DamagedFilesFallBackToTheClusteredStochasticScreen) {
  const Current fallback = Builtin("FINEDITHER1");
  for (const char *name : {"short_by_one.dmx", "header_only.dmx", "empty.dmx", "width_zero.dmx",
                           "height_257.dmx", "width_negative.dmx"}) {
    kvtest::TempDir dir;
    std::filesystem::copy_file(kvtest::BadInput(std::string("dmx/") + name),
                               dir / "CustomScreen.dmx");
    std::filesystem::copy_file(kvtest::BadInput(std::string("dmx/") + name),
                               dir / "MultiScreen_4.dmx");
    // One good file beside the damaged one shows that a bad channel does not stop the others from
    // loading.
    kvtest::WriteFile(dir / "MultiScreen_3.dmx", UserScreen(3, 3, 9));
    kv::HalftoneState s;
    // The same damaged data is tried under the single and the per-channel name, as the two are
    // loaded by different methods.
    kv::LoadScreens(s, kv::kCustomScreen, {dir.path(), 600, 600});
    ExpectCurrent(s, fallback, name);
    kv::LoadScreens(s, kv::kMultiCustomScreen, {dir.path(), 600, 600});
    EXPECT_EQ(s.MultiScreens[4].Width, fallback.width) << name;
    EXPECT_EQ((*s.MultiScreens[4].Block)[0], fallback.first) << name;
    EXPECT_EQ(s.MultiScreens[3].Width, 3) << name;  // its neighbour still loads
  }
}

TEST(Screens, UnreadableOrMissingFolderFallsBack) {
  const Current fallback = Builtin("FINEDITHER1");
  kvtest::TempDir dir;
  // The name matches the search, but opening it as a file cannot give a screen.
  std::filesystem::create_directory(dir / "CustomScreen.dmx");  // a folder, not a file
  struct Case {
    std::filesystem::path folder;
    const char *what;
  } cases[] = {{dir.path(), "folder in place of the file"},
               {dir / "missing", "missing folder"},
               {{}, "no folder"}};
  for (const auto &c : cases) {
    kv::HalftoneState s;
    kv::LoadScreens(s, kv::kCustomScreen, {c.folder, 600, 600});
    ExpectCurrent(s, fallback, c.what);
  }
}

TEST(Screens, PublishedPhases) {
  kv::HalftoneState s;
  kv::SetScreenPhases(s, 123, -456);
  EXPECT_EQ(s.PhaseX, 123);
  EXPECT_EQ(s.PhaseY, -456);
}

}  // namespace

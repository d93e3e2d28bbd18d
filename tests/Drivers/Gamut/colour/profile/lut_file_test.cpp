/*
 * Tests the separation table on its own: lookup between its nodes, its file form and its place in
 * the engine. A table is a cube of 65 points per axis over coordinates from -1 to 1, with eight
 * bytes per node, six of them ink amounts. Tests fill it with values known from the indices, write
 * it out or damage its bytes, and look it up again. Loading replaces the engine's current table,
 * and a refused file leaves the engine without one.
 */
#include "Drivers/Gamut/colour/profile/lut_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "support/test_support.h"

namespace kv::gamut {
namespace {

// A table whose node values encode their own indices, so a lookup that reads
// the wrong node (axis order, off by one) shows up as a wrong number.
std::unique_ptr<TSeparationLut> IndexedLut() {
  auto lut = MakeSeparationLut();
  // The values fit in a byte: the largest index is 64, so 2 * ia reaches 128 and the sum 192.
  for (int ia = 0; ia < kLutGridSize; ++ia)
    for (int ib = 0; ib < kLutGridSize; ++ib)
      for (int iJ = 0; iJ < kLutGridSize; ++iJ)
        lut->SetNode(ia, ib, iJ, {ia, ib, iJ, 2 * ia, 255 - iJ, (ia + ib + iJ) % 256});
  return lut;
}

// Index 0 lies at -1, 32 at 0 and 64 at 1; the J axis uses the same scale as a and b.
double Coord(int index) {
  return (index - 32) / 32.0;
}

// Builds the file form by hand, header first and then the nodes, so that tests can damage single
// bytes without going through WriteSeparationLut.
std::string FileBytes(const TSeparationLut &lut) {
  std::string bytes(kLutFileBytes, '\0');
  std::memcpy(bytes.data(), lut.header.data(), kLutHeaderBytes);
  std::memcpy(bytes.data() + kLutHeaderBytes, lut.nodes.get(), kLutDataBytes);
  return bytes;
}

class LutFile : public ::testing::Test {
 protected:
  // LoadSeparationLut leaves its table in the shared engine, where a later test would otherwise
  // find it.
  void TearDown() override { FreeSeparationLut(); }
  kvtest::TempDir dir;
};

TEST_F(LutFile, LookupAtCornersAndNodesReadsThatNodeExactly) {
  auto lut = IndexedLut();
  struct Case {
    int ia, ib, iJ;
  } cases[] = {{0, 0, 0}, {64, 64, 64}, {32, 32, 32}, {1, 63, 7}, {64, 0, 33}, {5, 40, 64}};
  for (const auto &c : cases) {
    SixInks got = LutLookup(*lut, Coord(c.ia), Coord(c.ib), Coord(c.iJ));
    SixInks want{c.ia, c.ib, c.iJ, 2 * c.ia, 255 - c.iJ, (c.ia + c.ib + c.iJ) % 256};
    EXPECT_EQ(got, want) << c.ia << "," << c.ib << "," << c.iJ;
  }
  EXPECT_EQ(LutLookup(*lut, 1, 1, 1), (SixInks{64, 64, 64, 128, 191, 192}));
  EXPECT_EQ(LutLookup(*lut, -1, -1, -1), (SixInks{0, 0, 0, 0, 255, 0}));
}

TEST_F(LutFile, LookupInterpolatesEachAxisAndRoundsTiesToEven) {
  auto lut = MakeSeparationLut();
  // Black differs along a, cyan along b, magenta along J: each axis alone.
  for (int ia = 0; ia < 2; ++ia)
    for (int ib = 0; ib < 2; ++ib)
      for (int iJ = 0; iJ < 2; ++iJ) lut->SetNode(ia, ib, iJ, {100 * ia, 9 * ib, 3 * iJ, 0, 0, 0});
  const double x0 = Coord(0);
  // These fractions are exact in binary, so 4.5 and 1.5 are true ties and not the product of
  // rounding noise.
  const double quarter = 0.25 / 32.0, half = 0.5 / 32.0;
  EXPECT_EQ(LutLookup(*lut, x0 + quarter, x0, x0)[0], 25);
  EXPECT_EQ(LutLookup(*lut, x0, x0 + half, x0)[1], 4);  // 4.5 -> 4
  EXPECT_EQ(LutLookup(*lut, x0, x0, x0 + half)[2], 2);  // 1.5 -> 2
  SixInks centre = LutLookup(*lut, x0 + half, x0 + half, x0 + half);
  EXPECT_EQ(centre[0], 50);
  EXPECT_EQ(centre[1], 4);
  EXPECT_EQ(centre[2], 2);
}

TEST_F(LutFile, LookupClampsCoordinatesOutsideTheCube) {
  auto lut = IndexedLut();
  EXPECT_EQ(LutLookup(*lut, 3.0, -7.0, 1.5), LutLookup(*lut, 1.0, -1.0, 1.0));
  // Not-a-number counts as 0, the middle of the axis, and so never turns into an index.
  EXPECT_EQ(LutLookup(*lut, std::nan(""), 0.5, 0), LutLookup(*lut, 0, 0.5, 0));
}

TEST_F(LutFile, InvalidTableLooksUpZeros) {
  auto lut = IndexedLut();
  // The nodes stay filled, so the zeros below can only come from this flag.
  lut->valid = false;
  EXPECT_EQ(LutLookup(*lut, 0.5, 0.5, 0.5), SixInks{});
}

TEST_F(LutFile, WriteThenReadRoundTripsHeaderAndEveryNode) {
  auto lut = IndexedLut();
  // Starts at 4, because the first four bytes hold the number that a reader checks; other values
  // there would get the file refused.
  for (std::size_t i = 4; i < kLutHeaderBytes; ++i) lut->header[i] = static_cast<std::uint8_t>(i);
  // The unused node bytes travel too.
  lut->Node(3, 4, 5)[6] = 0xAB;
  lut->Node(3, 4, 5)[7] = 0xCD;
  auto path = dir / "round.LUT";
  ASSERT_TRUE(WriteSeparationLut(path, *lut));
  EXPECT_EQ(std::filesystem::file_size(path), kLutFileBytes);
  const std::string bytes = kvtest::ReadFile(path);
  // The length is passed because the text contains zero bytes, which would otherwise end it;
  // 0x0237 is 567.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x37\x02\x00\x00", 4));  // 567, little-endian

  auto back = ReadSeparationLut(path);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->valid);
  EXPECT_EQ(back->header, lut->header);
  EXPECT_EQ(std::memcmp(back->nodes.get(), lut->nodes.get(), kLutDataBytes), 0);
  // A successful write must leave no temporary file beside the table.
  EXPECT_FALSE(std::filesystem::exists(dir / "round.LUT.tmp~"));
}

TEST_F(LutFile, LoadMakesTheTableCurrentAndFreeEmptiesIt) {
  auto path = dir / "good.LUT";
  ASSERT_TRUE(WriteSeparationLut(path, *IndexedLut()));
  ASSERT_TRUE(LoadSeparationLut(path));
  ASSERT_NE(ColourEngine().profile.CurrentLut, nullptr);
  // The third ink holds the J index, so node (10, 20, 30) reads 30.
  EXPECT_EQ(LutLookup(*ColourEngine().profile.CurrentLut, Coord(10), Coord(20), Coord(30))[2], 30);
  FreeSeparationLut();
  EXPECT_EQ(ColourEngine().profile.CurrentLut, nullptr);
}

// Every damaged file is refused and leaves no table, even when a good one
// was loaded before.
TEST_F(LutFile, DamagedFilesAreRefusedAndLeaveNoTable) {
  auto good = dir / "good.LUT";
  ASSERT_TRUE(WriteSeparationLut(good, *IndexedLut()));

  auto wrongHeader = dir / "wrong.LUT";
  std::string bytes = FileBytes(*IndexedLut());
  bytes[0] = 0x38;  // 568
  kvtest::WriteFile(wrongHeader, bytes);

  auto huge = dir / "huge.LUT";
  {
    // The unnamed stream closes at the end of this statement, so the bytes are written before the
    // file is resized. The first four are correct, which leaves the size, one byte over the limit,
    // as the ground for refusal.
    std::ofstream(huge, std::ios::binary) << bytes.substr(0, 4);
    std::filesystem::resize_file(huge, kMaxLutFileBytes + 1);  // sparse: costs no disk
  }
  auto folder = dir / "folder.LUT";
  std::filesystem::create_directory(folder);

  const std::filesystem::path cases[] = {kvtest::BadInput("lut/short.LUT"),
                                         kvtest::BadInput("lut/header_only.LUT"),
                                         kvtest::BadInput("lut/empty.LUT"),
                                         wrongHeader,
                                         huge,
                                         folder,
                                         dir / "missing.LUT",
                                         ""};
  for (const auto &path : cases) {
    // A good table is loaded again for each case, so the null pointer below is the work of the
    // refused load and not left over from the case before.
    ASSERT_TRUE(LoadSeparationLut(good));
    EXPECT_FALSE(LoadSeparationLut(path)) << path;
    EXPECT_EQ(ColourEngine().profile.CurrentLut, nullptr) << path;
  }
}

TEST_F(LutFile, TrailingBytesAfterTheNodesAreIgnored) {
  std::string bytes = FileBytes(*IndexedLut()) + std::string(1000, '\x7f');
  auto path = dir / "trailing.LUT";
  kvtest::WriteFile(path, bytes);
  auto lut = ReadSeparationLut(path);
  ASSERT_NE(lut, nullptr);
  // The last node is read correctly, so the extra bytes neither shift nor replace the data.
  EXPECT_EQ(LutLookup(*lut, 1, 1, 1)[0], 64);
  EXPECT_NE(ParseSeparationLut(bytes), nullptr);
}

TEST_F(LutFile, ParseRefusesWhatReadRefuses) {
  std::string bytes = FileBytes(*IndexedLut());
  EXPECT_NE(ParseSeparationLut(bytes), nullptr);
  // One byte less than a full table is already refused, although longer input is accepted.
  EXPECT_EQ(ParseSeparationLut(bytes.substr(0, kLutFileBytes - 1)), nullptr);
  EXPECT_EQ(ParseSeparationLut(""), nullptr);
  // This raises the leading number from 567 to 16777783, so the check has to cover the fourth byte
  // as well.
  bytes[3] = 1;
  EXPECT_EQ(ParseSeparationLut(bytes), nullptr);
}

TEST_F(LutFile, WriteFailsCleanlyIntoAMissingFolder) {
  EXPECT_FALSE(WriteSeparationLut(dir / "no" / "such" / "x.LUT", *IndexedLut()));
  TSeparationLut empty;
  // A table not made by MakeSeparationLut has nothing to write; the call must fail without leaving
  // a file.
  EXPECT_FALSE(WriteSeparationLut(dir / "x.LUT", empty));
  EXPECT_FALSE(std::filesystem::exists(dir / "x.LUT"));
}

}  // namespace
}  // namespace kv::gamut

// Calibration sheets end to end: printed with `kvhost sheet` and
// `kvhost rip-bmp` into spool files and read back with the stream reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using kvtest::RunResult;

RunResult RunKvhost(const std::vector<std::string> &args, const kvtest::TempDir &dir) {
  std::vector<std::string> all = {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return kvtest::RunProgram(all, dir / "config", dir.path());
}

kv::device::DecodedStream ReadStream(const fs::path &path) {
  const std::string bytes = kvtest::ReadFile(path);
  return kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}

bool Inked(const kv::device::StreamRow &row, int x) {
  const std::size_t byte = static_cast<std::size_t>(x) / 8;
  if (byte >= row.packed.size()) return false;
  return (static_cast<std::uint8_t>(row.packed[byte]) >> (7 - x % 8)) & 1;
}

double Coverage(const kv::device::StreamPass &pass, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Inked(pass.rows[static_cast<std::size_t>(y)], x);
  return static_cast<double>(n) / ((x1 - x0) * (y1 - y0));
}

class Sheets : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ink set 0 at one bit per dot and 600 x 600 dpi: four ribbons.
    const RunResult set = RunKvhost(
        {"settings", "set", "InkSet=0", "DotStyle=0", "ResolutionX=600", "ResolutionY=600"}, dir_);
    ASSERT_EQ(set.exitCode, 0) << set.err;
  }
  kvtest::TempDir dir_;
};

TEST_F(Sheets, SingleRampPrintsABlackRampOnTheBlackPassOnly) {
  const fs::path prn = dir_ / "ramp.prn";
  const RunResult r = RunKvhost({"sheet", "single-ramp", "--out", prn.string()}, dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto stream = ReadStream(prn);
  ASSERT_TRUE(stream.problems.empty()) << stream.problems.front().what;
  ASSERT_TRUE(stream.header.has_value());
  // 709 x 79 sheet pixels at 100 ppi on 600 dpi.
  constexpr int kDots = 709 * 6, kRows = 79 * 6, u = 36;  // the sheet unit in dots
  EXPECT_EQ(stream.header->widthParam, kDots + 9);
  ASSERT_EQ(stream.passes.size(), 4u);
  for (std::size_t p = 0; p < 3; ++p) {
    ASSERT_EQ(stream.passes[p].rows.size(), static_cast<std::size_t>(kRows));
    EXPECT_EQ(Coverage(stream.passes[p], 0, kDots, 0, kRows), 0.0) << "pass " << p + 1;
  }
  const auto &black = stream.passes[3];
  ASSERT_EQ(black.rows.size(), static_cast<std::size_t>(kRows));
  // Inside each patch (a margin off its edges), coverage falls step by step
  // from full black towards the light end.
  double previous = 2;
  for (int k = 0; k < 32; ++k) {
    const int x = 6 * u + 7 * u * (k % 16), y = k < 16 ? 0 : 7 * u;
    const double c = Coverage(black, x + 6, x + 6 * u - 6, y + 6, y + 6 * u - 6);
    EXPECT_LT(c, previous + 0.02) << "step " << k;
    previous = c;
    if (k == 0) {
      EXPECT_GT(c, 0.95);
    }
    if (k == 31) {
      EXPECT_LT(c, 0.1);
    }
  }
  // The separators after the darkest six steps of the second row are black.
  const int sep15 = 6 * u + 7 * u * 15 + 6 * u, sep3 = 6 * u + 7 * u * 3 + 6 * u;
  EXPECT_GT(Coverage(black, sep15 + 6, sep15 + u - 6, 7 * u + 6, 13 * u - 6), 0.9);
  EXPECT_LT(Coverage(black, sep3 + 6, sep3 + u - 6, 7 * u + 6, 13 * u - 6), 0.05);
}

TEST_F(Sheets, AnEightInkJobPrintsTheSixInkSheetWithEmptyRedAndBluePasses) {
  // One dot a sheet pixel keeps the job small.
  ASSERT_EQ(RunKvhost({"settings", "set", "InkSet=5", "ResolutionX=100", "ResolutionY=100"}, dir_)
                .exitCode,
            0);
  const fs::path prn = dir_ / "sheet.prn";
  const RunResult r = RunKvhost({"sheet", "profile-sheet", "--out", prn.string()}, dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto stream = ReadStream(prn);
  ASSERT_TRUE(stream.problems.empty());
  ASSERT_EQ(stream.passes.size(), 8u);
  constexpr int kDots = 800, kRows = 1100;
  const char *names[8] = {"yellow", "orange", "green", "red", "blue", "magenta", "cyan", "black"};
  for (std::size_t p = 0; p < 8; ++p) {
    ASSERT_EQ(stream.passes[p].rows.size(), static_cast<std::size_t>(kRows));
    int inked = 0;
    for (int y = 0; y < kRows; ++y)
      for (int x = 0; x < kDots; ++x)
        inked += Inked(stream.passes[p].rows[static_cast<std::size_t>(y)], x);
    if (p == 3 || p == 4)
      EXPECT_EQ(inked, 0) << names[p];
    else
      EXPECT_GT(inked, 10000) << names[p];
  }
}

TEST_F(Sheets, ASheetWhoseOutputCannotOpenFailsAndLeavesNothing) {
  const fs::path prn = dir_ / "no-such-folder" / "sheet.prn";
  const RunResult r = RunKvhost({"sheet", "linear-curve", "--out", prn.string()}, dir_);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  // Headless, the question after the failed open takes its safe answer.
  EXPECT_NE(r.err.find("There was a problem with the current print job."), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(prn));
}

TEST_F(Sheets, EightInkChartWritesItsListingBesideTheOutput) {
  const fs::path prn = dir_ / "chart.prn";
  const RunResult r = RunKvhost({"sheet", "combinations-8", "--out", prn.string()}, dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string listing = kvtest::ReadFile(prn.string() + ".listing.txt");
  EXPECT_EQ(listing.rfind("0  \t\t 0,0,0 [7]\r\n1  K\t\t 255,0,0 [7]\r\n", 0), 0u) << listing;
  EXPECT_NE(listing.find("42  R\t\t 0,0,255 [84] =67 -extra\r\n"), std::string::npos);
  EXPECT_TRUE(ReadStream(prn).problems.empty());
}

TEST_F(Sheets, RipBmpPrintsAPictureAtItsResolution) {
  // A 4 x 2 binary PPM: black on the left half, white on the right.
  std::string ppm = "P6\n4 2\n255\n";
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) ppm += x < 2 ? std::string(3, '\0') : std::string(3, '\xff');
  kvtest::WriteFile(dir_ / "pic.ppm", ppm);
  const fs::path prn = dir_ / "pic.prn";
  const RunResult r = RunKvhost(
      {"rip-bmp", (dir_ / "pic.ppm").string(), "--dpi", "100,50", "--out", prn.string()}, dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto stream = ReadStream(prn);
  ASSERT_TRUE(stream.problems.empty());
  ASSERT_TRUE(stream.header.has_value());
  EXPECT_EQ(stream.header->widthParam, 4 * 6 + 9);
  ASSERT_EQ(stream.passes.size(), 4u);
  EXPECT_EQ(stream.passes[3].rows.size(), 2u * 12);  // 50 ppi on 600 dpi rows
  // Black prints on the black pass; the driver scales the four pixels to
  // 24 dots by truncation, so pixel 2 starts at dot 16.
  EXPECT_GT(Coverage(stream.passes[3], 0, 12, 0, 24), 0.9);
  EXPECT_EQ(Coverage(stream.passes[3], 16, 24, 0, 24), 0.0);

  const RunResult bad = RunKvhost(
      {"rip-bmp", (dir_ / "pic.ppm").string(), "--dpi", "0,50", "--out", prn.string()}, dir_);
  EXPECT_EQ(bad.exitCode, 1) << bad.out;
}

TEST_F(Sheets, InkMixtureShowsWhatAPixelPrintsAs) {
  const RunResult r = RunKvhost({"ink-mixture", "0 0 0 1 0"}, dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.rfind("0,0,0 [1] \n\nC: 0\nM: 0\nY: 0\nK: 0\n\nO: 0", 0), 0u) << r.out;
  EXPECT_EQ(RunKvhost({"ink-mixture", "1 2 3 127 0"}, dir_).exitCode, 1);
}

}  // namespace

// Colour charts end to end: printed with `kvhost chart` into a spool file
// and read back with the stream reader.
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

// Prints a colour chart in a child process and checks the result from both sides: the dots in the
// decoded device stream and the colour values in the saved chart file. Each test has its own
// temporary folder holding the settings, the profile and the output, so the settings stored in
// SetUp apply to each later run in that test. Ink is measured by counting set bits in rectangles
// of the decoded rows. A second test checks that refused arguments give an error text and leave no
// print file.
RunResult RunKvhost(const std::vector<std::string> &args, const kvtest::TempDir &dir) {
  std::vector<std::string> all = {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return kvtest::RunProgram(all, dir / "config", dir.path());
}

// The span only points into bytes, so the string has to stay alive until the reader has returned.
kv::device::DecodedStream ReadStream(const fs::path &path) {
  const std::string bytes = kvtest::ReadFile(path);
  return kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}

// Counts dots in the half-open rectangle x0..x1, y0..y1, summed over the passes: a dot inked in
// all four counts as 4. The count relies on one bit per dot, which SetUp selects.
int Inked(const kv::device::DecodedStream &s, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (const auto &pass : s.passes)
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        // The row index is not checked, so y1 must not exceed the number of rows. The test asserts
        // the row count before it measures.
        const std::string &row = pass.rows[static_cast<std::size_t>(y)].packed;
        const std::size_t byte = static_cast<std::size_t>(x) / 8;
        // The leftmost dot is the highest bit: x = 10 is in byte 1, shifted right by 7 - 2 = 5.
        // Dots past the end of a shorter row count as bare.
        if (byte < row.size()) n += (static_cast<std::uint8_t>(row[byte]) >> (7 - x % 8)) & 1;
      }
  return n;
}

class Charts : public ::testing::Test {
 protected:
  void SetUp() override {
    // One bit per dot; the profile brings its ink set and 600 dpi.
    const RunResult set = RunKvhost({"settings", "set", "DotStyle=0"}, dir_);
    ASSERT_EQ(set.exitCode, 0) << set.err;
    for (const char *ext : {".icc", ".LUT"})
      fs::copy_file(kvtest::SourceDir() / "samples/profiles" /
                        (std::string("TX40_CMYK_Resin_Paper_600") + ext),
                    fs::path(profile_).replace_extension(ext));
  }
  kvtest::TempDir dir_;
  // Initialised from dir_, so it must stay declared after it.
  fs::path profile_ = dir_ / "TX40_CMYK_Resin_Paper_600.icc";
};

TEST_F(Charts, AChartPrintsItsPatchesOnPaperAndKeepsItsColours) {
  const fs::path prn = dir_ / "chart.prn", colours = dir_ / "red.ini";
  // A chart file of that name is kept unless the replacing is confirmed.
  kvtest::WriteFile(colours, "mine");
  const std::vector<std::string> args{"chart",      "--profile", profile_.string(),
                                      "--hue",      "27.1",      "--out",
                                      prn.string(), "--save",    colours.string()};
  const RunResult kept = RunKvhost(args, dir_);
  // Without --replace the run must fail and leave the old file's content as it was.
  EXPECT_EQ(kept.exitCode, 1);
  EXPECT_NE(kept.err.find("exists already"), std::string::npos) << kept.err;
  EXPECT_EQ(kvtest::ReadFile(colours), "mine");
  std::vector<std::string> replacing = args;
  replacing.push_back("--replace");
  const RunResult r = RunKvhost(replacing, dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("TX40_CMYK_Resin_Paper_600_Red_(27)"), std::string::npos) << r.out;
  const auto stream = ReadStream(prn);
  // The message after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  ASSERT_TRUE(stream.problems.empty()) << stream.problems.front().what;
  ASSERT_TRUE(stream.header.has_value());
  constexpr int k = 6;  // dots a chart pixel at 600 dpi
  // 810 chart pixels of 6 dots plus 9 make 4869.
  EXPECT_EQ(stream.header->widthParam, 810 * k + 9);
  ASSERT_EQ(stream.passes.size(), 4u);
  for (const auto &pass : stream.passes) ASSERT_EQ(pass.rows.size(), 1035u * k);
  // Pitch 47, patches 41 (in chart pixels): the margin left of the letters, the
  // gaps between patches and the paper below carry no ink; the darkest
  // patch is nearly solid, the lightest of the weakest column nearly bare.
  auto inked = [&](int x0, int x1, int y0, int y1) {
    return Inked(stream, x0 * k, x1 * k, y0 * k, y1 * k);
  };
  EXPECT_EQ(inked(0, 8, 0, 1035), 0);
  // The first patch spans 47 to 88 and the next starts at 94. The strip from 89 to 93 leaves one
  // chart pixel of room on either side.
  EXPECT_EQ(inked(47 + 41 + 1, 47 + 47 - 1, 94, 1035), 0);
  // Twenty patch rows end at 94 + 20 * 47 = 1034, so this looks at the last chart pixel row, 6 dot
  // rows high.
  EXPECT_EQ(inked(0, 810, 94 + 20 * 47, 1035), 0);
  // Measures the middle 25 by 25 chart pixels of a patch, 8 in from each edge, so blurred or
  // shifted edges do not matter.
  const int darkest = inked(47 + 8, 47 + 33, 94 + 8, 94 + 33);
  const int lightest = inked(47 + 8, 47 + 33, 94 + 19 * 47 + 8, 94 + 19 * 47 + 33);
  // The square has 25 * 25 * 36 = 22500 dots, so the limit is 18000. Counts are summed over four
  // passes and can go higher than the square's own dots.
  EXPECT_GT(darkest, 25 * 25 * k * k * 8 / 10);
  EXPECT_LT(lightest, darkest / 4);

  const std::string text = kvtest::ReadFile(colours);
  std::vector<std::string> lines;
  // Cuts the text at each CR LF and steps over both characters. Text after the last line end would
  // not be counted.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  // Three lines come before the patches, then 20 letters, A to T, with 16 numbers each: 3 + 320 =
  // 323.
  ASSERT_EQ(lines.size(), 323u);
  EXPECT_EQ(lines[1], "ChartName=TX40_CMYK_Resin_Paper_600_Red_(27)");
  EXPECT_EQ(lines[3].substr(0, 3), "A1=");
  EXPECT_EQ(lines[322].substr(0, 4), "T16=");
}

TEST_F(Charts, BadArgumentsAndBadNamesPrintNothing) {
  const fs::path prn = dir_ / "chart.prn";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
  };
  for (const Case &c :
       {Case{{"--hue", "27", "--out", prn.string()}, 2},
        Case{{"--profile", profile_.string(), "--hue", "400", "--out", prn.string()}, 2},
        Case{{"--profile", profile_.string(), "--hue", "red", "--out", prn.string()}, 2},
        Case{{"--profile", profile_.string(), "--hue", "27", "--out", prn.string(), "--name",
              "../up"},
             1},
        Case{{"--profile", (dir_ / "none.icc").string(), "--hue", "27", "--out", prn.string()},
             1}}) {
    std::vector<std::string> args{"chart"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunKvhost(args, dir_);
    // Arguments that are refused outright give 2; a bad chart name or a profile that is not there
    // gives 1.
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_FALSE(r.err.empty());
    // All cases name the same output path, so a file left by one would also fail the cases after
    // it.
    EXPECT_FALSE(fs::exists(prn));
  }
}

}  // namespace

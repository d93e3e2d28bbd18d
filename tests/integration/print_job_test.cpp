// A colour job end to end: an RGB image printed with `kvhost print` through
// the driver's exports to a file, then read back with the stream reader to
// see which inks land where.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/child_process.h"
#include "support/cups_capture.h"
#include "support/test_support.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

using kvtest::RunResult;

// A program in a child process with its own store; standard output and
// error are kept apart.
RunResult RunProgram(const std::vector<std::string> &all, const kvtest::TempDir &dir) {
  return kvtest::RunProgram(all, dir / "config", dir.path());
}

RunResult RunKvhost(const std::vector<std::string> &args, const kvtest::TempDir &dir) {
  std::vector<std::string> all = {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(all, dir);
}

struct Rgb {
  std::uint8_t r, g, b;
};

// A binary PPM (no resolution of its own: kvhost prints it a pixel per dot).
void WritePpm(const fs::path &path, int width, int height, Rgb (*pixel)(int x, int y)) {
  std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Rgb p = pixel(x, y);
      bytes += static_cast<char>(p.r);
      bytes += static_cast<char>(p.g);
      bytes += static_cast<char>(p.b);
    }
  kvtest::WriteFile(path, bytes);
}

// A baseline TIFF, uncompressed, one strip, resolution in dots per inch.
// photometric 2 is RGB, 8 CIE L*a*b*; `alpha` adds an unassociated alpha.
void WriteTiff(const fs::path &path, int width, int height, int photometric, bool alpha, int dpi,
               const std::vector<std::uint8_t> &pixels) {
  const int spp = alpha ? 4 : 3;
  std::string b = std::string("II*\0", 4);
  auto u16 = [&](std::string &s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  auto u32 = [&](std::string &s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
  };
  const int entries = alpha ? 14 : 13;
  const std::uint32_t ifd = 8, extraAt = ifd + 2 + 12 * entries + 4;
  const std::uint32_t bitsAt = extraAt, resAt = bitsAt + 8, dataAt = resAt + 16;
  std::vector<Entry> tags = {
      {256, 4, 1, static_cast<std::uint32_t>(width)},
      {257, 4, 1, static_cast<std::uint32_t>(height)},
      {258, 3, static_cast<std::uint32_t>(spp), bitsAt},
      {259, 3, 1, 1},
      {262, 3, 1, static_cast<std::uint32_t>(photometric)},
      {273, 4, 1, dataAt},
      {277, 3, 1, static_cast<std::uint32_t>(spp)},
      {278, 4, 1, static_cast<std::uint32_t>(height)},
      {279, 4, 1, static_cast<std::uint32_t>(pixels.size())},
      {282, 5, 1, resAt},
      {283, 5, 1, resAt + 8},
      {284, 3, 1, 1},
      {296, 3, 1, 2},
  };
  if (alpha) tags.push_back({338, 3, 1, 2});
  u32(b, ifd);
  u16(b, static_cast<std::uint32_t>(tags.size()));
  for (const Entry &e : tags) {
    u16(b, e.tag);
    u16(b, e.type);
    u32(b, e.count);
    u32(b, e.value);  // short values sit in the low bytes, little-endian
  }
  u32(b, 0);
  for (int i = 0; i < 4; ++i) u16(b, 8);  // bits per sample
  for (int i = 0; i < 2; ++i) {
    u32(b, static_cast<std::uint32_t>(dpi));
    u32(b, 1);
  }
  b.append(reinterpret_cast<const char *>(pixels.data()), pixels.size());
  kvtest::WriteFile(path, b);
}

// The test picture: three columns of 20 pixels, white, pure cyan and grey,
// over 10 rows, then 10 white rows across.
constexpr int kWidth = 60, kHeight = 20;
Rgb Areas(int x, int y) {
  if (y >= 10 || x < 20) return {255, 255, 255};
  if (x < 40) return {0, 255, 255};
  return {128, 128, 128};
}

// The bundled sample profile, or none yet.
std::optional<fs::path> SampleProfile() {
  std::error_code ec;
  for (const auto &e : fs::directory_iterator(kvtest::SourceDir() / "samples" / "profiles", ec))
    if (e.path().extension() == ".icc") return e.path();
  return std::nullopt;
}

// One-bit dots of a decoded row; dots after the trimmed end are empty.
bool Inked(const kv::device::StreamRow &row, int x) {
  const std::size_t byte = static_cast<std::size_t>(x) / 8;
  if (byte >= row.packed.size()) return false;
  return (static_cast<std::uint8_t>(row.packed[byte]) >> (7 - x % 8)) & 1;
}

// Inked dots of a pass inside a box of dots and rows.
int CountInk(const kv::device::StreamPass &pass, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Inked(pass.rows[static_cast<std::size_t>(y)], x);
  return n;
}

kv::device::DecodedStream ReadStream(const fs::path &path) {
  const std::string bytes = kvtest::ReadFile(path);
  return kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}

class PrintJob : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ink set 0 at one bit per dot: four ribbons, yellow first.
    const RunResult set = RunKvhost({"settings", "set", "InkSet=0", "DotStyle=0"}, dir_);
    ASSERT_EQ(set.exitCode, 0) << set.err;
    WritePpm(dir_ / "areas.ppm", kWidth, kHeight, Areas);
  }

  kvtest::TempDir dir_;
};

class PrintJobWithProfile : public PrintJob {
 protected:
  void SetUp() override {
    profile_ = SampleProfile();
    if (!profile_) GTEST_SKIP() << "the sample profile is not in samples/profiles yet";
    PrintJob::SetUp();
  }
  std::optional<fs::path> profile_;
};

// How display cyan (0, 255, 255) may separate.
enum class Cyan {
  // Cyan ink alone: the simple separation without a profile.
  Only,
  // Through the sample profile: its gamut-mapping sets shift display cyan
  // to the hue of the cyan ribbon, so the cyan pass carries it. Display
  // cyan still maps to a tint a little greyer than the cyan ribbon's own
  // tint of that lightness (the table gives about 111 cyan, 3 magenta and
  // 8 yellow of 255), so a few stray dots remain on the yellow and magenta
  // passes: 5 and 0 of 96 dots pixel per dot, 31 and 9 of 864 enlarged,
  // against 47 and 388 cyan. Without the hue shifts yellow had 27 and 190.
  // Black never prints there.
  NearlyOnly,
};

// Prints the areas picture pixel per dot and enlarged three times (each
// source row handed over once and printed on three output rows, each pixel
// widened to three dots by the driver), then checks every pass of the
// stream: its ribbon, its rows, and the ink inside each area.
void PrintAndCheckAreas(const kvtest::TempDir &dir, const std::vector<std::string> &profileArgs,
                        Cyan cyanInks) {
  struct Case {
    const char *name;
    std::vector<std::string> extra;
    int scale;
  };
  for (const Case &c :
       {Case{"pixel per dot", {}, 1}, Case{"enlarged three times", {"--width-mm", "7.62"}, 3}}) {
    SCOPED_TRACE(c.name);
    const fs::path prn = dir / "job.prn";
    std::vector<std::string> args = {"print", (dir / "areas.ppm").string(), "--out", prn.string()};
    args.insert(args.end(), profileArgs.begin(), profileArgs.end());
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = RunKvhost(args, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("bytes to"), std::string::npos) << r.out;

    const auto stream = ReadStream(prn);
    ASSERT_TRUE(stream.problems.empty()) << stream.problems.front().what;
    ASSERT_TRUE(stream.header.has_value());
    const int w = kWidth * c.scale, h = kHeight * c.scale;
    EXPECT_EQ(stream.header->widthParam, w + 9);
    EXPECT_EQ(stream.header->lengthParam, h + 9);
    ASSERT_EQ(stream.passes.size(), 4u);
    const std::uint8_t ribbons[] = {0x03, 0x02, 0x01, 0x00};  // yellow, magenta, cyan, black
    for (std::size_t p = 0; p < 4; ++p) {
      EXPECT_EQ(stream.passes[p].ribbon, ribbons[p]) << "pass " << p + 1;
      ASSERT_EQ(stream.passes[p].rows.size(), static_cast<std::size_t>(h)) << "pass " << p + 1;
      EXPECT_TRUE(stream.passes[p].ended);
    }
    EXPECT_TRUE(stream.trailerOffset.has_value());

    // Boxes inside each area, kept two pixels off the edges where a
    // neighbour's dots may reach.
    const int m = 2 * c.scale, s = c.scale;
    struct Box {
      int x0, x1, y0, y1;
    };
    const Box white{m, 20 * s - m, m, 10 * s - m}, cyan{20 * s + m, 40 * s - m, m, 10 * s - m},
        grey{40 * s + m, 60 * s - m, m, 10 * s - m}, bottom{m, 60 * s - m, 10 * s + m, 20 * s - m};
    auto ink = [&](std::size_t pass, const Box &b) {
      return CountInk(stream.passes[pass], b.x0, b.x1, b.y0, b.y1);
    };
    const int cyanDots = (cyan.x1 - cyan.x0) * (cyan.y1 - cyan.y0);
    int greyInk = 0;
    for (std::size_t p = 0; p < 4; ++p) {
      EXPECT_EQ(ink(p, white), 0) << "white prints no ink, pass " << p + 1;
      EXPECT_EQ(ink(p, bottom), 0) << "the white rows print no ink, pass " << p + 1;
      if (p != 2 && (cyanInks == Cyan::Only || p == 3)) {
        EXPECT_EQ(ink(p, cyan), 0) << "pure cyan on pass " << p + 1;
      }
      if (p != 2 && cyanInks == Cyan::NearlyOnly) {
        EXPECT_LT(ink(p, cyan), cyanDots / 12) << "stray dots of pure cyan on pass " << p + 1;
      }
      greyInk += ink(p, grey);
    }
    EXPECT_GT(ink(2, cyan), cyanDots / 4) << "pure cyan on the cyan pass";
    EXPECT_GT(ink(2, cyan), 6 * (ink(0, cyan) + ink(1, cyan) + ink(3, cyan)))
        << "pure cyan is cyan ink but for a few stray dots";
    EXPECT_GT(greyInk, 0) << "grey prints";
  }
}

TEST_F(PrintJob, WithoutProfileEveryPassCarriesItsRibbonAndInksLandWhereTheColoursAre) {
  PrintAndCheckAreas(dir_, {}, Cyan::Only);
}

TEST_F(PrintJobWithProfile, EveryPassCarriesItsRibbonAndInksLandWhereTheColoursAre) {
  PrintAndCheckAreas(dir_, {"--profile", profile_->string()}, Cyan::NearlyOnly);
}

// A 40 x 10 pixel TIFF at 300 dpi, printed at two dots per pixel: its left
// half must print no ink, its right half must print.
void PrintTiffHalves(const kvtest::TempDir &dir, int photometric, bool alpha,
                     const std::vector<std::uint8_t> &left, const std::vector<std::uint8_t> &right,
                     const std::vector<std::string> &profileArgs) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x) {
      const auto &px = x < 20 ? left : right;
      pixels.insert(pixels.end(), px.begin(), px.end());
    }
  WriteTiff(dir / "image.tif", 40, 10, photometric, alpha, 300, pixels);
  const fs::path prn = dir / "tiff.prn";
  std::vector<std::string> args = {"print", (dir / "image.tif").string(), "--out", prn.string()};
  args.insert(args.end(), profileArgs.begin(), profileArgs.end());
  const RunResult r = RunKvhost(args, dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto stream = ReadStream(prn);
  ASSERT_TRUE(stream.header.has_value());
  EXPECT_EQ(stream.header->widthParam, 80 + 9);
  EXPECT_EQ(stream.header->lengthParam, 20 + 9);
  ASSERT_EQ(stream.passes.size(), 4u);
  int leftInk = 0, rightInk = 0;
  for (const auto &pass : stream.passes) {
    ASSERT_EQ(pass.rows.size(), 20u);
    leftInk += CountInk(pass, 0, 36, 0, 20);
    rightInk += CountInk(pass, 44, 80, 0, 20);
  }
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(rightInk, 0);
}

TEST_F(PrintJob, TransparentPartsOfATiffAreBareMedia) {
  PrintTiffHalves(dir_, 2, true, {0, 0, 0, 0}, {0, 0, 0, 255}, {});
}

TEST_F(PrintJobWithProfile, LabTiffPrintsAsALabJob) {
  // Sent as RGB, Lab white (L 255, a and b 128 in the planes) would be a blue.
  PrintTiffHalves(dir_, 8, false, {255, 0, 0}, {51, 0, 0}, {"--profile", profile_->string()});
}

TEST_F(PrintJobWithProfile, ASpotColourReprintsItsRangeOnly) {
  // The grey, routed to paper white (L* 100), prints no ink; the cube of
  // radius 4 covers every table node that 128 is read from.
  struct Case {
    std::vector<std::string> spot;
    bool greyInked;
  };
  for (const Case &c : {Case{{}, true}, Case{{"--spot", "128,128,128,4,100,0,0"}, false}}) {
    SCOPED_TRACE(c.spot.empty() ? "without spot colour" : "with spot colour");
    const fs::path prn = dir_ / "spot.prn";
    std::vector<std::string> args = {"print",     (dir_ / "areas.ppm").string(),
                                     "--profile", profile_->string(),
                                     "--out",     prn.string()};
    args.insert(args.end(), c.spot.begin(), c.spot.end());
    const RunResult r = RunKvhost(args, dir_);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto stream = ReadStream(prn);
    ASSERT_EQ(stream.passes.size(), 4u);
    int grey = 0;
    for (const auto &pass : stream.passes) {
      ASSERT_EQ(pass.rows.size(), static_cast<std::size_t>(kHeight));
      grey += CountInk(pass, 42, 58, 2, 8);
    }
    EXPECT_EQ(grey > 0, c.greyInked) << grey << " dots of grey";
    EXPECT_GT(CountInk(stream.passes[2], 22, 38, 2, 8), 0) << "cyan still prints";
  }
}

TEST_F(PrintJobWithProfile, TheJobRunsInTheProfilesPrintingConditionForThisJobOnly) {
  // Stored: 1200 x 600 dpi. The sample profile is made for 600 x 600, and
  // choosing it applies that, so a tenth of an inch is 60 dots, not 120.
  ASSERT_EQ(RunKvhost({"settings", "set", "ResolutionX=1200", "ResolutionY=600"}, dir_).exitCode,
            0);
  const fs::path prn = dir_ / "job.prn";
  const RunResult r = RunKvhost({"print", (dir_ / "areas.ppm").string(), "--profile",
                                 profile_->string(), "--width-mm", "2.54", "--out", prn.string()},
                                dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto stream = ReadStream(prn);
  ASSERT_TRUE(stream.header.has_value());
  EXPECT_EQ(stream.header->widthParam, 60 + 9);
  EXPECT_EQ(stream.header->lengthParam, 20 + 9);
  EXPECT_EQ(RunKvhost({"datatype", "get", "17"}, dir_).out, "1200\n");
}

TEST_F(PrintJobWithProfile, StoredSettingsStayAsTheyWere) {
  const fs::path store = dir_ / "config" / "Kelvastor";
  auto snapshot = [&] {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto &e : fs::recursive_directory_iterator(store))
      // The loader's published address differs from run to run.
      if (e.is_regular_file() && e.path().filename() != "KELVASTORLOG.INI")
        files.emplace_back(e.path().string(), kvtest::ReadFile(e.path()));
    return files;
  };
  const auto before = snapshot();
  ASSERT_FALSE(before.empty());
  const RunResult r = RunKvhost({"print", (dir_ / "areas.ppm").string(), "--profile",
                                 profile_->string(), "--out", (dir_ / "job.prn").string()},
                                dir_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(snapshot(), before);
  // The next host sees the settings' own destination and profile.
  EXPECT_EQ(RunKvhost({"datatype", "get", "14"}, dir_).out, "\n");
  EXPECT_EQ(RunKvhost({"datatype", "get", "10"}, dir_).out, "\n");
}

TEST_F(PrintJob, RefusesWhatCannotPrintWithAClearMessage) {
  kvtest::WriteFile(dir_ / "broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not really");
  // Whole header, rows missing after the fifth: found only while printing.
  kvtest::WriteFile(dir_ / "short.ppm", "P6\n60 20\n255\n" + std::string(60 * 3 * 5, '\x80'));
  kvtest::WriteFile(dir_ / "huge.txt", "1,1 1e999,2 3,3\n");
  kvtest::WriteFile(dir_ / "text.txt", "hello");
  const std::string image = (dir_ / "areas.ppm").string(), out = (dir_ / "no.prn").string();
  struct Case {
    const char *name;
    std::vector<std::string> args;
    int exitCode;
    const char *message;
  };
  for (const Case &c : std::vector<Case>{
           {"damaged image",
            {"print", (dir_ / "broken.png").string(), "--out", out},
            1,
            "cannot read image"},
           {"not an image",
            {"print", (dir_ / "text.txt").string(), "--out", out},
            1,
            "not a PNG, TIFF, JPEG or binary PPM image, nor a PDF or SVG page"},
           {"missing image",
            {"print", (dir_ / "none.png").string(), "--out", out},
            1,
            "cannot read image"},
           {"missing profile",
            {"print", image, "--profile", (dir_ / "none.icc").string(), "--out", out},
            1,
            "does not exist"},
           // The roll is 323 mm wide.
           {"wider than the media",
            {"print", image, "--width-mm", "330", "--out", out},
            1,
            "media is only 323.0 mm wide"},
           {"queue that is not there",
            {"print", image, "--queue", "9999"},
            1,
            "print queue could not be opened"},
           {"unknown queue name",
            {"print", image, "--queue", "no-such-queue-here"},
            1,
            "no print queue \"no-such-queue-here\""},
           {"image that ends early",
            {"print", (dir_ / "short.ppm").string(), "--out", out},
            1,
            "the PPM data ends early"},
           {"contour point that is no number",
            {"print", image, "--contour", (dir_ / "huge.txt").string(), "--out", out},
            1,
            "not a number"},
           {"file and queue", {"print", image, "--out", out, "--queue", "0"}, 2, "not both"},
           {"bad spot", {"print", image, "--spot", "1,2,3", "--out", out}, 2, "seven numbers"},
           {"bad width", {"print", image, "--width-mm", "-4", "--out", out}, 2, "positive"},
       }) {
    SCOPED_TRACE(c.name);
    const RunResult r = RunKvhost(c.args, dir_);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << "no output file is left behind";
  }
  // A job refused before the output is opened leaves an existing file alone.
  kvtest::WriteFile(out, "an earlier job");
  EXPECT_EQ(RunKvhost({"print", image, "--width-mm", "330", "--out", out}, dir_).exitCode, 1);
  EXPECT_EQ(kvtest::ReadFile(out), "an earlier job");
}

TEST_F(PrintJob, UnequalResolutionsKeepThePicturesShape) {
  // At 1200 x 600 dpi a dot is half as wide as a row is tall: the 60 x 20
  // pixel picture (3 : 1) must still print three times as wide as long.
  const RunResult set = RunKvhost({"settings", "set", "ResolutionX=1200", "ResolutionY=600"}, dir_);
  ASSERT_EQ(set.exitCode, 0) << set.err;
  struct Case {
    const char *name;
    std::vector<std::string> extra;
    int dots, rows;
  };
  for (const Case &c : {Case{"no resolution of its own", {}, 60, 10},
                        Case{"a tenth of an inch wide", {"--width-mm", "2.54"}, 120, 20}}) {
    SCOPED_TRACE(c.name);
    const fs::path prn = dir_ / "hires.prn";
    std::vector<std::string> args = {"print", (dir_ / "areas.ppm").string(), "--out", prn.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = RunKvhost(args, dir_);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto stream = ReadStream(prn);
    ASSERT_TRUE(stream.header.has_value());
    EXPECT_EQ(stream.header->widthParam, c.dots + 9);
    EXPECT_EQ(stream.header->lengthParam, c.rows + 9);
    for (const auto &pass : stream.passes) EXPECT_EQ(pass.rows.size(), std::size_t(c.rows));
  }
}

TEST_F(PrintJob, AQueueByNameReceivesTheBytesOfTheRippedFile) {
  if (kvtest::CaptureFolder().empty()) GTEST_SKIP() << "no private CUPS server (CUPS_TEST_OUT)";
  // A width of its own, so that this job is told apart from other tests'
  // jobs on the shared queue by its bytes.
  WritePpm(dir_ / "stripes.ppm", 77, 12, [](int x, int) -> Rgb {
    return x % 7 < 3 ? Rgb{255, 255, 255} : Rgb{20, 40, 200};
  });
  const std::string image = (dir_ / "stripes.ppm").string();
  const fs::path prn = dir_ / "ripped.prn";
  const RunResult ripped = RunKvhost({"print", image, "--out", prn.string()}, dir_);
  ASSERT_EQ(ripped.exitCode, 0) << ripped.err;
  const RunResult queued = RunKvhost({"print", image, "--queue", kvtest::TestQueueName()}, dir_);
  ASSERT_EQ(queued.exitCode, 0) << queued.err;
  EXPECT_NE(queued.out.find("print queue " + kvtest::TestQueueName()), std::string::npos)
      << queued.out;
  EXPECT_TRUE(kvtest::WaitForCapturedJob(kvtest::ReadFile(prn), std::chrono::seconds(30)));
}

// The README's first command runs this script: the chart through the
// sample profile with its contour, ripped and read back.
TEST(Demo, PrintsTheChartWithItsContourAndRendersIt) {
  const fs::path script = kvtest::SourceDir() / "samples" / "demo.sh";
  if (!SampleProfile()) GTEST_SKIP() << "the sample profile is not in samples/profiles yet";
  kvtest::TempDir dir;
  const fs::path out = dir / "out";
  const RunResult r = RunProgram(
      {"/bin/bash", script.string(), fs::path(KV_KVHOST_PATH).parent_path().string(), out.string()},
      dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("9 contours"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The stream is well formed."), std::string::npos) << r.out;
  const auto stream = ReadStream(out / "demo.prn");
  ASSERT_EQ(stream.passes.size(), 4u);
  for (const auto &pass : stream.passes) EXPECT_EQ(pass.rows.size(), 1000u);
  ASSERT_EQ(stream.cuts.size(), 1u);
  EXPECT_EQ(stream.cuts[0].points.size(), 209u);  // 9 moves, 200 cuts
  EXPECT_GT(fs::file_size(out / "demo.png"), 0u);
}

}  // namespace

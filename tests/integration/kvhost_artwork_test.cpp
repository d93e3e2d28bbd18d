// PDF and SVG artwork printed with `kvhost print`: the cut block of the
// device stream against the geometry the fixtures draw
// (tests/tools/artwork/data/make_fixtures.py), artwork without cut paths,
// broken files, contours off the media, and memory over the page's length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/child_process.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(KV_TEST_DATA_DIR) + "/tools/artwork/data/";
const std::string kBad = std::string(KV_TEST_DATA_DIR) + "/bad_inputs/artwork/";
constexpr double kUnitMm = 0.025;  // one plotter unit

kvtest::RunResult RunKvhost(const std::vector<std::string> &args, const kvtest::TempDir &dir) {
  std::vector<std::string> all = {KV_KVHOST_PATH, "--driver", KV_DRIVER_PATH};
  all.insert(all.end(), args.begin(), args.end());
  return kvtest::RunProgram(all, dir / "config", dir.path());
}

kv::device::DecodedStream ReadStream(const fs::path &path) {
  const std::string bytes = kvtest::ReadFile(path);
  return kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}

struct Point {
  double x, y;
};
// One contour of the cut block in mm: a knife move, then its cuts.
using Polyline = std::vector<Point>;

std::vector<Polyline> Contours(const kv::device::DecodedStream &s) {
  std::vector<Polyline> out;
  for (const auto &block : s.cuts)
    for (const auto &p : block.points) {
      if (p.move) out.emplace_back();
      if (!out.empty()) out.back().push_back({p.x * kUnitMm, p.y * kUnitMm});
    }
  return out;
}

struct Rect {
  double x0, y0, x1, y1;
};
// A circle stretched by unequal scales is an ellipse.
struct Circle {
  double cx, cy, rx, ry;
};
using Shape = std::variant<Rect, Circle>;

double Distance(const Shape &shape, Point p) {
  if (const auto *c = std::get_if<Circle>(&shape))
    return std::fabs(std::hypot((p.x - c->cx) / c->rx, (p.y - c->cy) / c->ry) - 1) *
           std::min(c->rx, c->ry);
  const Rect &r = std::get<Rect>(shape);
  const double dx = std::min(std::fabs(p.x - r.x0), std::fabs(p.x - r.x1));
  const double dy = std::min(std::fabs(p.y - r.y0), std::fabs(p.y - r.y1));
  const bool inX = p.x >= r.x0 && p.x <= r.x1, inY = p.y >= r.y0 && p.y <= r.y1;
  if (inX && inY) return std::min(dx, dy);
  return std::hypot(inX ? 0 : dx, inY ? 0 : dy);
}

// The shape as the print shows it: stretched by (sx, sy), moved by (dx, dy).
Shape Placed(const Shape &shape, double sx, double sy, double dx, double dy) {
  if (const auto *c = std::get_if<Circle>(&shape))
    return Circle{c->cx * sx + dx, c->cy * sy + dy, c->rx * sx, c->ry * sy};
  const Rect &r = std::get<Rect>(shape);
  return Rect{r.x0 * sx + dx, r.y0 * sy + dy, r.x1 * sx + dx, r.y1 * sy + dy};
}

// A circle drawn as four cubics is itself off the true circle by up to
// 2.7e-4 of its radius.
constexpr double kCubicCircleError = 2.8e-4;

// Every cut point within a plotter unit of the shape, the contour closed
// (it ends where its knife move put it down) and going all the way round.
void ExpectTraces(const Polyline &line, const Shape &shape, const std::string &what) {
  ASSERT_GE(line.size(), 5u) << what;
  EXPECT_NEAR(line.front().x, line.back().x, 1e-9) << what << ": not closed";
  EXPECT_NEAR(line.front().y, line.back().y, 1e-9) << what << ": not closed";
  const auto *circle = std::get_if<Circle>(&shape);
  const double drawn = circle ? kCubicCircleError * circle->rx : 0;
  double minX = 1e9, maxX = -1e9;
  for (const Point p : line) {
    EXPECT_LE(Distance(shape, p), kUnitMm + drawn) << what << ": " << p.x << "," << p.y;
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
  }
  const double left = circle ? circle->cx - circle->rx : std::get<Rect>(shape).x0;
  EXPECT_NEAR(minX, left, 2 * kUnitMm) << what;
  EXPECT_GT(maxX - minX, 1.0) << what;
}

// A page of 60 mm at 600 dpi is 1417 rows: the print is that many rows
// long and the artwork stretched onto them, and so are its cut paths.
double PrintedLength(double mm, double dpi) {
  return std::round(mm / 25.4 * dpi) / dpi * 25.4;
}

class KvhostArtwork : public ::testing::Test {
 protected:
  fs::path Out() const { return dir_ / "job.prn"; }
  kvtest::TempDir dir_;
};

TEST_F(KvhostArtwork, CutBlockFollowsTheDrawnRectangleAndCircle) {
  struct Case {
    std::string file;
    std::vector<std::string> extra;
    double scale, dx, dy;
  };
  for (const Case &c : {
           Case{"cut-shapes.pdf", {}, 1, 0, 0},
           Case{"cut-shapes.svg", {}, 1, 0, 0},
           // Contours grow with the print and move with the knife's offset.
           Case{
               "cut-shapes.pdf", {"--width-mm", "150", "--cut-offset", "1.5,-0.5"}, 1.5, 1.5, -0.5},
       }) {
    std::vector<std::string> args = {"print", kData + c.file, "--out", Out().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunKvhost(args, dir_);
    ASSERT_EQ(r.exitCode, 0) << c.file << ": " << r.err;
    const auto contours = Contours(ReadStream(Out()));
    const double sx = c.scale, sy = PrintedLength(60 * c.scale, 600) / 60;
    // The frame, the circle, the open curve (and in the SVG the turned rect).
    ASSERT_GE(contours.size(), 3u) << c.file;
    ExpectTraces(contours[0], Placed(Rect{5, 5, 95, 55}, sx, sy, c.dx, c.dy), c.file + " frame");
    ExpectTraces(contours[1], Placed(Circle{80, 30, 10, 10}, sx, sy, c.dx, c.dy),
                 c.file + " circle");
    EXPECT_NE(contours[2].front().x, contours[2].back().x) << c.file << ": the curve is open";
  }
}

TEST_F(KvhostArtwork, ContourFilesOfAnImageGrowWithItsWidth) {
  // 120 x 60 pixels without a resolution: 5.08 mm wide at 600 dpi, a pixel
  // per dot. Printed 10.16 mm wide, the contour doubles; unscaled it stays.
  std::string ppm = "P6\n120 60\n255\n";
  ppm.append(120 * 60 * 3, '\xFF');
  kvtest::WriteFile(dir_ / "white.ppm", ppm);
  kvtest::WriteFile(dir_ / "cuts.txt", "1,1 2,1 2,2\n");
  struct Case {
    std::vector<std::string> extra;
    std::vector<Point> points;
  };
  for (const Case &c : {
           Case{{}, {{1, 1}, {2, 1}, {2, 2}}},
           Case{{"--width-mm", "10.16"}, {{2, 2}, {4, 2}, {4, 4}}},
           Case{{"--width-mm", "10.16", "--cut-offset", "0.5,0.25"},
                {{2.5, 2.25}, {4.5, 2.25}, {4.5, 4.25}}},
       }) {
    std::vector<std::string> args = {"print",     (dir_ / "white.ppm").string(),
                                     "--contour", (dir_ / "cuts.txt").string(),
                                     "--out",     Out().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunKvhost(args, dir_);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto contours = Contours(ReadStream(Out()));
    ASSERT_EQ(contours.size(), 1u);
    ASSERT_EQ(contours[0].size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(contours[0][i].x, c.points[i].x, kUnitMm / 2) << i;
      EXPECT_NEAR(contours[0][i].y, c.points[i].y, kUnitMm / 2) << i;
    }
  }
}

TEST_F(KvhostArtwork, CutLayerTakesThePlaceOfTheCutColour) {
  struct Case {
    std::vector<std::string> extra;
    std::size_t contours;
  };
  for (const Case &c : {
           Case{{"--cut-layer", "Kiss"}, 1},                              // the layer alone
           Case{{"--cut-layer", "Kiss", "--cut-spot", "CutContour"}, 5},  // both
       }) {
    std::vector<std::string> args = {"print", kData + "cut-shapes.svg", "--out", Out().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunKvhost(args, dir_);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Contours(ReadStream(Out())).size(), c.contours) << c.extra.size();
  }
}

TEST_F(KvhostArtwork, ArtworkWithoutACutColourPrintsWithoutACutBlock) {
  for (const std::vector<std::string> &extra :
       {std::vector<std::string>{}, std::vector<std::string>{"--cut-spot", "NoSuchInk"}}) {
    const std::string file = extra.empty() ? "no-cut.pdf" : "cut-shapes.pdf";
    std::vector<std::string> args = {"print", kData + file, "--out", Out().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = RunKvhost(args, dir_);
    ASSERT_EQ(r.exitCode, 0) << file << ": " << r.err;
    const auto stream = ReadStream(Out());
    EXPECT_TRUE(stream.cuts.empty()) << file;
    EXPECT_FALSE(stream.passes.empty()) << file;
    EXPECT_TRUE(stream.problems.empty()) << file;
  }
}

TEST_F(KvhostArtwork, BrokenArtworkIsRefusedAndLeavesNoFile) {
  struct Case {
    std::string file, why;
  };
  for (const Case &c : {
           Case{"garbage.pdf", "cannot be read"},
           Case{"truncated.pdf", "is damaged"},
           Case{"unclosed.svg", "cannot be read"},
           Case{"not-svg.svg", "root element is not <svg>"},
       }) {
    const auto r = RunKvhost({"print", kBad + c.file, "--out", Out().string()}, dir_);
    EXPECT_EQ(r.exitCode, 1) << c.file << ": " << r.err;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Out())) << c.file;
  }
}

TEST_F(KvhostArtwork, CutPointsOffTheMediaAreRefusedWithPointAndLine) {
  // The page prints 59.99 mm long: cuts may run 10 mm past its end.
  struct Case {
    std::string contours;
    std::vector<std::string> extra;
    std::string names;  // in the message; empty: accepted
  };
  for (const Case &c : {
           Case{"10,10 20,20\n", {}, ""},
           Case{"10,10 20,69.9\n", {}, ""},
           Case{"# first\n10,10 20,20\n10,-1 20,20\n", {}, "(10, -1) mm of line 3"},
           Case{"-0.5,10 20,20\n", {}, "(-0.5, 10) mm of line 1"},
           Case{"10,10 5000,20\n", {}, "(5000, 20) mm of line 1"},
           Case{"10,10 20,71\n", {}, "(20, 71) mm of line 1"},
           Case{"1e308,10 20,20\n", {}, "(1e+308, 10) mm of line 1"},
           Case{"M 10 10 L 20 -3", {}, "(20, -3) mm of path 1"},
           // The knife's offset takes the artwork's frame off the media.
           Case{"10,10 20,20\n", {"--cut-offset", "-6,0"}, "of cut path 1"},
       }) {
    kvtest::WriteFile(dir_ / "cuts.txt", c.contours);
    std::vector<std::string> args = {"print",     kData + "cut-shapes.pdf",
                                     "--contour", (dir_ / "cuts.txt").string(),
                                     "--out",     Out().string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const auto r = RunKvhost(args, dir_);
    if (c.names.empty()) {
      EXPECT_EQ(r.exitCode, 0) << c.contours << r.err;
      EXPECT_EQ(Contours(ReadStream(Out())).size(), 4u) << c.contours;
      fs::remove(Out());
      continue;
    }
    EXPECT_EQ(r.exitCode, 1) << c.contours;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("off the media"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Out())) << c.contours;
  }
}

// AddressSanitizer keeps freed memory in quarantine, which grows with the
// number of frees, so with a long job; the child runs without it.
class NoQuarantine {
 public:
  NoQuarantine() {
    const char *old = std::getenv("ASAN_OPTIONS");
    if (old) old_ = old;
    had_ = old != nullptr;
    const std::string value = old_ + (old_.empty() ? "" : ":") + "quarantine_size_mb=0";
    setenv("ASAN_OPTIONS", value.c_str(), 1);
  }
  ~NoQuarantine() {
    if (had_)
      setenv("ASAN_OPTIONS", old_.c_str(), 1);
    else
      unsetenv("ASAN_OPTIONS");
  }
  NoQuarantine(const NoQuarantine &) = delete;
  NoQuarantine &operator=(const NoQuarantine &) = delete;

 private:
  std::string old_;
  bool had_ = false;
};

TEST_F(KvhostArtwork, PeakMemoryDoesNotGrowWithThePageLength) {
  const NoQuarantine noQuarantine;
  const auto set = RunKvhost({"settings", "set", "ResolutionX=300", "ResolutionY=300"}, dir_);
  ASSERT_EQ(set.exitCode, 0) << set.err;
  long rss[2] = {0, 0};
  const char *files[2] = {"tall-100.pdf", "tall-1000.pdf"};
  for (int i = 0; i < 2; ++i) {
    const auto r = RunKvhost({"print", kData + files[i], "--out", Out().string()}, dir_);
    ASSERT_EQ(r.exitCode, 0) << files[i] << ": " << r.err;
    const auto stream = ReadStream(Out());
    ASSERT_FALSE(stream.passes.empty());
    EXPECT_EQ(stream.passes[0].rows.size(), i == 0 ? 1181u : 11811u) << files[i];
    ASSERT_EQ(stream.cuts.size(), 1u);
    EXPECT_EQ(Contours(stream).size(), i == 0 ? 1u : 10u) << files[i];
    rss[i] = r.maxRssKb;
    fs::remove(Out());
  }
  ASSERT_GT(rss[0], 0);
  const double ratio = static_cast<double>(rss[1]) / static_cast<double>(rss[0]);
  EXPECT_NEAR(ratio, 1.0, 0.10) << "peak RSS " << rss[0] << " kB for 10 cm, " << rss[1]
                                << " kB for 1 m";
}

}  // namespace

// Artwork through MuPDF: the cut paths against the geometry the fixtures
// draw (tests/tools/artwork/data/make_fixtures.py), what prints and what
// does not, and the files that must be refused.
#include "tools/artwork/artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "tools/artwork/bezier_flatten.h"

namespace kv::artwork {
namespace {

const std::string kData = std::string(KV_TEST_DATA_DIR) + "/tools/artwork/data/";
const std::string kBad = std::string(KV_TEST_DATA_DIR) + "/bad_inputs/artwork/";

// How far the flattened points may stray from the drawn geometry: a vertex
// lies on the drawn curve (MuPDF works in single precision), a chord within
// the flattening tolerance. A circle drawn as four cubics is itself off the
// true circle by up to 2.7e-4 of its radius.
constexpr double kOnShapeMm = 1e-4;
constexpr double kChordMm = kPlotterUnitMm;
constexpr double kCubicCircleError = 2.8e-4;

struct Rect {
  double x0, y0, x1, y1;
};
struct Circle {
  double cx, cy, r;
};
struct Bezier {
  CutPoint p0, p1, p2, p3;
};
using Shape = std::variant<Rect, Circle, Bezier>;

CutPoint BezierAt(const Bezier &b, double t) {
  const double u = 1 - t;
  const double k0 = u * u * u, k1 = 3 * u * u * t, k2 = 3 * u * t * t, k3 = t * t * t;
  return {k0 * b.p0.x + k1 * b.p1.x + k2 * b.p2.x + k3 * b.p3.x,
          k0 * b.p0.y + k1 * b.p1.y + k2 * b.p2.y + k3 * b.p3.y};
}

// Distance from p to the shape's outline.
double Distance(const Shape &shape, CutPoint p) {
  if (const auto *c = std::get_if<Circle>(&shape))
    return std::fabs(std::hypot(p.x - c->cx, p.y - c->cy) - c->r);
  if (const auto *b = std::get_if<Bezier>(&shape)) {
    // The nearest of 2000 samples, then a ternary search around it.
    auto at = [&](double t) {
      const CutPoint q = BezierAt(*b, std::clamp(t, 0.0, 1.0));
      return std::hypot(p.x - q.x, p.y - q.y);
    };
    constexpr int kSamples = 2000;
    int best = 0;
    for (int i = 1; i <= kSamples; ++i)
      if (at(static_cast<double>(i) / kSamples) < at(static_cast<double>(best) / kSamples))
        best = i;
    double lo = (best - 1.0) / kSamples, hi = (best + 1.0) / kSamples;
    for (int k = 0; k < 100; ++k) {
      const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
      if (at(m1) < at(m2))
        hi = m2;
      else
        lo = m1;
    }
    return at((lo + hi) / 2);
  }
  const Rect &r = std::get<Rect>(shape);
  const double dx = std::min(std::fabs(p.x - r.x0), std::fabs(p.x - r.x1));
  const double dy = std::min(std::fabs(p.y - r.y0), std::fabs(p.y - r.y1));
  const bool insideX = p.x >= r.x0 - 1e-9 && p.x <= r.x1 + 1e-9;
  const bool insideY = p.y >= r.y0 - 1e-9 && p.y <= r.y1 + 1e-9;
  if (insideX && insideY) return std::min(dx, dy);
  return std::hypot(insideX ? 0 : dx, insideY ? 0 : dy);
}

bool Closed(const Shape &shape) {
  return !std::holds_alternative<Bezier>(shape);
}

// Every vertex on the shape, every chord's midpoint within a plotter unit,
// and the path goes all the way round (or from end to end).
void ExpectTraces(const CutPath &path, const Shape &shape, const std::string &what) {
  ASSERT_EQ(path.closed, Closed(shape)) << what;
  ASSERT_GE(path.points.size(), Closed(shape) ? 3u : 2u) << what;
  const std::size_t n = path.points.size();
  const auto *circle = std::get_if<Circle>(&shape);
  const double drawn = circle ? kCubicCircleError * circle->r : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const CutPoint a = path.points[i];
    EXPECT_LE(Distance(shape, a), kOnShapeMm + drawn)
        << what << ": point " << i << " " << a.x << "," << a.y;
    if (i + 1 == n && !path.closed) break;
    const CutPoint b = path.points[(i + 1) % n];
    const CutPoint mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    EXPECT_LE(Distance(shape, mid), kChordMm + drawn) << what << ": chord after point " << i;
  }
  if (const auto *r = std::get_if<Rect>(&shape)) {
    EXPECT_EQ(n, 4u) << what;
    for (const CutPoint corner : {CutPoint{r->x0, r->y0}, CutPoint{r->x1, r->y0},
                                  CutPoint{r->x1, r->y1}, CutPoint{r->x0, r->y1}}) {
      const bool found = std::any_of(path.points.begin(), path.points.end(), [&](CutPoint p) {
        return std::hypot(p.x - corner.x, p.y - corner.y) < 1e-3;
      });
      EXPECT_TRUE(found) << what << ": corner " << corner.x << "," << corner.y;
    }
  }
  if (const auto *c = std::get_if<Circle>(&shape)) {
    // All the way round: the path's points reach every side of the circle.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const CutPoint p : path.points) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, c->cx - c->r, 0.05) << what;
    EXPECT_NEAR(maxX, c->cx + c->r, 0.05) << what;
    EXPECT_NEAR(minY, c->cy - c->r, 0.05) << what;
    EXPECT_NEAR(maxY, c->cy + c->r, 0.05) << what;
  }
  if (const auto *b = std::get_if<Bezier>(&shape)) {
    EXPECT_NEAR(path.points.front().x, b->p0.x, kOnShapeMm) << what;
    EXPECT_NEAR(path.points.back().x, b->p3.x, kOnShapeMm) << what;
  }
}

const Rect kFrame{5, 5, 95, 55};
const Circle kCircle{80, 30, 10};
const Bezier kCurve{{10, 50}, {20, 38}, {35, 58}, {45, 50}};
const Rect kTurned{50, 20, 60, 40};
const Rect kKiss{20, 50, 30, 55};

TEST(Artwork, CutPathsFollowTheDrawnGeometry) {
  struct Case {
    std::string file;
    std::vector<std::string> spots;
    std::vector<Shape> shapes;  // in the order they are painted
  };
  const std::vector<std::string> deflt{"CutContour"};
  for (const Case &c : {
           Case{"cut-shapes.pdf", deflt, {kFrame, kCircle, kCurve}},
           Case{"cut-xform.pdf", deflt, {kTurned}},
           // Several names, matched without regard to case.
           Case{"cut-xform.pdf", {"cutcontour", "KISS"}, {kTurned, kKiss}},
           Case{"cut-filled.pdf", deflt, {Rect{10, 10, 40, 30}, Rect{60, 10, 90, 30}}},
           // Clipping hides half of the circle's stroke, not of its cut.
           Case{"cut-clipped.pdf", deflt, {Circle{50, 30, 10}}},
           Case{"cut-shapes.svg", deflt, {kFrame, kCircle, kCurve, kTurned}},
           Case{
               "cut-shapes.svg", {"CutContour", "kiss"}, {kFrame, kCircle, kCurve, kTurned, kKiss}},
       }) {
    ArtworkOptions o;
    o.cutSpots = c.spots;
    const auto art = Artwork::Open(kData + c.file, o);
    EXPECT_NEAR(art->widthMm(), 100, 1e-3) << c.file;
    EXPECT_NEAR(art->heightMm(), 60, 1e-3) << c.file;
    ASSERT_EQ(art->cuts().size(), c.shapes.size()) << c.file << " with " << c.spots.size();
    for (std::size_t i = 0; i < c.shapes.size(); ++i)
      ExpectTraces(art->cuts()[i], c.shapes[i], c.file + " cut " + std::to_string(i));
  }
}

TEST(Artwork, SvgLengthsKeepTheirUnits) {
  // A 20-unit square at (10, 10) in user units; without a viewBox a user
  // unit is a CSS pixel (1/96 inch) whatever unit the size is given in.
  struct Case {
    std::string size;  // the root's width and height attributes
    double pageMm, unitMm;
  };
  const double px = 25.4 / 96;
  for (const Case &c : {
           Case{"width=\"377.9528px\" height=\"377.9528px\"", 100, px},
           Case{"width=\"377.9528\" height=\"377.9528\"", 100, px},
           Case{"width=\"10cm\" height=\"10cm\"", 100, px},
           Case{"width=\"3.937in\" height=\"3.937in\"", 100, px},
           Case{"width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\"", 100, 1},
           Case{"width=\"200mm\" height=\"200mm\" viewBox=\"0 0 100 100\"", 200, 2},
           // No size at all: millimetres, as contour files have always been.
           Case{"viewBox=\"0 0 100 100\"", 100, 1},
       }) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" " + c.size +
                            "><rect class=\"CutContour\" x=\"10\" y=\"10\" width=\"20\" "
                            "height=\"20\"/></svg>";
    const auto art = Artwork::OpenBytes({svg.begin(), svg.end()}, Format::Svg, "units.svg");
    EXPECT_NEAR(art->widthMm(), c.pageMm, 0.01) << c.size;
    ASSERT_EQ(art->cuts().size(), 1u) << c.size;
    ExpectTraces(art->cuts()[0], Rect{10 * c.unitMm, 10 * c.unitMm, 30 * c.unitMm, 30 * c.unitMm},
                 c.size);
  }
}

TEST(Artwork, CurvesAreFlattenedOnThePrintNotOnThePage) {
  const auto art = Artwork::Open(kData + "cut-shapes.pdf");
  const std::vector<CutPath> placed = art->PlacedCuts(3, 3, {2, 1});
  ASSERT_EQ(placed.size(), 3u);
  ExpectTraces(placed[0], Rect{17, 16, 287, 166}, "frame x3");
  ExpectTraces(placed[1], Circle{242, 91, 30}, "circle x3");
  // Three times larger needs more points for the same tolerance.
  EXPECT_GT(placed[1].points.size(), art->cuts()[1].points.size());
}

TEST(Artwork, WangBoundHoldsForCurvesOfEverySize) {
  for (const double scale : {0.01, 1.0, 100.0, 1000.0}) {
    const Bezier b{{0, 0}, {scale, 2 * scale}, {3 * scale, -scale}, {4 * scale, scale}};
    std::vector<CutPoint> pts{b.p0};
    FlattenCurve(b.p0, b.p1, b.p2, b.p3, kPlotterUnitMm, &pts);
    double worst = 0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      for (int k = 1; k < 10; ++k) {
        const CutPoint q{pts[i].x + (pts[i + 1].x - pts[i].x) * k / 10,
                         pts[i].y + (pts[i + 1].y - pts[i].y) * k / 10};
        worst = std::max(worst, Distance(b, q));
      }
    EXPECT_LE(worst, kPlotterUnitMm) << scale;
  }
  // A degenerate or overflowing curve gets a bounded count, never a hang.
  EXPECT_EQ(CurveSegments({0, 0}, {0, 0}, {0, 0}, {0, 0}, kPlotterUnitMm), 1);
  EXPECT_EQ(CurveSegments({0, 0}, {1e308, 1e308}, {-1e308, 0}, {0, 0}, kPlotterUnitMm),
            kMaxCurveSegments);
}

// The render's pixel at (x, y) mm, drawn at 10 dots per mm.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  const std::uint8_t *At(double xMm, double yMm) const {
    const int x = static_cast<int>(xMm * 10), y = static_cast<int>(yMm * 10);
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

Picture Draw(const Artwork &art, int bandRows = 0) {
  Picture p;
  p.width = static_cast<int>(std::lround(art.widthMm() * 10));
  p.height = static_cast<int>(std::lround(art.heightMm() * 10));
  auto r = art.Render(p.width, p.height, bandRows);
  p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
  for (int y = 0; y < p.height; ++y)
    r->ReadRow(std::span(p.rgb).subspan(static_cast<std::size_t>(y) * p.width * 3));
  return p;
}

bool IsRed(const std::uint8_t *px) {
  return px[0] > 200 && px[1] < 60 && px[2] < 60;
}
bool IsWhite(const std::uint8_t *px) {
  return px[0] == 255 && px[1] == 255 && px[2] == 255;
}

TEST(Artwork, CutPathsDoNotPrintAndTheArtworkDoes) {
  for (const std::string file : {"cut-shapes.pdf", "cut-shapes.svg"}) {
    const Picture p = Draw(*Artwork::Open(kData + file));
    EXPECT_TRUE(IsRed(p.At(40, 30))) << file;
    // On the frame's and the circle's lines, outside the red rect: paper.
    EXPECT_TRUE(IsWhite(p.At(50, 5.02))) << file;
    EXPECT_TRUE(IsWhite(p.At(90, 30))) << file;
    // The circle crosses the red rect: it stays red there.
    EXPECT_TRUE(IsRed(p.At(70.3, 30))) << file;
  }
  // A path filled red and stroked in the cut colour prints its fill; one
  // filled and stroked in the cut colour prints nothing.
  const Picture f = Draw(*Artwork::Open(kData + "cut-filled.pdf"));
  EXPECT_TRUE(IsRed(f.At(25, 20)));
  EXPECT_TRUE(IsWhite(f.At(75, 20)));
  // Unmatched spot colours print.
  const Picture x = Draw(*Artwork::Open(kData + "cut-xform.pdf"));
  EXPECT_FALSE(IsWhite(x.At(25, 52)));  // "Kiss", not a cut colour by default
  EXPECT_TRUE(IsWhite(x.At(55, 30)));   // the turned CutContour rect
}

TEST(Artwork, ImagesPrintWhereThePageDrawsThem) {
  // The image (red, green / blue, white) is decoded as the bands are drawn.
  const auto art = Artwork::Open(kData + "cut-image.pdf");
  ASSERT_EQ(art->cuts().size(), 1u);
  ExpectTraces(art->cuts()[0], Rect{5, 5, 55, 55}, "frame");
  const Picture p = Draw(*art, 16);
  auto is = [&](double x, double y, int r, int g, int b) {
    const std::uint8_t *px = p.At(x, y);
    return std::abs(px[0] - r) < 40 && std::abs(px[1] - g) < 40 && std::abs(px[2] - b) < 40;
  };
  EXPECT_TRUE(is(20, 20, 255, 0, 0));
  EXPECT_TRUE(is(40, 20, 0, 255, 0));
  EXPECT_TRUE(is(20, 40, 0, 0, 255));
  EXPECT_TRUE(is(40, 40, 255, 255, 255));
  EXPECT_TRUE(IsWhite(p.At(5, 30)));  // the cut frame does not print
}

TEST(Artwork, ArtworkWithoutACutColourHasNoCutPaths) {
  const auto art = Artwork::Open(kData + "no-cut.pdf");
  EXPECT_TRUE(art->cuts().empty());
  ASSERT_EQ(art->notes().size(), 1u);
  EXPECT_NE(art->notes()[0].find("Perf"), std::string::npos) << art->notes()[0];
}

TEST(Artwork, CutLayerTakesItsPathsWhateverTheirColour) {
  ArtworkOptions o;
  o.cutLayer = "cut LINES";
  const auto art = Artwork::Open(kData + "cut-layer.pdf", o);
  ASSERT_EQ(art->cuts().size(), 1u);
  ExpectTraces(art->cuts()[0], kFrame, "layer");
  const Picture p = Draw(*art);
  EXPECT_TRUE(IsWhite(p.At(5, 30)));
  EXPECT_TRUE(IsRed(p.At(40, 30)));
  // A cut layer set not to print is still found, and prints nothing.
  const auto hidden = Artwork::Open(kData + "cut-layer-hidden.pdf", o);
  ASSERT_EQ(hidden->cuts().size(), 1u);
  ExpectTraces(hidden->cuts()[0], kFrame, "hidden layer");
  EXPECT_TRUE(IsWhite(Draw(*hidden).At(5, 30)));
  // Without the option the layer is artwork.
  const auto plain = Artwork::Open(kData + "cut-layer.pdf");
  EXPECT_TRUE(plain->cuts().empty());
  EXPECT_FALSE(IsWhite(Draw(*plain).At(5, 30)));
  // An SVG layer is a group's id or label.
  ArtworkOptions svg;
  svg.cutSpots = {};
  svg.cutLayer = "Kiss";
  const auto kiss = Artwork::Open(kData + "cut-shapes.svg", svg);
  ASSERT_EQ(kiss->cuts().size(), 1u);
  ExpectTraces(kiss->cuts()[0], kKiss, "svg layer");
}

TEST(Artwork, BandsJoinWithoutASeam) {
  const auto art = Artwork::Open(kData + "cut-shapes.pdf");
  const Picture whole = Draw(*art, 100000);
  for (const int band : {1, 7, 64}) EXPECT_EQ(Draw(*art, band).rgb, whole.rgb) << band;
}

TEST(Artwork, ReadingPastTheLastRowIsAnError) {
  const auto art = Artwork::Open(kData + "no-cut.pdf");
  auto r = art->Render(10, 2);
  std::vector<std::uint8_t> row(30);
  r->ReadRow(row);
  r->ReadRow(row);
  EXPECT_THROW(r->ReadRow(row), ArtworkError);
  EXPECT_THROW(art->Render(0, 10), ArtworkError);
  EXPECT_THROW(art->Render(kMaxRenderWidth + 1, 10), ArtworkError);
}

TEST(Artwork, BrokenFilesAreRefusedWithTheirName) {
  struct Case {
    std::string file, why;
  };
  for (const Case &c : {
           Case{"garbage.pdf", "cannot be read"},
           Case{"truncated.pdf", "damaged"},
           Case{"unclosed.svg", "cannot be read"},
           Case{"not-svg.svg", "root element is not <svg>"},
       }) {
    try {
      Artwork::Open(kBad + c.file);
      ADD_FAILURE() << c.file << " was accepted";
    } catch (const ArtworkError &e) {
      const std::string m = e.what();
      EXPECT_NE(m.find(c.file), std::string::npos) << m;
      EXPECT_NE(m.find(c.why), std::string::npos) << m;
    }
  }
  ArtworkOptions second;
  second.page = 1;
  EXPECT_THROW(Artwork::Open(kData + "no-cut.pdf", second), ArtworkError);
  EXPECT_THROW(Artwork::Open(kData + "make_fixtures.py"), ArtworkError);
}

TEST(Artwork, FormatComesFromTheContent) {
  struct Case {
    std::string head;
    std::optional<Format> format;
  };
  for (const Case &c : {
           Case{"%PDF-1.4\n", Format::Pdf},
           Case{"junk before %PDF-1.7", Format::Pdf},
           Case{"<?xml version=\"1.0\"?>\n<svg>", Format::Svg},
           Case{"\xEF\xBB\xBF  <svg xmlns=\"x\">", Format::Svg},
           Case{"<!-- c -->\n<svg>", Format::Svg},
           Case{"<?xml version=\"1.0\"?><html/>", std::nullopt},
           Case{"\x89PNG\r\n", std::nullopt},
           Case{"", std::nullopt},
       }) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t *>(c.head.data()),
                                              c.head.size());
    EXPECT_EQ(SniffFormat(bytes), c.format) << c.head;
  }
}

}  // namespace
}  // namespace kv::artwork

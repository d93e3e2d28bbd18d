// What `kvhost explain --png` draws for a print of artwork: the knife path
// over the picture, where the artwork's cut paths were drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/stream_reader.h"
#include "tools/artwork/artwork.h"
#include "tools/kvhost/stream_render.h"

namespace {

TEST(ExplainPicture, KnifePathLiesWhereTheArtworkDrewIt) {
  const auto art = kv::artwork::Artwork::Open(std::string(KV_TEST_DATA_DIR) +
                                              "/tools/artwork/data/cut-shapes.pdf");
  // A 100 x 60 mm print at 254 dpi: ten picture pixels per millimetre.
  std::string s = kv::device::EncodeJobHeader(false, 1000, 600);
  // One blank pass gives the picture its length.
  s += kv::device::EncodeRibbonSelect(0x01);
  std::vector<std::uint8_t> levels(1008, 0);
  const std::size_t n = kv::device::PackRow(levels.data(), 1000, 1);
  std::vector<std::uint8_t> packed(kv::device::PackBitsBound(n));
  const std::size_t c = kv::device::PackBitsEncode({levels.data(), n}, packed);
  const auto header = kv::device::EncodeRowHeader(c);
  for (int y = 0; y < 600; ++y) {
    s.append(reinterpret_cast<const char *>(header.data()), header.size());
    s.append(reinterpret_cast<const char *>(packed.data()), c);
  }
  s += kv::device::kEndOfPass;
  s += kv::device::EncodeCutHeader(false, 3.0f, 30);
  for (const auto &c : art->PlacedCuts(1, 1, {0, 0})) {
    s += kv::device::EncodeCutPoint(6, static_cast<float>(c.points[0].x),
                                    static_cast<float>(c.points[0].y));
    for (std::size_t i = 1; i <= c.points.size(); ++i) {
      if (i == c.points.size() && !c.closed) break;
      const auto &p = c.points[i % c.points.size()];
      s += kv::device::EncodeCutPoint(0, static_cast<float>(p.x), static_cast<float>(p.y));
    }
  }
  s += kv::device::kCutTrailer;
  s += kv::device::kDocumentTrailer;
  const auto stream = kv::device::ReadDeviceStream(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(s.data()), s.size()));
  ASSERT_TRUE(stream.problems.empty()) << stream.problems[0].what;
  kvhost::RenderOptions o;
  o.xdpi = o.ydpi = 254;
  const auto img = kvhost::RenderStream(stream, o);
  ASSERT_EQ(img.width, 1000);
  ASSERT_EQ(img.height, 600);
  auto knife = [&](double xMm, double yMm) {
    const auto *p = &img.pixels[(static_cast<std::size_t>(yMm * 10) * img.width +
                                 static_cast<std::size_t>(xMm * 10)) *
                                3];
    return p[0] == 255 && p[1] == 0 && p[2] == 40;
  };
  EXPECT_TRUE(knife(50, 5));    // the frame's top edge
  EXPECT_TRUE(knife(5, 30));    // its left edge
  EXPECT_TRUE(knife(80, 20));   // the circle's top
  EXPECT_TRUE(knife(90, 30));   // its right
  EXPECT_TRUE(knife(10, 50));   // where the curve starts
  EXPECT_FALSE(knife(80, 30));  // the circle's centre
  EXPECT_FALSE(knife(50, 30));
}

}  // namespace

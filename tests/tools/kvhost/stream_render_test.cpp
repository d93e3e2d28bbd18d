/*
 * Builds device streams with the driver's encoders, parses them with ReadDeviceStream and checks
 * what the kvhost renderer and describer make of them. MakeStream supplies the input for all the
 * tests: its callback decides which dots are inked, so the expected colours and percentages can be
 * worked out by hand. Encoder, reader and renderer therefore have to agree for a test to pass.
 */
#include "tools/kvhost/stream_render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/stream_reader.h"

namespace {

using namespace kv::device;

// A small device stream made with the driver's own encoders: `dots` wide, one
// pass per ribbon byte, each row inking the dots that `inked(pass, row, dot)`
// says, then one cut block and the trailer.
template <typename Inked>
std::vector<std::uint8_t> MakeStream(int dots, int rows, const std::vector<std::uint8_t> &ribbons,
                                     int bits, Inked inked) {
  std::string s = EncodeJobHeader(false, dots, rows);
  for (std::size_t p = 0; p < ribbons.size(); ++p) {
    s += EncodeRibbonSelect(ribbons[p]);
    for (int y = 0; y < rows; ++y) {
      std::vector<std::uint8_t> levels(static_cast<std::size_t>(dots) + 8, 0);
      // An inked dot gets the highest level its depth can hold: 3 at two bits, 1 at one bit.
      for (int x = 0; x < dots; ++x)
        levels[static_cast<std::size_t>(x)] =
            inked(static_cast<int>(p), y, x) ? (bits == 2 ? 3 : 1) : 0;
      const std::size_t n = PackRow(levels.data(), dots, bits);
      // PackBits can make a row longer, so the buffer is sized for the worst case. Only the c
      // bytes really produced go into the stream.
      std::vector<std::uint8_t> packed(PackBitsBound(n));
      const std::size_t c = PackBitsEncode({levels.data(), n}, packed);
      // The row header carries the compressed length, so the row has to be packed before its
      // header can be written.
      const auto header = EncodeRowHeader(c);
      s.append(reinterpret_cast<const char *>(header.data()), header.size());
      s.append(reinterpret_cast<const char *>(packed.data()), c);
    }
    s += kEndOfPass;
  }
  s += EncodeCutHeader(false, 3.0f, 30);
  // Code 6 moves the knife to the start and code 0 cuts to the next point. This gives the one
  // move, the one cut and the 2 mm extent that the description test looks for.
  s += EncodeCutPoint(6, 0.0f, 0.0f);
  s += EncodeCutPoint(0, 2.0f, 0.0f);
  s += kCutTrailer;
  s += kDocumentTrailer;
  return {s.begin(), s.end()};
}

TEST(StreamRender, PassesCompositeInTheirRibbonColours) {
  // Yellow on the left half, cyan on the top half: the top-left quarter is
  // both (green), the bottom right stays white media.
  const auto bytes = MakeStream(64, 64, {0x03, 0x01}, 1,
                                [](int pass, int y, int x) { return pass == 0 ? x < 32 : y < 32; });
  const auto stream = ReadDeviceStream(bytes);
  // The message is evaluated only on failure, when the list holds at least one problem to index.
  ASSERT_TRUE(stream.problems.empty()) << stream.problems[0].what;
  kvhost::RenderOptions opt;
  // The limit equals the stream's size, so one dot becomes one pixel and the quarters can be
  // sampled directly.
  opt.maxSide = 64;
  const auto img = kvhost::RenderStream(stream, opt);
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 64);
  auto px = [&](int x, int y) {
    const auto *p = &img.pixels[(static_cast<std::size_t>(y) * 64 + x) * 3];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  // Expected colours are taken from the ribbon table, so the test holds the renderer to that table
  // and not to fixed numbers.
  const auto yellow = kvhost::DescribeRibbon(0x03, 0), cyan = kvhost::DescribeRibbon(0x01, 0);
  EXPECT_EQ(px(60, 60), (std::array<int, 3>{255, 255, 255}));
  EXPECT_EQ(px(10, 50), (std::array<int, 3>{yellow.r, yellow.g, yellow.b}));
  EXPECT_EQ(px(50, 20), (std::array<int, 3>{cyan.r, cyan.g, cyan.b}));
  // The overlap is held to loose limits, because the exact green depends on how the two ribbon
  // colours combine.
  const auto both = px(10, 20);
  EXPECT_LT(both[0], 40);   // no red left
  EXPECT_GT(both[1], 100);  // green
  EXPECT_LT(both[2], 40);   // yellow took the blue
}

TEST(StreamRender, ReducesLargeJobsByAveragingCoverage) {
  // Every other dot inked: at a quarter of the size each pixel is half covered.
  const auto bytes = MakeStream(256, 256, {0x00}, 1, [](int, int, int x) { return x % 2 == 0; });
  kvhost::RenderOptions opt;
  opt.maxSide = 64;
  const auto img = kvhost::RenderStream(ReadDeviceStream(bytes), opt);
  ASSERT_EQ(img.width, 64);
  // The green byte of pixel 20, 20. The 64 in the index is the image width asserted just above.
  const int v = img.pixels[(20 * 64 + 20) * 3 + 1];
  const auto black = kvhost::DescribeRibbon(0x00, 0);
  // Each pixel spans four dots across, two of them inked, so it lies midway between white and the
  // ribbon colour. Picking a single dot would give one of the two extremes.
  EXPECT_NEAR(v, (255 + black.g) / 2, 2);
}

TEST(StreamRender, BitsPerDotFollowTheRowsOrTheOption) {
  // A row of 100 dots needs 13 bytes at one bit per dot and 25 at two, so the row length can tell
  // the depths apart. An option of 0 asks for this inference, and another value overrides it, even
  // against the rows.
  const auto one =
      ReadDeviceStream(MakeStream(100, 2, {0x00}, 1, [](int, int, int) { return true; }));
  const auto two =
      ReadDeviceStream(MakeStream(100, 2, {0x00}, 2, [](int, int, int) { return true; }));
  EXPECT_EQ(kvhost::InferBitsPerDot(one, 0), 1);
  EXPECT_EQ(kvhost::InferBitsPerDot(two, 0), 2);
  EXPECT_EQ(kvhost::InferBitsPerDot(one, 2), 2);
}

TEST(StreamRender, DescriptionNamesPassesCutsAndProblems) {
  auto bytes = MakeStream(80, 10, {0x03, 0x02, 0x01, 0x00}, 1,
                          [](int pass, int, int x) { return pass == 2 && x < 40; });
  kvhost::RenderOptions opt;
  std::string text = kvhost::DescribeStream(ReadDeviceStream(bytes), opt, bytes.size());
  EXPECT_NE(text.find("Pass 1: yellow, 10 rows"), std::string::npos) << text;
  EXPECT_NE(text.find("Pass 3: cyan, 10 rows"), std::string::npos) << text;
  EXPECT_NE(text.find("50.00% of dots inked"), std::string::npos) << text;
  EXPECT_NE(text.find("1 cuts, 1 moves"), std::string::npos) << text;
  EXPECT_NE(text.find("within (0.00, 0.00) - (2.00, 0.00) mm"), std::string::npos) << text;
  EXPECT_NE(text.find("The stream is well formed."), std::string::npos) << text;
  // The trailer is the last thing MakeStream appends, so cutting its length off leaves everything
  // before it intact. The loss must show both as a missing trailer and as a problem with its
  // position.
  bytes.resize(bytes.size() - kDocumentTrailer.size());  // a stream cut short
  text = kvhost::DescribeStream(ReadDeviceStream(bytes), opt, bytes.size());
  EXPECT_NE(text.find("Document trailer: missing"), std::string::npos) << text;
  EXPECT_NE(text.find("PROBLEM at byte"), std::string::npos) << text;
}

}  // namespace

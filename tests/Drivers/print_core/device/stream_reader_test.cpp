#include "Drivers/print_core/device/stream_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {
namespace {

using namespace std::string_literals;

DecodedStream Read(const std::string &s) {
  return ReadDeviceStream({reinterpret_cast<const std::uint8_t *>(s.data()), s.size()});
}

std::string Row(const std::string &compressed) {
  const auto h = EncodeRowHeader(compressed.size());
  return std::string(h.begin(), h.end()) + compressed;
}

// A small valid stream and the offsets of its parts.
struct Sample {
  Sample() {
    s = EncodeJobHeader(false, 100, 2);
    ribbon = s.size();
    s += EncodeRibbonSelect(0x03);
    row = s.size();
    s += Row("\x01\x00\x00"s);
    s += kEndOfPass;
    cut = s.size();
    s += EncodeCutHeader(false, 3.0f, 30);
    point = s.size();
    s += "PU;PA400,100;PD-8,0;";
    s += kCutTrailer;
    trailer = s.size();
    s += kDocumentTrailer;
  }
  std::string s;
  std::size_t ribbon, row, cut, point, trailer;
};

TEST(StreamReaderTest, ReadsAValidStreamWithoutProblems) {
  Sample sample;
  sample.s += "FOOTER";
  const DecodedStream d = Read(sample.s);
  EXPECT_TRUE(d.problems.empty());
  ASSERT_TRUE(d.header);
  EXPECT_FALSE(d.header->useWax);
  EXPECT_EQ(d.header->widthParam, 109);
  ASSERT_EQ(d.passes.size(), 1u);
  EXPECT_EQ(d.passes[0].offset, sample.ribbon);
  EXPECT_EQ(d.passes[0].ribbon, 0x03);
  ASSERT_EQ(d.passes[0].rows.size(), 1u);
  EXPECT_EQ(d.passes[0].rows[0].offset, sample.row);
  EXPECT_EQ(d.passes[0].rows[0].compressedSize, 3u);
  EXPECT_EQ(d.passes[0].rows[0].packed, "\x00\x00"s);
  ASSERT_EQ(d.cuts.size(), 1u);
  EXPECT_EQ(d.cuts[0].velocity, "3.0");
  EXPECT_EQ(d.cuts[0].force, 30);
  ASSERT_EQ(d.cuts[0].points.size(), 2u);
  EXPECT_EQ(d.cuts[0].points[1].offset, sample.point + 13);
  EXPECT_EQ(d.cuts[0].points[1].x, -8);
  EXPECT_EQ(d.trailerOffset, sample.trailer);
  EXPECT_EQ(d.footer, "FOOTER");
}

TEST(StreamReaderTest, ReportsDamagedPartsAtTheirOffsets) {
  struct Case {
    const char *name;
    std::string stream;
    std::size_t offset;
  };
  Sample v;
  auto replace = [&](std::size_t at, std::size_t len, const std::string &with) {
    std::string s = v.s;
    return s.replace(at, len, with);
  };
  const std::vector<Case> cases = {
      {"damaged header", replace(3, 1, "\x7F"), 3},
      {"unknown media byte", replace(19, 1, "\x18"), 19},
      {"unknown command between passes", replace(v.cut, 0, "\x1B\x7A\x01"s), v.cut},
      {"damaged ribbon selection", replace(v.ribbon + 18, 1, "\x01"), v.ribbon},
      {"control byte 128 in a row", replace(v.row + 8, 1, "\x80"), v.row + 8},
      {"literal past the row", replace(v.row + 8, 1, "\x05"), v.row + 8},
      {"row past the end of the stream", v.s.substr(0, v.row) + Row("\x01\x00\x00"s).substr(0, 9),
       v.row},
      {"unknown cut command", replace(v.point, 5, "XX;PA"), v.point},
      {"damaged cut point", replace(v.point + 5, 3, "4a0"), v.point},
      {"cut number with too many digits", replace(v.point + 5, 3, "123456789012"), v.point},
      {"missing trailer", v.s.substr(0, v.trailer), v.trailer},
  };
  for (const Case &c : cases) {
    const DecodedStream d = Read(c.stream);
    ASSERT_FALSE(d.problems.empty()) << c.name;
    EXPECT_EQ(d.problems[0].offset, c.offset) << c.name << ": " << d.problems[0].what;
  }
}

TEST(StreamReaderTest, KeepsReadingAfterAProblem) {
  Sample v;
  std::string s = v.s;
  s.insert(v.cut, "junk");
  const DecodedStream d = Read(s);
  ASSERT_EQ(d.problems.size(), 1u);
  EXPECT_EQ(d.problems[0].offset, v.cut);
  EXPECT_EQ(d.cuts.size(), 1u);  // found again at the next escape
  EXPECT_TRUE(d.trailerOffset);
}

TEST(StreamReaderTest, GivesUpAfterTooManyProblems) {
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += "\x1B?";
  const DecodedStream d = Read(junk);
  EXPECT_EQ(d.problems.size(), kMaxStreamProblems);
  EXPECT_NE(d.problems.back().what.find("too many problems"), std::string::npos);
}

TEST(StreamReaderTest, RefusesRowsBeyondTheLargestRow) {
  // 129 repeat runs of 128 bytes decode to more than any row can hold.
  std::string compressed;
  for (int i = 0; i < 129; ++i) compressed += "\x81\x00"s;
  Sample v;
  std::string s = v.s;
  s.insert(v.row, Row(compressed));
  const DecodedStream d = Read(s);
  ASSERT_FALSE(d.problems.empty());
  EXPECT_EQ(d.problems[0].offset, v.row + kRowHeaderSize + 2 * 127);
}

TEST(StreamReaderTest, RibbonSelectionInsideAPassStartsTheNext) {
  std::string s = EncodeJobHeader(true, 10, 10);
  s += EncodeRibbonSelect(0x01);
  s += Row("\x01\x00\x00"s);
  s += EncodeRibbonSelect(0x20);  // forced ribbon without an end of pass
  s += Row("\x01\x00\x00"s);
  s += kEndOfPass;
  s += Row("\x01\x00\x00"s);  // rows of a pass without selection
  s += kEndOfPass;
  s += kDocumentTrailer;
  const DecodedStream d = Read(s);
  EXPECT_TRUE(d.problems.empty());
  EXPECT_TRUE(d.header->useWax);
  ASSERT_EQ(d.passes.size(), 3u);
  EXPECT_EQ(d.passes[0].ribbon, 0x01);
  EXPECT_FALSE(d.passes[0].ended);
  EXPECT_EQ(d.passes[1].ribbon, 0x20);
  EXPECT_TRUE(d.passes[1].ended);
  EXPECT_FALSE(d.passes[2].ribbon);
  EXPECT_EQ(d.passes[2].rows.size(), 1u);
}

// Damage anywhere must give problems inside the stream, never a crash or a
// hang (the tests run under the address and undefined-behaviour checkers).
TEST(StreamReaderTest, SurvivesRandomDamage) {
  Sample v;
  std::mt19937 gen(5);
  for (int t = 0; t < 2000; ++t) {
    std::string s = v.s;
    const int edits = 1 + static_cast<int>(gen() % 4);
    for (int k = 0; k < edits && !s.empty(); ++k) {
      const std::size_t at = gen() % s.size();
      switch (gen() % 3) {
        case 0:
          s[at] = static_cast<char>(gen());
          break;
        case 1:
          s.erase(at, 1 + gen() % 16);
          break;
        default:
          s.resize(at);
          break;
      }
    }
    const DecodedStream d = Read(s);
    for (const StreamProblem &p : d.problems) ASSERT_LE(p.offset, s.size());
    for (const StreamPass &pass : d.passes) {
      for (const StreamRow &row : pass.rows) {
        ASSERT_LE(row.offset + kRowHeaderSize + row.compressedSize, s.size());
      }
    }
  }
}

TEST(StreamReaderTest, PenModeCutHeader) {
  std::string s = EncodeJobHeader(false, 10, 10);
  s += EncodeCutHeader(true, 9.0f, 1);
  s += "PD1,2;";
  s += kCutTrailer;
  s += kDocumentTrailer;
  const DecodedStream d = Read(s);
  EXPECT_TRUE(d.problems.empty());
  ASSERT_EQ(d.cuts.size(), 1u);
  EXPECT_TRUE(d.cuts[0].penMode);
  EXPECT_EQ(d.cuts[0].velocity, "4.0");
  EXPECT_EQ(d.cuts[0].force, 30);
  EXPECT_TRUE(d.cuts[0].ended);
}

}  // namespace
}  // namespace kv::device

// CMYK and 16-bit TIFF and JPEG images, written here with libtiff and
// libjpeg and read back through OpenImage as `kvhost print` reads them.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tools/kvhost/cmyk_inks.h"
#include "tools/kvhost/image_source.h"
#include "tools/kvhost/jpeg_headers.h"

namespace kvhost {
namespace {

namespace fs = std::filesystem;

// One strip, contiguous samples; `samples` holds bits/8 bytes per sample in
// host order.
void WriteTiff(const fs::path &path, std::uint32_t width, std::uint32_t height, int photometric,
               int spp, int bits, const std::vector<std::uint8_t> &samples) {
  TIFF *t = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(t, nullptr);
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, width);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, height);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, spp);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, height);
  // Bytes per row, taken from the total, so `samples` must hold whole rows and height must not be
  // 0. Six 16-bit grey samples in one row give 12.
  const std::size_t line = samples.size() / height;
  for (std::uint32_t y = 0; y < height; ++y)
    TIFFWriteScanline(t, const_cast<std::uint8_t *>(samples.data() + y * line), y, 0);
  TIFFClose(t);
}

// Copies the words in the machine's own byte order, which is what libtiff expects from its caller
// for 16-bit samples.
std::vector<std::uint8_t> Words(const std::vector<std::uint16_t> &v) {
  std::vector<std::uint8_t> b(v.size() * 2);
  std::memcpy(b.data(), v.data(), b.size());
  return b;
}

struct Row {
  std::vector<std::uint8_t> p0, p1, p2, p3;
};

// Opens the file afresh, so the single ReadRow call yields row 0. The planes are sized from the
// image's own width. A wrong kind is recorded as a failure but the row is still read, so the
// caller's comparisons run as well.
Row ReadFirstRow(const fs::path &path, PixelKind kind) {
  const auto image = OpenImage(path.string());
  EXPECT_EQ(image->kind(), kind);
  Row r{std::vector<std::uint8_t>(image->width()), std::vector<std::uint8_t>(image->width()),
        std::vector<std::uint8_t>(image->width()), std::vector<std::uint8_t>(image->width())};
  image->ReadRow(r.p0, r.p1, r.p2, r.p3);
  return r;
}

TEST(MoreImageSources, SixteenBitSamplesAreRoundedToEightBits) {
  // v / 257 to the nearest: 33024 is 128.498, 33025 128.502; the high byte
  // alone would give 129 for both and 0 for 255.
  const std::vector<std::uint16_t> grey{0, 65535, 33024, 33025, 255, 32767};
  // 255 / 257 is 0.99 and rounds up to 1, while 32767 / 257 is 127.498 and stays at 127. 65535 is
  // exactly 255 * 257, so white is kept whole.
  const std::vector<std::uint8_t> want{0, 255, 128, 129, 1, 127};
  kvtest::TempDir dir;
  WriteTiff(dir / "grey.tif", 6, 1, PHOTOMETRIC_MINISBLACK, 1, 16, Words(grey));
  const Row g = ReadFirstRow(dir / "grey.tif", PixelKind::Rgb);
  // Grey must come out the same in the blue and the red plane.
  EXPECT_EQ(g.p0, want);
  EXPECT_EQ(g.p2, want);
  // RGB: red, green, blue go to planes 2, 1, 0.
  WriteTiff(dir / "rgb.tif", 1, 1, PHOTOMETRIC_RGB, 3, 16, Words({33025, 255, 65535}));
  const Row c = ReadFirstRow(dir / "rgb.tif", PixelKind::Rgb);
  EXPECT_EQ(c.p2[0], 129);
  EXPECT_EQ(c.p1[0], 1);
  EXPECT_EQ(c.p0[0], 255);
  EXPECT_EQ(c.p3[0], 0);
}

TEST(MoreImageSources, EightBitRgbTiffRowsInEveryLayout) {
  // Planes come out blue, green, red, with plane 3 cleared; an alpha sample
  // puts the colour on white, any other extra sample is skipped. Plane 3 is
  // filled beforehand so that a row left unwritten shows.
  struct Case {
    const char *name;
    int spp;
    int extra;  // -1: no extra-samples tag
    std::vector<std::uint8_t> samples;
    std::vector<std::uint8_t> blue, green, red;
  };
  // In the second case the extra samples are all 0: read as alpha they would turn the whole row
  // white, so the unchanged colours show they are skipped. In the third case the middle pixel 1,
  // 2, 0 has alpha 0 and becomes 255 in all three planes, while its neighbours with alpha 255 keep
  // their colours.
  const std::vector<Case> cases{
      {"rgb", 3, -1, {10, 100, 200, 0, 1, 255, 7, 8, 9}, {200, 255, 9}, {100, 1, 8}, {10, 0, 7}},
      {"rgb-unspecified-extra",
       4,
       EXTRASAMPLE_UNSPECIFIED,
       {10, 100, 200, 0, 0, 1, 255, 0, 7, 8, 9, 0},
       {200, 255, 9},
       {100, 1, 8},
       {10, 0, 7}},
      {"rgb-alpha",
       4,
       EXTRASAMPLE_UNASSALPHA,
       {10, 100, 200, 255, 0, 1, 2, 0, 7, 8, 9, 255},
       {200, 255, 9},
       {100, 255, 8},
       {10, 255, 7}},
  };
  kvtest::TempDir dir;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = dir.path() / (std::string(c.name) + ".tif");
    TIFF *t = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, 3u);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, 1u);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, c.spp);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 1u);
    // Without the tag the plain RGB case has no extra samples to describe. libtiff takes this tag
    // as a count followed by a pointer to 16-bit values, hence the one-element array.
    if (c.extra >= 0) {
      const std::uint16_t kinds[1] = {static_cast<std::uint16_t>(c.extra)};
      TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, kinds);
    }
    TIFFWriteScanline(t, const_cast<std::uint8_t *>(c.samples.data()), 0, 0);
    TIFFClose(t);
    const auto image = OpenImage(path.string());
    ASSERT_EQ(image->kind(), PixelKind::Rgb);
    Row r{std::vector<std::uint8_t>(3), std::vector<std::uint8_t>(3), std::vector<std::uint8_t>(3),
          std::vector<std::uint8_t>(3, 77)};
    image->ReadRow(r.p0, r.p1, r.p2, r.p3);
    EXPECT_EQ(r.p0, c.blue);
    EXPECT_EQ(r.p1, c.green);
    EXPECT_EQ(r.p2, c.red);
    EXPECT_EQ(r.p3, std::vector<std::uint8_t>(3, 0));
  }
}

TEST(MoreImageSources, CmykTiffRowsAreInkCodePixels) {
  kvtest::TempDir dir;
  const std::vector<std::uint8_t> px{100, 150, 200, 50, 0, 0, 0, 0};
  // The expected pixel comes from the conversion itself, so this test covers how the reader feeds
  // it and lays out the result. The ink arithmetic has its own tests.
  const InkCodePixel want = CmykToInkCode(100, 150, 200, 50);
  for (const int bits : {8, 16}) {
    std::vector<std::uint8_t> samples = px;
    if (bits == 16) {
      std::vector<std::uint16_t> w;
      // Multiplying by 257 spreads a byte exactly over 16 bits: 100 becomes 25700, and 25700 / 257
      // is 100 again. Both depths must therefore give the same ink-code pixel.
      for (auto v : px) w.push_back(static_cast<std::uint16_t>(v * 257));
      samples = Words(w);
    }
    WriteTiff(dir / "cmyk.tif", 2, 1, PHOTOMETRIC_SEPARATED, 4, bits, samples);
    const Row r = ReadFirstRow(dir / "cmyk.tif", PixelKind::InkCodes);
    EXPECT_EQ(r.p0[0], want.a0) << bits;
    EXPECT_EQ(r.p1[0], want.a1) << bits;
    EXPECT_EQ(r.p2[0], want.a2) << bits;
    EXPECT_EQ(r.p3[0], want.code) << bits;
    // The second pixel is 0, 0, 0, 0. The bytes are unsigned and added as int, so the sum is 0
    // only when all three amounts are 0.
    EXPECT_EQ(r.p0[1] + r.p1[1] + r.p2[1], 0) << "paper carries no ink";
  }
}

// A JPEG of solid pixels; CMYK written inverted as Adobe's files are.
void WriteJpeg(const fs::path &path, int width, int height, J_COLOR_SPACE space, int components,
               const std::vector<std::uint8_t> &pixel, bool truncate = false) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  // The error manager has to be in place before jpeg_create_compress, which may already report
  // through it.
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  // With a null buffer and size 0, jpeg_mem_dest allocates the memory itself and may replace it as
  // the data grows. Both variables hold their final values only after jpeg_finish_compress, and
  // the buffer is then the caller's to free.
  unsigned char *mem = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &mem, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = components;
  c.in_color_space = space;
  // The defaults depend on in_color_space, so this must come after the input format is set and
  // before the quality, which it would otherwise reset.
  jpeg_set_defaults(&c);
  // Quality 100 keeps the quantisation loss small, which lets the tests compare solid colours
  // within a few levels.
  jpeg_set_quality(&c, 100, TRUE);
  jpeg_start_compress(&c, TRUE);
  std::vector<std::uint8_t> row;
  for (int x = 0; x < width; ++x)
    for (const auto v : pixel) row.push_back(space == JCS_CMYK ? 255 - v : v);
  for (int y = 0; y < height; ++y) {
    // A file to cut short gets busy rows, so its cut falls inside the data.
    if (truncate)
      for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(y) * 13) % 256);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // The size is read after finishing, when the whole file is in memory. Half of it still includes
  // the headers at the front, so the damage lies in the picture data.
  const std::size_t keep = truncate ? size / 2 : size;
  kvtest::WriteFile(path, std::string(reinterpret_cast<const char *>(mem), keep));
  jpeg_destroy_compress(&c);
  std::free(mem);
}

TEST(MoreImageSources, JpegImagesInGreyRgbAndCmyk) {
  kvtest::TempDir dir;
  WriteJpeg(dir / "rgb.jpg", 16, 16, JCS_RGB, 3, {200, 100, 30});
  const Row rgb = ReadFirstRow(dir / "rgb.jpg", PixelKind::Rgb);
  // The picture is one solid colour, so any column would do. The allowance of 3 covers JPEG's
  // colour conversion and rounding.
  EXPECT_NEAR(rgb.p2[5], 200, 3);
  EXPECT_NEAR(rgb.p1[5], 100, 3);
  EXPECT_NEAR(rgb.p0[5], 30, 3);
  WriteJpeg(dir / "grey.jpg", 16, 16, JCS_GRAYSCALE, 1, {77});
  const Row grey = ReadFirstRow(dir / "grey.jpg", PixelKind::Rgb);
  // Grey skips the colour conversion, so it is held to 1 level, and planes 0 and 2 must agree
  // exactly.
  EXPECT_NEAR(grey.p0[3], 77, 1);
  EXPECT_EQ(grey.p0[3], grey.p2[3]);
  WriteJpeg(dir / "cmyk.jpg", 16, 16, JCS_CMYK, 4, {0, 0, 0, 255});
  const Row k = ReadFirstRow(dir / "cmyk.jpg", PixelKind::InkCodes);
  // Black alone: the code names black first, and black carries it all.
  EXPECT_EQ(k.p3[2] & 1, 1);
  // Inverted input read without turning it back would give full cyan, magenta and yellow and no
  // black. The small allowances on this amount and on the other two leave room for JPEG loss.
  EXPECT_NEAR(k.p0[2], 255, 2);
  EXPECT_LE(k.p1[2] + k.p2[2], 4);
}

TEST(MoreImageSources, BrokenJpegIsRefusedNotPaintedGrey) {
  kvtest::TempDir dir;
  WriteJpeg(dir / "cut.jpg", 256, 256, JCS_RGB, 3, {10, 20, 30}, true);
  // Opening must succeed although the file is cut short, because the headers are intact. The error
  // is expected later, from ReadRow.
  const auto image = OpenImage((dir / "cut.jpg").string());
  std::vector<std::uint8_t> a(256), b(256), c(256), d(256);
  int rows = 0;
  // The counter moves on only after ReadRow returns, so it ends as the number of rows delivered.
  // If nothing is thrown it reaches 256 and the last check on it fails. An exception that is not a
  // std::runtime_error escapes and fails the test too.
  try {
    for (; rows < 256; ++rows) image->ReadRow(a, b, c, d);
  } catch (const std::runtime_error &e) {
    // The message has to name the file, so that a user printing several can tell which one is
    // damaged.
    EXPECT_NE(std::string(e.what()).find("cut.jpg"), std::string::npos) << e.what();
  }
  EXPECT_GT(rows, 0) << "the first half of the file is readable";
  EXPECT_LT(rows, 256) << "the missing half was painted in";
  // The first four bytes are a JPEG start marker and an APP0 marker, then plain text follows.
  // Unlike the file above, this one must be refused on opening, before a row is asked for.
  kvtest::WriteFile(dir / "head.jpg", std::string("\xFF\xD8\xFF\xE0 not a jpeg", 15));
  EXPECT_THROW(OpenImage((dir / "head.jpg").string()), std::runtime_error);
}

}  // namespace
}  // namespace kvhost

/*
 * Codes pictures to and from PNG in memory through libpng, and reads picture files that hold
 * either PNG or BMP data. libpng moves bytes through the callbacks here, writing to a growing
 * vector and reading through a bounded cursor. Its errors leave by longjmp to the setjmp in
 * EncodePng or DecodePng, which turn them into an empty result. ReadPictureFile checks the kind
 * and size of the file, loads it whole and picks the decoder from the first two bytes.
 */
#include "Drivers/dialogs/samples/png_picture.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Drivers/Gamut/colour/preview/bmp_file.h"
#include "Drivers/dialogs/common/bitmap_picture.h"

namespace kv::dialogs {
namespace {

// A damaged file is an answer, not news: libpng's own handler would print
// every one.
void OnError(png_structp png, png_const_charp) {
  // libpng requires that an error handler does not return; the 1 makes the setjmp in the coding
  // function take its failure branch.
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// libpng's structures, freed however the coding ends.
class PngWrite {
 public:
  PngWrite() {
    png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  // When creation failed the pointers are still null, which libpng's destroy functions accept.
  ~PngWrite() { png_destroy_write_struct(&png_, &info_); }
  PngWrite(const PngWrite &) = delete;
  PngWrite &operator=(const PngWrite &) = delete;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

class PngRead {
 public:
  PngRead() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_) info_ = png_create_info_struct(png_);
  }
  ~PngRead() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngRead(const PngRead &) = delete;
  PngRead &operator=(const PngRead &) = delete;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

// The read position in a borrowed byte vector, which must outlive the decoding; at never passes
// the vector's size.
struct ReadCursor {
  const std::vector<std::uint8_t> *bytes;
  std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t n) {
  auto *c = static_cast<ReadCursor *>(png_get_io_ptr(png));
  // Comparing with the bytes left, rather than adding n to at, cannot overflow. png_error does not
  // return, so a short input never reaches the copy.
  if (n > c->bytes->size() - c->at) png_error(png, "truncated");
  std::memcpy(out, c->bytes->data() + c->at, n);
  c->at += n;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t n) {
  auto *out = static_cast<std::vector<std::uint8_t> *>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}

void Flush(png_structp) {}

// The picture's rows, made before the coder runs (nothing may be allocated
// with automatic lifetime between setjmp and a longjmp).
std::vector<png_bytep> Rows(std::vector<std::uint8_t> &pixels, int width, int height) {
  // The rows point into pixels, so that vector must not be resized while they are in use. Rows are
  // packed without padding: at width 240, row 2 starts at byte 1440.
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] = pixels.data() + static_cast<std::size_t>(y) * width * 3;
  return rows;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const ui::Picture &picture) {
  // The byte count must match exactly, because libpng takes width x 3 bytes from each row pointer
  // without knowing where the buffer ends.
  if (picture.Empty() || picture.width > kMaxPictureFileSide ||
      picture.height > kMaxPictureFileSide ||
      picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
    return {};
  // libpng's row pointers are not const, so the rows are made over a copy and not over the
  // caller's picture.
  std::vector<std::uint8_t> pixels = picture.rgb;
  std::vector<png_bytep> rows = Rows(pixels, picture.width, picture.height);
  std::vector<std::uint8_t> out;
  PngWrite w;
  if (!w.png_ || !w.info_) return {};
  // An error in any libpng call below comes back here with a non-zero value; the partly written
  // output is dropped and w frees the structures on return.
  if (setjmp(png_jmpbuf(w.png_))) return {};
  png_set_write_fn(w.png_, &out, WriteBytes, Flush);
  png_set_IHDR(w.png_, w.info_, static_cast<png_uint_32>(picture.width),
               static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(w.png_, w.info_);
  png_write_image(w.png_, rows.data());
  png_write_end(w.png_, nullptr);
  return out;
}

std::optional<ui::Picture> DecodePng(const std::vector<std::uint8_t> &bytes) {
  // The signature is only compared here, not consumed: the cursor starts at 0 because
  // png_read_info expects to read those 8 bytes itself.
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
  ReadCursor cursor{&bytes};
  ui::Picture picture;
  std::vector<png_bytep> rows;
  PngRead r;
  if (!r.png_ || !r.info_) return std::nullopt;
  if (setjmp(png_jmpbuf(r.png_))) return std::nullopt;
  png_set_read_fn(r.png_, &cursor, ReadBytes);
  // With the limits set before the header is read, an oversized picture is refused before memory
  // is taken for its pixels.
  png_set_user_limits(r.png_, kMaxPictureFileSide, kMaxPictureFileSide);
  png_read_info(r.png_, r.info_);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0;
  png_get_IHDR(r.png_, r.info_, &w, &h, &depth, &colour, nullptr, nullptr, nullptr);
  if (w == 0 || h == 0 || w > kMaxPictureFileSide || h > kMaxPictureFileSide) return std::nullopt;
  // The four conversions together bring each accepted form to three bytes a pixel. A 16-bit grey
  // picture with alpha, for example, goes from 4 bytes a pixel to 2 without the low bytes, 4 as
  // RGB with alpha, and 3 without it.
  png_set_expand(r.png_);
  png_set_strip_16(r.png_);
  png_set_gray_to_rgb(r.png_);
  png_set_strip_alpha(r.png_);
  png_set_interlace_handling(r.png_);
  png_read_update_info(r.png_, r.info_);
  // Rows spaces its pointers w x 3 bytes apart, so any other row size after the conversions would
  // make libpng write over the next row or past the buffer.
  if (png_get_rowbytes(r.png_, r.info_) != static_cast<png_size_t>(w) * 3) return std::nullopt;
  picture.width = static_cast<int>(w);
  picture.height = static_cast<int>(h);
  picture.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
  rows = Rows(picture.rgb, picture.width, picture.height);
  png_read_image(r.png_, rows.data());
  // Reads on to the closing chunk, so a file cut off after its pixels is refused as well.
  png_read_end(r.png_, nullptr);
  return picture;
}

std::optional<ui::Picture> ReadPictureFile(const std::filesystem::path &path, std::string *why) {
  auto fail = [&](const std::string &reason) -> std::optional<ui::Picture> {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return fail("Not a picture file: " + path.string());
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Checked before loading, since the whole file is read into memory.
  if (ec || size > kMaxPictureFileBytes)
    return fail("The picture file is too large: " + path.string());
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return fail("Unable to read " + path.string());
  // The content decides and not the file's extension; data starting with BM is never tried as a
  // PNG.
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    const auto bmp = gamut::DecodeBmp(bytes);
    if (!bmp) return fail("Not a picture this program reads: " + path.string());
    return ToPicture(*bmp);
  }
  auto png = DecodePng(bytes);
  if (!png) return fail("Not a picture this program reads: " + path.string());
  return png;
}

}  // namespace kv::dialogs

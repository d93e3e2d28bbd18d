/*
 * Converts pictures between the in-memory 24-bit form and Windows bitmap bytes. EncodeBmp writes
 * one fixed layout, 54 header bytes and then bottom-up rows, while DecodeBmp checks the header and
 * the amount of data before it allocates a picture or copies a pixel. ReadBmpFile puts file checks
 * in front of DecodeBmp. The byte helpers index without bounds checks, so a caller must size or
 * check the buffer first.
 */
#include "Drivers/Gamut/colour/preview/bmp_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kv::gamut {
namespace {

constexpr std::size_t kFileHeader = 14, kInfoHeader = 40;
constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3;

// Stores the low byte first by shifting, so the result does not depend on the host's byte order.
void Put16(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFFu);
  Put16(b, at + 2, v >> 16);
}
std::uint32_t Get16(const std::vector<std::uint8_t> &b, std::size_t at) {
  return b[at] | (std::uint32_t(b[at + 1]) << 8);
}
std::uint32_t Get32(const std::vector<std::uint8_t> &b, std::size_t at) {
  return Get16(b, at) | (Get16(b, at + 2) << 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap24 &picture) {
  // Rounds up to a multiple of four: a width of 3 needs 9 bytes and takes 12. The padding bytes
  // stay zero from the vector's fill.
  const std::size_t row = (static_cast<std::size_t>(picture.Width) * 3 + 3) / 4 * 4;
  const std::size_t data = row * static_cast<std::size_t>(picture.Height);
  std::vector<std::uint8_t> b(kFileHeader + kInfoHeader + data, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, kFileHeader + kInfoHeader);
  Put32(b, 14, kInfoHeader);
  Put32(b, 18, static_cast<std::uint32_t>(picture.Width));
  Put32(b, 22, static_cast<std::uint32_t>(picture.Height));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  Put32(b, 34, static_cast<std::uint32_t>(data));
  Put32(b, 38, 2835);  // 72 dpi
  Put32(b, 42, 2835);
  for (int y = 0; y < picture.Height; ++y) {
    // The height is written as positive, which means bottom-up, so picture row 0 goes last in the
    // file.
    const std::size_t at =
        kFileHeader + kInfoHeader + row * static_cast<std::size_t>(picture.Height - 1 - y);
    std::copy_n(picture.Pixel(0, y), static_cast<std::size_t>(picture.Width) * 3, b.data() + at);
  }
  return b;
}

std::optional<Bitmap24> DecodeBmp(const std::vector<std::uint8_t> &b) {
  if (b.size() < kFileHeader + kInfoHeader || b[0] != 'B' || b[1] != 'M') return std::nullopt;
  const std::uint32_t offset = Get32(b, 10), info = Get32(b, 14);
  if (info < kInfoHeader) return std::nullopt;
  const auto width = static_cast<std::int32_t>(Get32(b, 18));
  const auto rawHeight = static_cast<std::int32_t>(Get32(b, 22));
  const std::uint32_t bits = Get16(b, 28), compression = Get32(b, 30);
  if (Get16(b, 26) != 1 || (bits != 24 && bits != 32)) return std::nullopt;
  if (compression != kBiRgb && !(bits == 32 && compression == kBiBitfields)) return std::nullopt;
  // This value has no positive counterpart in 32 bits; negating it below would overflow.
  if (rawHeight == INT32_MIN) return std::nullopt;
  const bool topDown = rawHeight < 0;
  const std::int32_t height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
    return std::nullopt;
  const std::size_t bytesPerPixel = bits / 8;
  const std::size_t row = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  // The offset is tested first so that the unsigned subtraction cannot wrap. The sides are already
  // limited, so the product is at most 4096 * 4 * 4096 bytes.
  if (offset > b.size() || b.size() - offset < row * static_cast<std::size_t>(height))
    return std::nullopt;
  Bitmap24 pic(width, height);
  for (int y = 0; y < height; ++y) {
    const int fileRow = topDown ? y : height - 1 - y;
    const std::uint8_t *src = b.data() + offset + row * static_cast<std::size_t>(fileRow);
    for (int x = 0; x < width; ++x)
      std::copy_n(src + static_cast<std::size_t>(x) * bytesPerPixel, 3, pic.Pixel(x, y));
  }
  return pic;
}

std::optional<Bitmap24> ReadBmpFile(const std::filesystem::path &path) {
  // The error_code overloads report a missing or unreadable path through ec instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxBmpFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  // Reads raw bytes with no skipping of whitespace. If the stream did not open, the buffer is
  // empty and DecodeBmp refuses it by its size.
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
  return DecodeBmp(b);
}

}  // namespace kv::gamut

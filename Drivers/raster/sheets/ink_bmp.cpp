/*
 * Converts between 32-bit Windows bitmap files and InkBitmap; the four bytes of a pixel are copied
 * unchanged, so the fourth carries the ink code both ways. ReadInkBmp loads a file within the size
 * cap and hands its bytes to DecodeInkBmp, which checks the headers and the pixel extent before it
 * allocates the picture. What these checks refuse comes back as a message instead of a bitmap.
 * EncodeInkBmp writes a 54-byte header followed by the pixels.
 */
#include "Drivers/raster/sheets/ink_bmp.h"

#include <cstring>
#include <fstream>

namespace kv::raster {

namespace {

constexpr std::size_t kFileHeaderBytes = 14;
constexpr std::size_t kInfoHeaderBytes = 40;
constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3;

// Assembles little-endian bytes one by one, so neither alignment nor the host's byte order
// matters; the caller must have checked that at + 3 lies inside b.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
         std::uint32_t{b[at + 3]} << 24;
}
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
void Put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::variant<InkBitmap, std::string> DecodeInkBmp(std::span<const std::uint8_t> b) {
  // The 54 bytes required here cover every header field read below and keep the later b.size() -
  // 14 from wrapping.
  if (b.size() < kFileHeaderBytes + kInfoHeaderBytes || b[0] != 'B' || b[1] != 'M')
    return std::string("This is not a Windows bitmap.");
  const std::uint32_t offBits = U32(b, 10);
  const std::uint32_t infoSize = U32(b, 14);
  if (infoSize < kInfoHeaderBytes || infoSize > b.size() - kFileHeaderBytes)
    return std::string("The bitmap's header is damaged.");
  const auto width = static_cast<std::int32_t>(U32(b, 18));
  const auto height = static_cast<std::int32_t>(U32(b, 22));
  const std::uint16_t bits = U16(b, 28);
  const std::uint32_t compression = U32(b, 30);
  if (bits != 32 || (compression != kBiRgb && compression != kBiBitfields))
    return "A saved patch file must be an uncompressed bitmap of 32 bits a pixel (this one has " +
           std::to_string(bits) + " bits).";
  // A negative height marks top-down rows. It is widened before the negation because -2^31 has no
  // positive 32-bit counterpart.
  const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
  if (width < 1 || rows < 1 || std::int64_t{width} * rows > kMaxSheetPixels)
    return "A bitmap of " + std::to_string(width) + " x " + std::to_string(rows) +
           " pixels cannot be printed as patches.";
  // Summed in 64 bits so a large offBits cannot wrap: 2 x 3 pixels at offset 54 need 54 + 24 = 78
  // bytes.
  const std::uint64_t need = std::uint64_t{offBits} + std::uint64_t(width) * rows * 4;
  if (offBits < kFileHeaderBytes + infoSize || need > b.size())
    return std::string("The bitmap file is shorter than its pixels.");
  InkBitmap out(width, static_cast<int>(rows));
  const bool topDown = height < 0;
  for (std::int64_t y = 0; y < rows; ++y) {
    // InkBitmap keeps its top row first, so in a bottom-up file of 3 rows y = 0 reads file row 2.
    // Rows of 4-byte pixels need no padding.
    const std::int64_t fileRow = topDown ? y : rows - 1 - y;
    std::memcpy(out.Row(static_cast<int>(y)),
                b.data() + offBits + static_cast<std::size_t>(fileRow) * width * 4,
                static_cast<std::size_t>(width) * 4);
  }
  return out;
}

std::variant<InkBitmap, std::string> ReadInkBmp(const std::filesystem::path &path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return "Cannot read \"" + path.string() + "\": " + ec.message();
  if (size > kMaxInkFileBytes) return "\"" + path.string() + "\" is too large for a patch file.";
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Also catches a failed open and a file that shrank after its size was taken, since a short read
  // sets the fail state.
  if (!in) return "Cannot read \"" + path.string() + "\".";
  return DecodeInkBmp(bytes);
}

std::vector<std::uint8_t> EncodeInkBmp(const InkBitmap &bitmap) {
  const std::size_t pixels = static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4;
  const std::size_t off = kFileHeaderBytes + kInfoHeaderBytes;
  std::vector<std::uint8_t> b(off + pixels, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, static_cast<std::uint32_t>(off));
  Put32(b, 14, kInfoHeaderBytes);
  Put32(b, 18, static_cast<std::uint32_t>(bitmap.width()));
  Put32(b, 22, static_cast<std::uint32_t>(bitmap.height()));
  // The format requires one plane; the compression field at 30 stays 0, uncompressed.
  b[26] = 1;
  b[28] = 32;
  Put32(b, 34, static_cast<std::uint32_t>(pixels));
  for (int y = 0; y < bitmap.height(); ++y)
    std::memcpy(
        b.data() + off + static_cast<std::size_t>(bitmap.height() - 1 - y) * bitmap.width() * 4,
        bitmap.Row(y), static_cast<std::size_t>(bitmap.width()) * 4);
  return b;
}

}  // namespace kv::raster

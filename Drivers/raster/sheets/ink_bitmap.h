#pragma once
// The pictures calibration sheets are drawn into. An ink bitmap holds four
// bytes per pixel: three ink amounts (0 = none, 255 = full) and the ink code
// naming the inks they go to, the pixel form of image type 5. A carrier
// bitmap holds three amounts per pixel; a six-ink sheet is a pair of them
// (black, cyan, magenta on the first; yellow, orange, green on the second).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace kv::raster {

// Sheets are drawn in memory; nothing a command draws comes near this, and
// a saved patch file or a host bitmap larger than it is refused.
inline constexpr std::int64_t kMaxSheetPixels = std::int64_t{1} << 26;

inline constexpr std::uint8_t kInkCodeCmy = 0;    // cyan, magenta, yellow with black generation
inline constexpr std::uint8_t kInkCodeBlack = 1;  // black only, amount in byte 0

struct InkPixel {
  std::uint8_t v0 = 0, v1 = 0, v2 = 0, code = kInkCodeBlack;
  bool operator==(const InkPixel &) const = default;
};
inline constexpr InkPixel kBlankPixel{0, 0, 0, kInkCodeBlack};
inline constexpr InkPixel kFullBlack{255, 0, 0, kInkCodeBlack};

// Checks a picture size before its pixels are allocated.
inline void CheckSheetSize(std::int64_t width, std::int64_t height) {
  if (width < 1 || height < 1 || width * height > kMaxSheetPixels)
    throw std::length_error("a sheet of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels cannot be drawn");
}

class InkBitmap {
 public:
  InkBitmap() = default;
  // Every pixel starts blank.
  InkBitmap(int width, int height) : width_(width), height_(height) {
    CheckSheetSize(width, height);
    bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < bytes_.size(); i += 4) bytes_[i + 3] = kInkCodeBlack;
  }
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return bytes_.empty(); }
  const std::uint8_t *Row(int y) const { return bytes_.data() + Offset(0, y); }
  std::uint8_t *Row(int y) { return bytes_.data() + Offset(0, y); }
  InkPixel At(int x, int y) const {
    const std::uint8_t *p = bytes_.data() + Offset(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  void Set(int x, int y, InkPixel v) {
    std::uint8_t *p = bytes_.data() + Offset(x, y);
    p[0] = v.v0;
    p[1] = v.v1;
    p[2] = v.v2;
    p[3] = v.code;
  }
  // Fills [x0, x1) x [y0, y1), clipped to the bitmap.
  void Fill(int x0, int y0, int x1, int y1, InkPixel v);
  // Keeps the top `height` rows.
  void CropHeight(int height);

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           4;
  }
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

class CarrierBitmap {
 public:
  CarrierBitmap() = default;
  CarrierBitmap(int width, int height) : width_(width), height_(height) {
    CheckSheetSize(width, height);
    bytes_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::uint8_t *Row(int y) const {
    return bytes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 3;
  }
  std::uint8_t *Row(int y) {
    return bytes_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 3;
  }
  // Fills [x0, x1) x [y0, y1), clipped, with the three amounts in memory order.
  void Fill(int x0, int y0, int x1, int y1, std::uint8_t b0, std::uint8_t b1, std::uint8_t b2);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// Where a drawing put one patch, for the target file of a sheet.
struct PlacedPatch {
  int x = 0, y = 0, width = 0, height = 0;  // pixels
  InkPixel pixel;
};
using PatchList = std::vector<PlacedPatch>;

}  // namespace kv::raster

#pragma once
// Images for `kvhost print`, read one row at a time so a long job never holds
// the whole picture: PNG (libpng), TIFF (libtiff: RGB, grey, CIE L*a*b*,
// CMYK; 8 or 16 bits), JPEG (libjpeg) and PPM.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace kvhost {

// Rows wider or images taller than this are refused before anything is allocated.
inline constexpr std::uint32_t kMaxImageWidth = 100000;
inline constexpr std::uint32_t kMaxImageHeight = 1000000;

// InkCodes: ink-code pixels (CMYK images, see cmyk_inks.h).
enum class PixelKind { Rgb, Lab, InkCodes };

class ImageSource {
 public:
  virtual ~ImageSource() = default;
  std::uint32_t width() const { return width_; }
  std::uint32_t height() const { return height_; }
  // Dots per inch from the file, 0 when the file does not say.
  double xdpi() const { return xdpi_; }
  double ydpi() const { return ydpi_; }
  PixelKind kind() const { return kind_; }
  // Reads the next row into four byte planes of width() bytes as the host
  // hands them to the driver: RGB rows as blue, green, red, 0; Lab rows as
  // L × 255 / 100, a + 128, b + 128, 0; ink-code rows as three amounts and
  // the code. Throws on a damaged file.
  virtual void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1,
                       std::span<std::uint8_t> p2, std::span<std::uint8_t> p3) = 0;

 protected:
  std::uint32_t width_ = 0, height_ = 0;
  double xdpi_ = 0, ydpi_ = 0;
  PixelKind kind_ = PixelKind::Rgb;
};

// Opens by content (signature), not by name. Throws std::runtime_error with a
// message naming the file when it cannot be read or is not a supported image.
std::unique_ptr<ImageSource> OpenImage(const std::string &path);

}  // namespace kvhost

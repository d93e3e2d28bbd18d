#pragma once
// Rows of a picture for a driver job, read once per ribbon pass.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "tools/kvhost/image_source.h"

namespace tx40app {

class RowSource {
 public:
  virtual ~RowSource() = default;
  virtual std::uint32_t Width() const = 0;
  virtual std::uint32_t Height() const = 0;
  // Dots per inch of the picture; 0 when it does not say.
  virtual double Xdpi() const = 0;
  virtual double Ydpi() const = 0;
  virtual kvhost::PixelKind Kind() const = 0;
  // Back to the first row for the next pass. Throws std::runtime_error when
  // the rows cannot be read again as they were.
  virtual void Rewind() = 0;
  // The next row as the four planes the driver takes (see
  // kvhost::ImageSource::ReadRow). Throws std::runtime_error on a read error.
  virtual void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1,
                       std::span<std::uint8_t> p2, std::span<std::uint8_t> p3) = 0;
};

// An image file (PNG, TIFF, PPM: whatever kvhost reads), opened again for
// every pass exactly as kvhost print does. `monochrome` prints RGB rows as
// their grey. Throws std::runtime_error when the file is not a readable image.
std::unique_ptr<RowSource> OpenImageRows(const std::string &path, bool monochrome);

}  // namespace tx40app

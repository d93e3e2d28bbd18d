#pragma once
// Text on sheets comes from a font rasteriser that the platform layer
// provides; the drawings only need coverage values at pixel positions.
#include <cstdint>
#include <functional>
#include <string_view>

namespace kv::raster {

// Called once per covered pixel with its coverage, 0 = none, 255 = full.
using PlotCoverage = std::function<void(int x, int y, std::uint8_t coverage)>;

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // The distance from one line to the next at this character height.
  virtual int LineHeight(int pixelHeight) const = 0;
  // The advance width of `text` at this character height.
  virtual int TextWidth(std::string_view text, int pixelHeight) const = 0;
  // Draws `text` (8-bit, Latin-1) with the top of its line at (x, y).
  virtual void Draw(std::string_view text, int x, int y, int pixelHeight,
                    const PlotCoverage &plot) const = 0;
};

}  // namespace kv::raster

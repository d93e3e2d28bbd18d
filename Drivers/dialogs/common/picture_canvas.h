#pragma once
// Drawing into a plain RGB picture: fills, pixels, lines and dotted lines,
// clipped to the picture. Enough for the dialogs' graphs.
#include <cstdint>

#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs {

struct Rgb {
  std::uint8_t r, g, b;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kSilver{192, 192, 192};
inline constexpr Rgb kGrey{128, 128, 128};
inline constexpr Rgb kWindowFace{240, 240, 240};

class PictureCanvas {
 public:
  PictureCanvas(int width, int height, Rgb background);

  int Width() const { return picture_.width; }
  int Height() const { return picture_.height; }
  Rgb At(int x, int y) const;

  void Put(int x, int y, Rgb c);
  // Fills x0 <= x < x1, y0 <= y < y1.
  void Fill(int x0, int y0, int x1, int y1, Rgb c);
  // A line from (x0, y0) to (x1, y1), both ends drawn, width pixels wide
  // (1 or more, widened to the right and down).
  void Line(int x0, int y0, int x1, int y1, Rgb c, int width = 1);
  // A vertical line of one pixel on, one off.
  void DottedVertical(int x, int y0, int y1, Rgb c);
  // The one-pixel frame along the picture's edges.
  void Frame(Rgb c);

  ui::Picture Take() { return std::move(picture_); }
  const ui::Picture &Picture() const { return picture_; }

 private:
  ui::Picture picture_;
};

}  // namespace kv::dialogs

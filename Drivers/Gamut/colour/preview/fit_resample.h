#pragma once
// Reducing the host's picture to the preview's size.
#include "Drivers/Gamut/colour/preview/bitmap24.h"

namespace kv::gamut {

struct PictureSize {
  int Width = 0;
  int Height = 0;
};

// A picture larger than maxW x maxH in either direction is scaled by
// min(maxW / w, maxH / h), each side rounded and never below 1 pixel (a
// 1 x 1000 strip stays visible); a picture that fits keeps its size.
PictureSize FitPreviewSize(int w, int h, int maxW, int maxH);

// Area averaging down to w x h: every source pixel adds to the one to four
// target pixels it overlaps, weighted by the overlap in 1/256 steps of each
// axis; each target starts from white at the smallest weight, so a target
// nothing reaches stays white. For reductions only (w, h at most the source's).
Bitmap24 AreaAverageResample(const Bitmap24 &src, int w, int h);

}  // namespace kv::gamut

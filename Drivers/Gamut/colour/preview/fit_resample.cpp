/*
 * Chooses a preview size and shrinks a picture to it by area averaging. AreaAverageResample builds
 * one table of shares per axis, spreads each source pixel over the targets it overlaps, and
 * finally divides each target's sum by its gathered weight. An overlap area is the product of a
 * column share and a row share, which is why the axes can be prepared separately.
 */
#include "Drivers/Gamut/colour/preview/fit_resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kv::gamut {

PictureSize FitPreviewSize(int w, int h, int maxW, int maxH) {
  if (w <= maxW && h <= maxH) return {w, h};
  // The smaller ratio keeps both sides within the limits. For 1 x 1000 into 100 x 100 it is 0.1;
  // the width rounds to 0 and is raised to 1.
  const double scale = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
  const int nw = static_cast<int>(std::nearbyint(w * scale));
  const int nh = static_cast<int>(std::nearbyint(h * scale));
  return {std::clamp(nw, 1, std::max(1, maxW)), std::clamp(nh, 1, std::max(1, maxH))};
}

namespace {

// One source column's (or row's) share of the targets: at most two, because
// a source pixel is never wider than a target pixel when reducing.
struct Share {
  int target[2] = {0, 0};
  int weight[2] = {0, 0};  // 1/256 steps
  int count = 0;
};

std::vector<Share> AxisShares(int src, int dst) {
  std::vector<Share> shares(static_cast<std::size_t>(src));
  for (int s = 0; s < src; ++s) {
    // Bounds are in 1/256 of a target pixel, and each end equals the next start, so rounding
    // leaves no gaps. For 3 to 2 they are 0, 170, 341, 512: the middle pixel gives 86 to target 0
    // and 85 to target 1.
    const std::int64_t start = std::int64_t(s) * dst * 256 / src;
    const std::int64_t end = std::int64_t(s + 1) * dst * 256 / src;
    Share &sh = shares[static_cast<std::size_t>(s)];
    for (std::int64_t t = start / 256; t * 256 < end && sh.count < 2; ++t) {
      const std::int64_t lo = std::max(start, t * 256), hi = std::min(end, (t + 1) * 256);
      if (hi <= lo) continue;
      sh.target[sh.count] = static_cast<int>(std::min<std::int64_t>(t, dst - 1));
      sh.weight[sh.count] = static_cast<int>(hi - lo);
      ++sh.count;
    }
  }
  return shares;
}

}  // namespace

Bitmap24 AreaAverageResample(const Bitmap24 &src, int w, int h) {
  if (src.Empty() || w <= 0 || h <= 0) return {};
  const std::vector<Share> xs = AxisShares(src.Width, w), ys = AxisShares(src.Height, h);
  const std::size_t n = static_cast<std::size_t>(w) * h;
  // Weight 1 of white in every target, then the sources' weights.
  std::vector<std::uint64_t> sum(n * 3, 255), weight(n, 1);
  for (int y = 0; y < src.Height; ++y) {
    const Share &sy = ys[static_cast<std::size_t>(y)];
    for (int x = 0; x < src.Width; ++x) {
      const Share &sx = xs[static_cast<std::size_t>(x)];
      const std::uint8_t *p = src.Pixel(x, y);
      for (int a = 0; a < sy.count; ++a)
        for (int b = 0; b < sx.count; ++b) {
          const std::size_t t = static_cast<std::size_t>(sy.target[a]) * w + sx.target[b];
          const std::uint64_t wt = std::uint64_t(sy.weight[a]) * sx.weight[b];
          sum[t * 3] += wt * p[0];
          sum[t * 3 + 1] += wt * p[1];
          sum[t * 3 + 2] += wt * p[2];
          weight[t] += wt;
        }
    }
  }
  Bitmap24 out(w, h);
  // Half the weight is added to round to nearest. A fully covered target holds 65536 + 1, so black
  // stays black: (255 + 32768) / 65537 is 0.
  for (std::size_t t = 0; t < n; ++t)
    for (int c = 0; c < 3; ++c)
      out.Bgr[t * 3 + c] = static_cast<std::uint8_t>((sum[t * 3 + c] + weight[t] / 2) / weight[t]);
  return out;
}

}  // namespace kv::gamut

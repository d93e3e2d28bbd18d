/*
 * Turns a picture into palette indices by a nearest-colour search with error diffusion. The RGB
 * cube is first split into cells, and CellCandidates gives each a short list of entries, so the
 * pixel loop searches one list instead of the whole palette. That loop depends on its own order:
 * each pixel reads the error left by the pixels before it, in this row and the one above.
 */
#include "Drivers/Gamut/colour/preview/palette_index.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace kv::gamut {
namespace {

int CellLow(int i) {
  return i * 256 / kIndexCells;
}
// Rounds the opposite way to CellLow at some borders: 25 falls in cell 0 and 26 in cell 1, though
// CellLow(1) is 25. The boxes therefore count both ends as inside.
int CellOf(int v) {
  return v * kIndexCells / 256;
}

// Squared distance from v to [lo, hi] on one axis.
int AxisGap(int v, int lo, int hi) {
  const int d = v < lo ? lo - v : (v > hi ? v - hi : 0);
  return d * d;
}
// Distance to the farther end, squared. For v = 10 and [25, 51] this is 41 * 41 = 1681, where
// AxisGap gives 15 * 15 = 225.
int AxisFar(int v, int lo, int hi) {
  const int d = std::max(std::abs(v - lo), std::abs(v - hi));
  return d * d;
}

}  // namespace

std::vector<std::uint16_t> CellCandidates(const std::vector<Rgb8> &palette, int ci, int cj,
                                          int ck) {
  const int rlo = CellLow(ci), rhi = CellLow(ci + 1), glo = CellLow(cj), ghi = CellLow(cj + 1),
            blo = CellLow(ck), bhi = CellLow(ck + 1);
  std::vector<std::uint16_t> out;
  int bound = 1875;
  for (std::size_t e = 0; e < palette.size(); ++e) {
    const Rgb8 &c = palette[e];
    const int near = AxisGap(c.r, rlo, rhi) + AxisGap(c.g, glo, ghi) + AxisGap(c.b, blo, bhi);
    // An entry whose nearest point is no closer than an earlier entry's farthest corner cannot
    // beat that one anywhere in the cell. Entries are added in palette order, which lets the
    // lowest index win ties later.
    if (near < bound) out.push_back(static_cast<std::uint16_t>(e));
    const int far = AxisFar(c.r, rlo, rhi) + AxisFar(c.g, glo, ghi) + AxisFar(c.b, blo, bhi);
    bound = std::min(bound, far);
  }
  // Keeps the list filled for any palette with entries; IndexPicture calls front() on it
  // unchecked.
  if (out.empty())
    for (std::size_t e = 0; e < palette.size(); ++e) out.push_back(static_cast<std::uint16_t>(e));
  return out;
}

std::vector<std::uint16_t> IndexPicture(const Bitmap24 &picture, const std::vector<Rgb8> &palette) {
  if (palette.empty() || palette.size() > 65536u)
    throw std::invalid_argument("a preview palette holds 1 to 65,536 entries");
  if (picture.Empty()) return {};
  std::vector<std::vector<std::uint16_t>> cells(kIndexCells * kIndexCells * kIndexCells);
  for (int i = 0; i < kIndexCells; ++i)
    for (int j = 0; j < kIndexCells; ++j)
      for (int k = 0; k < kIndexCells; ++k)
        cells[static_cast<std::size_t>((i * kIndexCells + j) * kIndexCells + k)] =
            CellCandidates(palette, i, j, k);

  const int w = picture.Width, h = picture.Height;
  std::vector<std::uint16_t> out(static_cast<std::size_t>(w) * h);
  // Carried errors in sixteenths, one pixel of margin on either side.
  std::vector<std::array<int, 3>> here(static_cast<std::size_t>(w) + 2, {0, 0, 0}),
      next(static_cast<std::size_t>(w) + 2, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    const bool forward = y % 2 == 0;
    const int dir = forward ? 1 : -1;
    for (int n = 0; n < w; ++n) {
      const int x = forward ? n : w - 1 - n;
      const Rgb8 src = picture.Get(x, y);
      const std::array<int, 3> &carried = here[static_cast<std::size_t>(x) + 1];
      // The 8 rounds to the nearest level: source 100 with 24 carried gives (1600 + 24 + 8) / 16 =
      // 102. The cell is looked up from this corrected value, not from the source.
      const int v[3] = {std::clamp((16 * src.r + carried[0] + 8) / 16, 0, 255),
                        std::clamp((16 * src.g + carried[1] + 8) / 16, 0, 255),
                        std::clamp((16 * src.b + carried[2] + 8) / 16, 0, 255)};
      const auto &cands = cells[static_cast<std::size_t>(
          (CellOf(v[0]) * kIndexCells + CellOf(v[1])) * kIndexCells + CellOf(v[2]))];
      std::uint16_t best = cands.front();
      int bestD = std::numeric_limits<int>::max();
      for (std::uint16_t e : cands) {
        const Rgb8 &c = palette[e];
        const int d =
            (v[0] - c.r) * (v[0] - c.r) + (v[1] - c.g) * (v[1] - c.g) + (v[2] - c.b) * (v[2] - c.b);
        if (d < bestD) {
          bestD = d;
          best = e;
        }
      }
      out[static_cast<std::size_t>(y) * w + x] = best;
      // The error carried into this pixel ends here too.
      if (best == 0) continue;
      const Rgb8 &c = palette[best];
      // The four weights add up to 16, so with this clamp a pixel receives at most 16 * 128
      // sixteenths, or 128 levels, per channel.
      const int err[3] = {std::clamp(v[0] - c.r, -128, 128), std::clamp(v[1] - c.g, -128, 128),
                          std::clamp(v[2] - c.b, -128, 128)};
      // The 1 skips the left margin, so the neighbours of the first and last pixel still fall
      // inside the row buffers. On odd rows dir is -1, which mirrors the weights.
      const auto ahead = static_cast<std::size_t>(x + 1 + dir),
                 behind = static_cast<std::size_t>(x + 1 - dir),
                 below = static_cast<std::size_t>(x + 1);
      for (int ch = 0; ch < 3; ++ch) {
        here[ahead][ch] += 7 * err[ch];
        next[behind][ch] += 3 * err[ch];
        next[below][ch] += 5 * err[ch];
        next[ahead][ch] += err[ch];
      }
    }
    // The errors gathered for the row below become current, and the used buffer must be zeroed or
    // old errors would be added again.
    std::swap(here, next);
    std::fill(next.begin(), next.end(), std::array<int, 3>{0, 0, 0});
  }
  return out;
}

}  // namespace kv::gamut

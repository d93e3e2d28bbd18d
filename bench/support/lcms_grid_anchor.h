#pragma once
// The anchor of the colour-engine benchmarks: LittleCMS converting every RGB
// node of a job grid (65 x 65 x 65, node n = min(4n, 255)) from sRGB to Lab one
// colour at a time, without precalculation. Each benchmark divides its own
// time by this to print "x_lcms".
namespace kvbench {

inline constexpr int kGrid = 65;
inline constexpr int kGridNodes = kGrid * kGrid * kGrid;

// The RGB byte a grid index stands for.
constexpr int NodeByte(int i) {
  return 4 * i < 255 ? 4 * i : 255;
}

// Seconds for one pass (best of three, measured once per run).
double LcmsGridSeconds();

}  // namespace kvbench

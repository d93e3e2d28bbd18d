/*
 * Turns hue angles into entries and texts for the soft-proof window. HueDegrees brings an angle in
 * radians into one turn, and the entry search and the bar's hint both go through it, so they
 * accept angles of any turn or sign.
 */
#include "Drivers/dialogs/softproof/hue_pick.h"

#include <cmath>
#include <cstdio>

#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs::softproof {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

double HueDegrees(double radians) {
  if (!std::isfinite(radians)) return 0.0;
  // fmod keeps the sign, so -90 stays negative and becomes 270 below. A tiny negative angle can
  // round up to exactly 360 there, which the last line turns into 0.
  double d = std::fmod(radians * 180.0 / kPi, 360.0);
  if (d < 0) d += 360.0;
  return d >= 360.0 ? 0.0 : d;
}

int NearestHueEntry(const TGmaRecord &record, double hue) {
  const double h = HueDegrees(hue);
  int best = 0;
  double bestGap = 1e9;
  for (int i = 0; i < kHueEntries; ++i) {
    double gap = std::fabs(HueDegrees(record.Hues[i].Hue) - h);
    // Angles 350 and 10 differ by 340, which is 20 the short way round.
    if (gap > 180.0) gap = 360.0 - gap;
    if (gap < bestGap) {
      bestGap = gap;
      best = i;
    }
  }
  return best;
}

std::string PickStatusText(gamut::Rgb8 rgb, double hueDegrees, const std::string &entryName,
                           const gamut::Lab &lab) {
  char text[256];
  std::snprintf(text, sizeof text, "RGB %d,%d,%d  Hue: %.2f\u00B0 (%s)  L*a*b* %.1f,%.1f,%.1f",
                rgb.r, rgb.g, rgb.b, hueDegrees, entryName.c_str(), lab.L, lab.a, lab.b);
  return text;
}

int HueBarEntryAt(int x, int width) {
  if (width <= 0 || x < 0 || x >= width) return -1;
  // A bar 120 pixels wide gives x = 50 entry 5; the wider type keeps the product from overflowing.
  return static_cast<int>(static_cast<long long>(x) * kHueEntries / width);
}

std::string HueBarHintText(const TGmaRecord &record, int entry) {
  if (entry < 0 || entry >= kHueEntries) return {};
  const TGmaHueEntry &e = record.Hues[entry];
  const long degrees = std::lround(HueDegrees(e.Hue)) % 360;
  return "Hue: " + GetShortString(e.Name) + " (" + std::to_string(degrees) + " Deg)";
}

}  // namespace kv::dialogs::softproof

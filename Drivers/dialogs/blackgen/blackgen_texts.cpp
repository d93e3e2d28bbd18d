/*
 * Converts the ink limit between its stored form and a percentage, and formats the hint and status
 * texts.
 */
#include "Drivers/dialogs/blackgen/blackgen_texts.h"

#include <cmath>
#include <cstdio>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {

std::string MaxInkPercentText(std::int32_t maxInk) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", maxInk * 100.0 / 255.0);
  return text;
}

std::optional<std::int32_t> MaxInkFromPercent(std::string_view text) {
  const auto v = ini::ParseFloat(text);
  // The negated range test also refuses a NaN, for which both comparisons are false.
  if (!v || !(*v >= kMaxInkPercentMin && *v <= kMaxInkPercentMax)) return std::nullopt;
  return static_cast<std::int32_t>(std::nearbyint(*v * 2.55));
}

std::string GcrHint(const TBlackGenSettings &s) {
  char text[160];
  std::snprintf(text, sizeof text, "Data: %.2f , %.2f , %.2f ,%.2f Limit: %d Mode: %d", s.X1, s.Y1,
                s.X2, s.Y2, s.MaxInk, s.Mode);
  return text;
}

std::string GraphStatusText(int x, int y) {
  char text[128];
  // Both axes are reversed: x = 0 gives 100.00, and y = 127 gives 128 / 2.55 = 50.20.
  std::snprintf(text, sizeof text, "Black Channel Value: %.2f%s  Ink Value: %.2f%s",
                (255 - x) / 2.55, "%", (255 - y) / 2.55, "%");
  return text;
}

}  // namespace kv::dialogs

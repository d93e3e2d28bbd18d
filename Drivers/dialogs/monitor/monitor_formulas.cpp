/*
 * Converts between the monitor settings' real values and whole slider positions, and between
 * numbers and field text. Positions are rounded and clamped, so a value sent to a slider and back
 * may change slightly.
 */
#include "Drivers/dialogs/monitor/monitor_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {

int BrightnessPosition(double fieldBrightness) {
  // Written as a negated comparison so that NaN is caught too, before the logarithm.
  if (!(fieldBrightness > 0) || !std::isfinite(fieldBrightness)) return kBrightnessSliderMin;
  // A brightness of 100 gives 10 ln 100 = 46.05, so position 46, which reads back as about 99.5.
  const double p = std::nearbyint(10 * std::log(fieldBrightness));
  return static_cast<int>(
      std::clamp(p, double(kBrightnessSliderMin), double(kBrightnessSliderMax - 1)));
}

double BrightnessFromPosition(int position) {
  return std::exp(std::clamp(position, kBrightnessSliderMin, kBrightnessSliderMax) / 10.0);
}

int FlarePosition(double flareRatio) {
  if (!std::isfinite(flareRatio)) return 0;
  return static_cast<int>(
      std::clamp(std::nearbyint(flareRatio * 1000), 0.0, double(kFlareSliderMax)));
}

double FlareFromPosition(int position) {
  return std::clamp(position, 0, kFlareSliderMax) * 0.001;
}

int NudgePosition(int position, int delta, int maximum) {
  // std::clamp needs its lower bound no higher than its upper, so maximum must be at least 5.
  return std::clamp(position + delta, kNudgeStep, maximum - 3);
}

int GammaSliderPosition(double gamma) {
  if (!(gamma > 0) || !std::isfinite(gamma)) return kGammaSliderMax;
  // Gamma 2.2 gives 255 * 0.7297 = 186.08, so level 186, which reads back as about 2.197.
  const double level = std::nearbyint(255 * std::pow(0.5, 1 / gamma));
  return static_cast<int>(std::clamp(level, double(kGammaSliderMin), double(kGammaSliderMax)));
}

double GammaFromSlider(int position) {
  // Keeps p off 0 and 255, where the logarithm would be infinite or the divisor zero.
  const int p = std::clamp(position, kGammaSliderMin, kGammaSliderMax);
  const double gamma = std::log(0.5) / std::log(p / 255.0);
  return std::nearbyint(gamma * 1e5) / 1e5;
}

std::string FormatField(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", value);
  return text;
}

double ParseField(std::string_view text) {
  const auto v = ini::ParseFloat(text);
  return v && std::isfinite(*v) ? *v : 0.0;
}

}  // namespace kv::dialogs

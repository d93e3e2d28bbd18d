#pragma once
// The numbers of the "Monitor Calibration Tool": its sliders, its gamma
// matching and the text of its fields.
#include <array>
#include <string>
#include <string_view>

namespace kv::dialogs {

inline constexpr int kBrightnessSliderMin = 1;
inline constexpr int kBrightnessSliderMax = 100;
inline constexpr int kFlareSliderMax = 50;
inline constexpr int kGammaSliderMin = 1;
inline constexpr int kGammaSliderMax = 254;
// The contrast and saturation buttons move their slider by this much.
inline constexpr int kNudgeStep = 2;

// Field brightness on a logarithmic slider: position round(10 ln fb), kept
// within the slider and below its maximum; a position gives e^(position/10).
int BrightnessPosition(double fieldBrightness);
double BrightnessFromPosition(int position);
// Flare ratio in thousandths.
int FlarePosition(double flareRatio);
double FlareFromPosition(int position);
// A button's move: by delta, never below 2 nor within 3 of the maximum.
int NudgePosition(int position, int delta, int maximum);

// Gamma matching: the solid field's level that looks like the striped
// (half-on) field, round(255 * 0.5^(1/gamma)) within 1 ... 254, and back:
// gamma = ln 0.5 / ln(level / 255), to five decimals.
int GammaSliderPosition(double gamma);
double GammaFromSlider(int position);

// Five decimals, as every field shows its number.
std::string FormatField(double value);
// A field's text as a number; text that is not a number counts as 0.
double ParseField(std::string_view text);

struct PaletteChoice {
  std::string_view label;
  int colours;
};
inline constexpr std::array<PaletteChoice, 5> kPaletteChoices = {{
    {"Default (1200)", 1200},
    {"Quick (500)", 500},
    {"Normal (1000)", 1000},
    {"Good (1500)", 1500},
    {"Hi-Quality (2000)", 2000},
}};

}  // namespace kv::dialogs

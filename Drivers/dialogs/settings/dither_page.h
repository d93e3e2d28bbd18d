#pragma once
// The "Dither" page: the six halftone methods with their texts, the screen
// angles, and the preview that halftones a sample picture the way a job's
// engine would.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "Drivers/platform/ui/window_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

struct DitherMethodText {
  std::string_view button;
  std::string_view name;
  std::string_view description;
};

inline constexpr int kDitherMethodCount = 6;
// Index = DitherMethod.
const std::array<DitherMethodText, kDitherMethodCount> &DitherMethodTexts();

inline constexpr std::string_view kNoiseNote =
    "Random Noise helps breakup structured artifacts. If you apply too much noise, the result "
    "will be too grainy. For best results, use between 4 and 16.";
inline constexpr int kNoiseMax = 128;

inline constexpr std::array<std::string_view, 8> kChannelLabels = {
    "0. Black",           "1. Cyan",      "2. Magenta",     "3. Yellow", "4. Green/Lt Cyan",
    "5. Orange/Lt. Mag.", "6. Med. Cyan", "7. Med. Magenta"};

// "Default (45,15,75,90)" and "Reset Angles".
inline constexpr std::array<double, 8> kDefaultScreenAngles = {45, 15, 75, 90, 15, 45, 55, 75};
void SetDefaultScreenAngles(TDriverSettings &settings);
void ResetScreenAngles(TDriverSettings &settings);

// Error diffusion shows the noise note; every screen shows the angle panel.
inline bool ShowsNoiseNote(std::int32_t method) {
  return method == 0;
}

// Sample pictures: the page's own start picture (hues across, light to dark
// down), a solid colour, and the vertical grey ramp (row y grey y x 255 / h).
ui::Picture ColourSample(int width, int height);
ui::Picture SolidSample(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b);
ui::Picture GradientSample(int width, int height);

// Halftones the sample with the settings' method, noise and angles through a
// generic print engine and the shared halftone state: the four planes carry
// the sample's red, green and blue (or its blue alone with singleChannel),
// and each result pixel shows a dot as 0 and no dot as 255. dataDir is
// where the user's screen files are looked for.
ui::Picture HalftonePreview(const ui::Picture &sample, const TDriverSettings &settings,
                            bool singleChannel, const std::filesystem::path &dataDir);

}  // namespace kv::dialogs

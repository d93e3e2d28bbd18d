#pragma once
// The lightness-chroma section through the display's and the printer's
// gamuts at one hue, with the picked colour and its reproduction marked.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs::softproof {

inline constexpr int kMaxSectionSide = 2048;
// The areas' fills, for the window's legend.
inline constexpr std::uint8_t kDisplayFill[3] = {186, 206, 240};
inline constexpr std::uint8_t kPrinterFill[3] = {246, 206, 150};

struct SectionScale {
  int width = 0, height = 0;
  double maxChroma = 0;  // at the right edge
  int X(double chroma) const;
  int Y(double lightness) const;
};

// The chroma the section spans: the larger of the two gamuts' at the hue,
// up to the next multiple of 10, at least 50.
double SectionChroma(const gamut::GamutState &gamuts, double hue);

// The boundary of a descriptor in the hue plane, (chroma, lightness) from
// row 0 to row 20.
std::vector<std::pair<double, double>> SectionOutline(const gamut::TGamutDescriptor &d, double hue);

// 11 grid lines each way, the display's gamut and the printer's filled (the
// overlap shows both), their outlines, the picked colour (a black square)
// and its reproduction (a red cross).
ui::Picture GamutSection(const gamut::GamutState &gamuts, double hue,
                         const std::optional<gamut::Jab> &picked,
                         const std::optional<gamut::Jab> &reproduced, int width, int height);

// "Hue Angle: " + whole degrees + " Deg."
std::string SectionCaption(double hue);

}  // namespace kv::dialogs::softproof

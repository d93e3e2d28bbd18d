#pragma once
// The picture form the print request handler takes: three bytes a pixel
// carrying CIE L*a*b* (byte 0 = L* x 255 / 100, byte 1 = a* + 128,
// byte 2 = b* + 128, each rounded and clamped), printed as image type 2.
#include <array>
#include <cstdint>

#include "Drivers/Gamut/colour/cam/colour_types.h"

namespace kv::dialogs::gamut_tools {

inline constexpr std::int32_t kImageTypeLab = 2;

using LabPixel = std::array<std::uint8_t, 3>;

LabPixel LabToPrintPixel(const gamut::Lab &lab);
gamut::Lab PrintPixelToLab(const LabPixel &pixel);

// White paper: L* 100, a* = b* = 0.
inline constexpr LabPixel kPrintWhite{255, 128, 128};
inline constexpr LabPixel kPrintBlack{0, 128, 128};

}  // namespace kv::dialogs::gamut_tools

#pragma once
// The colour spaces of the engine and the conversions between them: display
// RGB (8-bit, sRGB primaries, gamma 2.2), XYZ, L*a*b* relative to LabWhite,
// the appearance space Jab, and the table coordinates.
//
// Every conversion exists twice: with an explicit ModelState, and without,
// working on ColourEngine().models. All of them only read the state (the
// XYZ-to-RGB ones also set OutOfGamutFlag, atomically), allocate nothing and
// are safe on any number of threads while no one changes the state.
#include <cstdint>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/cam/jab_coords.h"
#include "Drivers/Gamut/colour/cam/model_state.h"
#include "Drivers/Gamut/colour/cam/xyz_lab.h"

namespace kv::gamut {

// Display RGB <-> XYZ.
Xyz RGBToXYZ(const ModelState &s, int r, int g, int b);
Xyz RGBToXYZ(int r, int g, int b);
Rgb8 XYZToRGB(const ModelState &s, const Xyz &xyz);  // clips, sets OutOfGamutFlag
Rgb8 XYZToRGB(const Xyz &xyz);

// XYZ <-> Lab relative to the state's LabWhite.
Lab XYZToLab(const ModelState &s, const Xyz &xyz);
Lab XYZToLab(const Xyz &xyz);
Xyz LabToXYZ(const ModelState &s, const Lab &lab);
Xyz LabToXYZ(const Lab &lab);

Lab RGBToLab(const ModelState &s, int r, int g, int b);
Lab RGBToLab(int r, int g, int b);
Rgb8 LabToRGB(const ModelState &s, const Lab &lab);
Rgb8 LabToRGB(const Lab &lab);

// Display RGB <-> Jab through DisplayModel.
Jab RGBToJab(const ModelState &s, int r, int g, int b);
Jab RGBToJab(int r, int g, int b);
Rgb8 JabToRGB(const ModelState &s, const Jab &jab);  // J below 0.01 counts as 0.01
Rgb8 JabToRGB(const Jab &jab);

// Lab <-> Jab through MediaModel.
Jab LabToJab(const ModelState &s, const Lab &lab);
Jab LabToJab(const Lab &lab);
Lab JabToLab(const ModelState &s, const Jab &jab);
Lab JabToLab(const Jab &jab);

// Removes the display black's colour cast: all of it at J = J(black),
// none at J = 100, linearly in between (and beyond, unclamped).
Jab NeutraliseDisplayBlack(const ModelState &s, const Jab &jab);
Jab NeutraliseDisplayBlack(const Jab &jab);

// XYZ relative to LabWhite <-> table coordinates through MediaModel.
TableCoord XYZToMediaNorm(const ModelState &s, const Xyz &xyz);
TableCoord XYZToMediaNorm(const Xyz &xyz);
Xyz MediaNormToXYZ(const ModelState &s, const TableCoord &t);
Xyz MediaNormToXYZ(const TableCoord &t);

// Moves table coordinates toward the media black. A media black as light as
// the media white (w = 1) leaves the coordinates unchanged.
TableCoord CompensateMediaBlack(const ModelState &s, const TableCoord &t);
TableCoord CompensateMediaBlack(const TableCoord &t);

// Soft-proof conversion to the user's monitor (clips, sets OutOfGamutFlag).
Rgb8 JabToMonitorRGB(const ModelState &s, const Jab &jab);
Rgb8 JabToMonitorRGB(const Jab &jab);

// Splits a 0x00BBGGRR colour value.
inline Rgb8 ColourToRGBParts(std::uint32_t colour) {
  return {static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
          static_cast<int>((colour >> 16) & 0xFFu)};
}

// OutOfGamutFlag of ColourEngine().models.
bool OutOfGamut();
void ClearOutOfGamut();

}  // namespace kv::gamut

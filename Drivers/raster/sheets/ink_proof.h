#pragma once
// A picture of an ink-code sheet for people: each pixel's inks laid over
// white paper in their nominal colours, multiplied as transparent inks
// are. It is what the sheet commands put on the clipboard, so that the
// sheet can be pasted into a report; it is no colour-managed proof.
#include <array>
#include <cstdint>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"

namespace kv::raster {

struct ProofPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // rows top down, 3 bytes a pixel
};

// Display RGB of full cyan, magenta, yellow, black, orange, green, red, blue.
inline constexpr std::array<std::array<std::uint8_t, 3>, 8> kNominalInkColours{{{0, 160, 225},
                                                                                {225, 0, 125},
                                                                                {255, 235, 0},
                                                                                {25, 25, 25},
                                                                                {255, 120, 0},
                                                                                {0, 160, 80},
                                                                                {220, 30, 40},
                                                                                {40, 50, 160}}};

// A pixel whose code names a spot colour shows as mid grey.
ProofPicture InkProof(const InkBitmap &sheet);

}  // namespace kv::raster

#pragma once
// The profile browser's pictures of a profile.
#include <filesystem>

#include "Drivers/Gamut/colour/preview/bitmap24.h"

namespace kv::gamut {

// Shown for a profile that has no compiled table yet, from the profile's folder.
inline constexpr char kNotFoundPicture[] = "NotFound.PrvBMP";
inline constexpr int kProfilePictureSide = 150;

// The 150 x 150 gamut top view of a profile with a compiled table, drawn
// from the profile's own gamut (the engine keeps the profile it holds for
// jobs); for a profile without one, "NotFound.PrvBMP" beside it. Empty when
// the profile or that picture is missing.
Bitmap24 ProfilePreviewBitmap(const std::filesystem::path &profile);

// A 150 x 150 picture filled with the colour, with the old picture (a white
// 150 x 150 one when there is none) copied onto it, its white pixels taking
// the colour, framed in black. Replaces the picture.
void TintedSwatch(Rgb8 colour, Bitmap24 &picture);

}  // namespace kv::gamut

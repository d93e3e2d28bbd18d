#pragma once
// The profile browser's "Tone Reproduction Curves" picture.
#include <filesystem>

#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

// 150 x 150 on the background: a grid at tenths in (160, 160, 160), each
// ink's curve (green, orange, yellow, magenta, cyan, black) and the identity
// in silver, x = 2 + 146 curve(i) / 255 against y = 148 - 146 i / 255, in a
// black frame. Read from the profile's own "Curves" (the engine's tables are
// left alone); a missing curve is the identity. Empty when the file is missing.
Bitmap24 ProfileCurvesBitmap(const std::filesystem::path &profile, Rgb8 background);
Bitmap24 ProfileCurvesBitmap(const ini::IniFile &profile, Rgb8 background);

}  // namespace kv::gamut

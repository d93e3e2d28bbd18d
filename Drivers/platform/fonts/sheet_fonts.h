#pragma once
// The fonts sheets are lettered in, drawn by FreeType from the packaged
// DejaVu faces, so a sheet looks the same with or without a display.
#include <memory>

#include "Drivers/raster/sheets/text_renderer.h"

namespace kv::platform {

enum class SheetFace {
  Mono,  // the header blocks of single-bitmap sheets
  Sans,  // swatch sheets
};

// The face, or null (with a line on standard error) when its font file is
// not installed or does not load.
std::unique_ptr<raster::TextRenderer> LoadSheetFont(SheetFace face);

}  // namespace kv::platform

#pragma once
// The colour engine's pictures (bytes blue, green, red, the order host
// bitmaps keep) and the windows' pictures (red, green, blue) into each
// other. A picture whose bytes do not fill its size gives an empty one.
#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs {

ui::Picture ToPicture(const gamut::Bitmap24 &bitmap);
gamut::Bitmap24 ToBitmap(const ui::Picture &picture);

}  // namespace kv::dialogs

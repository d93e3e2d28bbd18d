#pragma once
// The company header printed above each sample tile: always 240 x 120
// pixels of display RGB, whatever size the picture it came from.
#include "Drivers/platform/ui/window_model.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::dialogs {

inline constexpr int kHeaderPictureWidth = 240;
inline constexpr int kHeaderPictureHeight = 120;

// The picture stretched (nearest pixel) to width x height; an empty picture
// gives a white one.
ui::Picture StretchPicture(const ui::Picture &picture, int width, int height);

// The header a wizard starts with: white.
ui::Picture BlankHeader();

ui::Picture FromClipboardImage(const ClipboardImage &image);
ClipboardImage ToClipboardImage(const ui::Picture &picture);

}  // namespace kv::dialogs

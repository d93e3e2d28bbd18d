#pragma once
// A GMA window's pictures: the soft-proof preview rendered with the
// window's record, without disturbing the record the engine works with.
#include <cstdint>

#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/platform/ui/window_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

// The method number of "Original": the preview as it is, never mapped.
inline constexpr std::int32_t kOriginalMethod = gamut::kGmaMethodOriginal;
inline constexpr const char *kOriginalCaption = "Original";
bool IsOriginalRecord(const TGmaRecord &record);

// Side of the square shown when there is no preview to render.
inline constexpr int kNoPreviewSide = 160;

struct WindowPictures {
  ui::Picture large;  // the preview at its own size
  ui::Picture small;  // at half that size
};

// Renders the preview with the record (unmapped for "Original") and puts
// the engine's CurrentGma, MappedGamut and preview back as they were.
// Without a preview both pictures are plain grey squares.
WindowPictures RenderWindowPictures(const TGmaRecord &record);

}  // namespace kv::dialogs

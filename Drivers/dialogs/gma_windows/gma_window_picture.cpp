/*
 * Borrows the engine's shared colour state to draw one window's pictures. A scope object first
 * copies CurrentGma, the window's record is then applied or the unmapped preview refreshed,
 * bitmaps are taken at two sizes, and the scope's destructor applies the saved copy again.
 */
#include "Drivers/dialogs/gma_windows/gma_window_picture.h"

#include <algorithm>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/dialogs/common/bitmap_picture.h"

namespace kv::dialogs {
namespace {

ui::Picture Grey(int side) {
  ui::Picture p;
  p.width = p.height = side;
  p.rgb.assign(static_cast<std::size_t>(side) * side * 3, 160);
  return p;
}

// Puts the engine's record back, with MappedGamut and the preview's palette
// rendered for it, however the rendering ends.
class CurrentGmaScope {
 public:
  CurrentGmaScope() : saved_(gamut::ColourEngine().gma.CurrentGma) {}
  ~CurrentGmaScope() { gamut::SetCurrentGma(saved_); }
  CurrentGmaScope(const CurrentGmaScope &) = delete;
  CurrentGmaScope &operator=(const CurrentGmaScope &) = delete;

 private:
  TGmaRecord saved_;
};

}  // namespace

bool IsOriginalRecord(const TGmaRecord &record) {
  return record.Method == kOriginalMethod;
}

WindowPictures RenderWindowPictures(const TGmaRecord &record) {
  if (!gamut::PreviewExists()) return {Grey(kNoPreviewSide), Grey(kNoPreviewSide / 2)};
  // Must come before either render call, so that the saved copy is the untouched record; the
  // destructor runs after both pictures have been taken.
  const CurrentGmaScope scope;
  if (IsOriginalRecord(record))
    gamut::RefreshPreviewUnmapped();
  else
    gamut::SetCurrentGma(record);
  const gamut::PreviewState &p = gamut::ColourEngine().preview;
  WindowPictures out;
  out.large = ToPicture(gamut::PreviewBitmap(p.Width, p.Height));
  // Integer halving turns a side of 1 into 0, so max raises it back to 1.
  out.small = ToPicture(gamut::PreviewBitmap(std::max(1, p.Width / 2), std::max(1, p.Height / 2)));
  return out;
}

}  // namespace kv::dialogs

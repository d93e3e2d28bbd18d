#include "Drivers/job/preview/preview_calls.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/gamut_picture.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/preview/host_bitmap.h"
#include "Drivers/job/preview/monitor_file.h"

namespace kv::preview {

void SetPluginPreview(const KvBitmap *bitmap) {
  gamut::FreePreview();
  const auto picture = CopyHostBitmap(bitmap);
  if (!picture) return;
  // Before the picture is reduced: the monitor settings fix the palette's
  // size as well as the monitor the palette is shown on.
  ApplyMonitorSettingsInUse();
  gamut::SetPreviewFromBitmap(*picture, kHostPreviewSide, kHostPreviewSide);
  gamut::RefreshPreview();
}

KvBitmap *GetGmaData(std::int32_t kind, std::int32_t width, std::int32_t height) {
  switch (kind) {
    case 1:
      if (!gamut::ColourEngine().profile.ProfileLoaded) return nullptr;
      return MakeHostBitmap(gamut::GamutPicture(width, height));
    case 2:
      if (!gamut::PreviewExists()) return nullptr;
      gamut::SetCurrentGma(Driver().Settings.Gma);  // refreshes the preview
      return MakeHostBitmap(gamut::PreviewBitmap(width, height));
    default:
      return nullptr;
  }
}

}  // namespace kv::preview

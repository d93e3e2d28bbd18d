// Colour-engine exports: profile loading, preview and gamut pictures.
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/exports/export_guard.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/preview/preview_calls.h"
#include "Drivers/print_core/common/short_string.h"
#include "vantor_tx40.h"

using kv::exports::GuardedVoid;

extern "C" {

void Finalize_Plugin(void) {
  GuardedVoid("Finalize_Plugin", [] {
    kv::gamut::FreeProfile();
    kv::gamut::FreePreview();
  });
}

// The settings' profile without its 2-megabyte table (a job loads that for
// itself), then the settings' own gamut-mapping set in place of "GMA_0".
void Plugin_Load_Profile(void) {
  GuardedVoid("Plugin_Load_Profile", [] {
    const TDriverSettings &settings = kv::Driver().Settings;
    kv::gamut::LoadProfile(kv::GetShortString(settings.ProfileName), false, 0);
    kv::gamut::SetCurrentGma(settings.Gma);
  });
}

void Plugin_Free_Profile(void) {
  GuardedVoid("Plugin_Free_Profile", [] { kv::gamut::FreeProfile(); });
}

void Set_Plugin_Preview(KvBitmap *bitmap) {
  GuardedVoid("Set_Plugin_Preview", [bitmap] { kv::preview::SetPluginPreview(bitmap); });
}

KvBitmap *Get_GMA_Data(int32_t kind, int32_t, int32_t width, int32_t height) {
  return kv::exports::Guarded<KvBitmap *>(
      "Get_GMA_Data", nullptr, [=] { return kv::preview::GetGmaData(kind, width, height); });
}

}  // extern "C"

// Colour-engine exports: profile loading, preview and gamut pictures.
#include "Drivers/exports/export_guard.h"
#include "vantor_tx40.h"

extern "C" {

void Finalize_Plugin(void) {}
void Plugin_Load_Profile(void) {}
void Plugin_Free_Profile(void) {}
void Set_Plugin_Preview(KvBitmap *) {}
KvBitmap *Get_GMA_Data(int32_t, int32_t, int32_t, int32_t) { return nullptr; }

}  // extern "C"

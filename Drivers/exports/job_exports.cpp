// Job exports: preparation, the device stream, spooling.
#include "Drivers/exports/export_guard.h"
#include "Drivers/job/spool_print.h"
#include "vantor_tx40.h"

extern "C" {

bool Plugin_Rip_BMP(KvBitmap *, int32_t, const int32_t *, bool, const uint8_t *,
                    const uint8_t *) {
  return false;
}
bool Prepare_PrintJob(int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t *) {
  return true;
}
void Finalize_PrintJob(void) {}
void Insert_SpotColor(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
bool Force_InkColor(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) { return false; }
bool Plugin_SpoolPrintJob(const char *fileName) {
  return kv::exports::Guarded("Plugin_SpoolPrintJob", false,
                              [&] { return kv::SpoolPrintJob(fileName); });
}
int32_t Plugin_OpenPrinter(void) { return 1; }
bool Plugin_StartDoc(const uint8_t *) { return true; }
int32_t Plugin_StartPage(int32_t) { return 0; }
void Plugin_EndPage(void) {}
int32_t Plugin_StartCut(void) { return 0; }
void Plugin_EndCut(void) {}
void Plugin_EndDoc(void) {}
void Plugin_ClosePrinter(void) {}
bool Plugin_PrintRow(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *, int32_t,
                     int32_t, int32_t) {
  return true;
}
int32_t Plugin_PrintVector(int32_t, double, double) { return 0; }

}  // extern "C"

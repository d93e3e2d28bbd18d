// Job exports: preparation, the device stream, spooling. Each is a guarded
// call into the job code (Drivers/job/job_control.h).
#include "Drivers/exports/export_guard.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/sheets/rip_bitmap.h"
#include "Drivers/job/spool_print.h"
#include "Drivers/job/spot_colours.h"
#include "Drivers/print_core/common/short_string.h"
#include "vantor_tx40.h"

using kv::exports::Guarded;
using kv::exports::GuardedVoid;

extern "C" {

// A failure of any kind, a raised error included, is reported as one: a
// caller must not take a sheet that did not print for a printed one.
bool Plugin_Rip_BMP(KvBitmap *bitmap, int32_t imageType, const int32_t *resolution, bool useGma,
                    const uint8_t *jobName, const uint8_t *documentName) {
  return Guarded("Plugin_Rip_BMP", true, [&] {
    return kv::sheets::RipBitmap(kv::sheets::DriverJobCalls(), bitmap, imageType, resolution,
                                 useGma, kv::ShortStringAt(jobName),
                                 kv::ShortStringAt(documentName));
  });
}

// Must succeed before the other job calls, which look for a prepared job. True means failure here,
// hence the guard's true.
bool Prepare_PrintJob(int32_t sourceWidth, int32_t sourceHeight, int32_t outputWidth,
                      int32_t outputHeight, int32_t imageType, const uint8_t *jobName) {
  return Guarded("Prepare_PrintJob", true, [&] {
    return kv::PreparePrintJob(sourceWidth, sourceHeight, outputWidth, outputHeight, imageType,
                               kv::ShortStringAt(jobName));
  });
}

// Refused while another job call is still running, for example from an event pumped by the status
// window, because that call still holds the engine.
void Finalize_PrintJob(void) {
  GuardedVoid("Finalize_PrintJob", [] { kv::FinalizePrintJob(); });
}

void Insert_SpotColor(int32_t r, int32_t g, int32_t b, int32_t radius, int32_t lightness, int32_t a,
                      int32_t bStar) {
  GuardedVoid("Insert_SpotColor",
              [&] { kv::InsertSpotColor(r, g, b, radius, lightness, a, bStar); });
}
bool Force_InkColor(int32_t kind, int32_t selector, int32_t r, int32_t g, int32_t b,
                    int32_t radius) {
  return Guarded("Force_InkColor", false,
                 [&] { return kv::ForceInkColor(kind, selector, r, g, b, radius); });
}

// The file name goes on as the raw pointer, not through ShortStringAt like the job and document
// names.
bool Plugin_SpoolPrintJob(const char *fileName) {
  return Guarded("Plugin_SpoolPrintJob", false, [&] { return kv::SpoolPrintJob(fileName); });
}

int32_t Plugin_OpenPrinter(void) {
  return Guarded("Plugin_OpenPrinter", int32_t{1}, [] { return kv::OpenPrinter(); });
}

// The document name replaces the job name in the job record. True reports an output error or that
// no job is prepared.
bool Plugin_StartDoc(const uint8_t *documentName) {
  return Guarded("Plugin_StartDoc", true,
                 [&] { return kv::StartDoc(kv::ShortStringAt(documentName)); });
}

// Returns 0 with or without a prepared job, so the result carries no error. Each call also
// restarts the screens at phase 0 and clears the preview.
int32_t Plugin_StartPage(int32_t page) {
  return Guarded("Plugin_StartPage", int32_t{0}, [&] { return kv::StartPage(page); });
}

void Plugin_EndPage(void) {
  GuardedVoid("Plugin_EndPage", [] { kv::EndPage(); });
}

int32_t Plugin_StartCut(void) {
  return Guarded("Plugin_StartCut", int32_t{0}, [] { return kv::StartCut(); });
}

void Plugin_EndCut(void) {
  GuardedVoid("Plugin_EndCut", [] { kv::EndCut(); });
}

// Must come before Plugin_ClosePrinter: only a trailer that went out whole marks the document as
// ended, and closing without that mark abandons the output.
void Plugin_EndDoc(void) {
  GuardedVoid("Plugin_EndDoc", [] { kv::EndDoc(); });
}

void Plugin_ClosePrinter(void) {
  GuardedVoid("Plugin_ClosePrinter", [] { kv::ClosePrinter(); });
}

// The sixth argument is ignored. A row of -1 hands over source data, while 0 prints output row 0.
// True tells the host to stop, so an exception gives true as well.
bool Plugin_PrintRow(const uint8_t *plane0, const uint8_t *plane1, const uint8_t *plane2,
                     const uint8_t *plane3, int32_t count, int32_t, int32_t row) {
  return Guarded("Plugin_PrintRow", true,
                 [&] { return kv::PrintRow(plane0, plane1, plane2, plane3, count, row); });
}

// Coordinates are narrowed to single precision and saturate: 1e39 becomes FLT_MAX, about 3.4e38.
int32_t Plugin_PrintVector(int32_t flags, double x, double y) {
  return Guarded("Plugin_PrintVector", int32_t{0}, [&] { return kv::PrintVector(flags, x, y); });
}

}  // extern "C"

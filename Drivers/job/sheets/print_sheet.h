#pragma once
// Printing a sheet as a whole job through the job calls, as a host would:
// prepare, open, the document, every ribbon pass with its rows, the end.
#include <cstdint>
#include <optional>
#include <string>

#include "Drivers/job/sheets/job_calls.h"
#include "Drivers/raster/sheets/ink_bitmap.h"

namespace kv::sheets {

inline constexpr const char *kAskContinueText =
    "There was a problem with the current print job.\rDo you wish to continue?";
inline constexpr std::int32_t kSheetResolution = 100;  // sheets print as 100 x 100 ppi images
inline constexpr std::int32_t kImageTypeInkCodes = 5;

// The question after a failed job call; true = abort (also headless, where
// nobody can answer Retry).
bool AskContinue();

struct OutputSize {
  std::int32_t width = 0, height = 0;
};
// bitmap size x device resolution / source resolution on each axis, in
// 64 bits; nullopt when a side does not fit the 32 bits a job takes.
std::optional<OutputSize> SheetOutputSize(std::int64_t width, std::int64_t height,
                                          std::int64_t sourceXdpi, std::int64_t sourceYdpi,
                                          std::int64_t resolutionX, std::int64_t resolutionY);
// The source row output row r shows: (H - 1) r / (OH - 1); 0 for one row.
std::int32_t SheetSourceRow(std::int64_t r, std::int64_t sourceHeight, std::int64_t outputHeight);

// A four-byte-a-pixel picture to print: bytes 0..3 of each pixel go to the
// planes 0..3 of Plugin_PrintRow.
struct PixelRows {
  std::int32_t width = 0, height = 0;
  std::int64_t stride = 0;
  const std::uint8_t *pixels = nullptr;
};
inline PixelRows RowsOf(const raster::InkBitmap &b) {
  return {b.width(), b.height(), std::int64_t{b.width()} * 4, b.empty() ? nullptr : b.Row(0)};
}

// true = failed: a job call failed (and was not retried into success), the
// engine reported an output failure, or the job was cancelled. A source
// resolution of 0 prints nothing and does not fail. gamma 0 keeps the
// profile's curves; otherwise it must be finite and above 0.
bool PrintInkBitmap(JobCalls &calls, const PixelRows &bitmap, std::int32_t sourceXdpi,
                    std::int32_t sourceYdpi, std::int32_t imageType, double gamma,
                    const std::string &jobName, const std::string &documentName);

// The two carrier bitmaps of a six-ink sheet (equal sizes), image type 5,
// the profile's own curves unless a gamma is asked for (a characterisation
// print with straight curves: gamma 1). Same result.
bool PrintSixInkSheet(JobCalls &calls, const raster::CarrierBitmap &a,
                      const raster::CarrierBitmap &b, std::int32_t sourceDpi,
                      const std::string &jobName, const std::string &documentName,
                      double gamma = 0);

}  // namespace kv::sheets

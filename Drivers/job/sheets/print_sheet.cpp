/*
 * Runs a sheet as one complete job over a JobCalls interface. The two public entries check their
 * bitmaps and wrap them in a SheetJob, whose row callback hides whether pixels travel as four
 * planes or as two carrier rows. RunSheetJob then resets the record, loads the profile, prepares,
 * opens, and sends every source row needed for each ribbon pass. Failed calls go to AskContinue,
 * and true means failure throughout.
 */
#include "Drivers/job/sheets/print_sheet.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::sheets {

namespace {

// Hands source row s over (row -1) or prints output row r (r >= 0).
using RowCall = std::function<bool(std::int32_t sourceRow, std::int32_t outputRow)>;

// What RunSheetJob needs to know of a sheet; the pixels stay behind the row callback, so the
// bitmaps must outlive the run.
struct SheetJob {
  std::int32_t width = 0, height = 0;
  std::int32_t sourceXdpi = 0, sourceYdpi = 0;
  std::int32_t imageType = kImageTypeInkCodes;
  double gamma = 0;
  RowCall row;
};

// Everything that leaves the job in a bad state, so that any way out of
// the job still closes the output and frees the job.
class JobEnd {
 public:
  explicit JobEnd(JobCalls &calls) : calls_(calls) {}
  // Runs after the return value is worked out, so an EndDoc in a return statement still comes
  // before the printer is closed, and the job is freed last.
  ~JobEnd() {
    calls_.ClosePrinter();
    calls_.Finalize();
  }
  JobEnd(const JobEnd &) = delete;
  JobEnd &operator=(const JobEnd &) = delete;

 private:
  JobCalls &calls_;
};

bool RunSheetJob(JobCalls &calls, const SheetJob &sheet, const std::string &jobName,
                 const std::string &documentName) {
  // The passes and both resolutions come from this fresh copy, so the reset has to come before any
  // size is worked out.
  const TJobRecord record = calls.ResetJobRecord();
  const std::int32_t passes = record.RibbonPasses;
  if (passes < 1) {
    Ui().Message("RenderSettings<1", Severity::Error);
    return true;
  }
  // Zero has to be caught before the range check below, which would otherwise let it through to
  // the size calculation, where it counts as a failure.
  if (sheet.sourceXdpi == 0 || sheet.sourceYdpi == 0) return false;
  if (sheet.sourceXdpi < 0 || sheet.sourceYdpi < 0 || sheet.width < 1 || sheet.height < 1)
    return true;
  // The finite test is needed beside the sign test because a NaN compares false with 0.
  if (!std::isfinite(sheet.gamma) || sheet.gamma < 0) return true;
  const auto size = SheetOutputSize(sheet.width, sheet.height, sheet.sourceXdpi, sheet.sourceYdpi,
                                    record.ResolutionX, record.ResolutionY);
  if (!size) return true;

  // The profile's curves and black generation (or the gamma's curves) are
  // what ink-code pixels go through.
  gamut::LoadProfile(GetShortString(Driver().Settings.ProfileName), false, sheet.gamma);

  // Stays set once a document, page or row call has failed, even if the user chose to go on. A
  // Prepare or OpenPrinter that succeeds on a repeat leaves it false.
  bool failed = false;
  // Created before Prepare, so giving up on a failed Prepare also closes and finalizes.
  JobEnd end(calls);
  while (calls.Prepare(sheet.width, sheet.height, size->width, size->height, sheet.imageType,
                       jobName)) {
    if (AskContinue()) return true;
  }
  while (calls.OpenPrinter() != 0) {
    // A job that never opened has no document to end.
    if (AskContinue()) return true;
  }
  auto endDoc = [&] {
    calls.EndDoc();
    return true;
  };
  // Unlike the two loops above, Retry does not repeat this call: the job goes on with its pages.
  if (calls.StartDoc(documentName)) {
    failed = true;
    if (AskContinue()) return endDoc();
  }
  for (std::int32_t pass = 1; pass <= passes; ++pass) {
    if (calls.StartPage(pass) != 0) {
      failed = true;
      if (AskContinue()) return endDoc();
    }
    // Starts at -1 in each pass, so the first source row is handed over again for every ribbon
    // pass.
    std::int32_t handedOver = -1;
    for (std::int32_t r = 0; r < size->height; ++r) {
      const std::int32_t s = SheetSourceRow(r, sheet.height, size->height);
      bool stop = false;
      // Neighbouring output rows can show the same source row, which then needs only one hand-over
      // before it is printed several times.
      if (s != handedOver) {
        stop = sheet.row(s, -1);
        handedOver = s;
      }
      if (!stop) stop = sheet.row(s, r);
      if (stop) {
        failed = true;
        if (AskContinue()) return endDoc();
      }
      if (calls.Status() != 0) break;
    }
    // The break above leaves only the row loop; a status other than 0 ends the whole job here,
    // without EndPage or further passes.
    if (calls.Status() != 0) return endDoc();
    calls.EndPage();
  }
  // Asked on both sides of EndDoc, so that a failure counts whether it arose in the rows or while
  // the document was ended.
  if (calls.EngineFailed()) failed = true;
  calls.EndDoc();
  if (calls.EngineFailed()) failed = true;
  return failed;
}

}  // namespace

std::optional<OutputSize> SheetOutputSize(std::int64_t width, std::int64_t height,
                                          std::int64_t sourceXdpi, std::int64_t sourceYdpi,
                                          std::int64_t resolutionX, std::int64_t resolutionY) {
  if (sourceXdpi <= 0 || sourceYdpi <= 0 || width < 0 || height < 0 || resolutionX < 0 ||
      resolutionY < 0)
    return std::nullopt;
  // Multiplying before dividing keeps the fraction until the end, where it is cut off: 101 pixels
  // at 200 dpi on a 300 dpi device give 30300 / 200 = 151.
  const std::int64_t w = width * resolutionX / sourceXdpi;
  const std::int64_t h = height * resolutionY / sourceYdpi;
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (w > kMax || h > kMax) return std::nullopt;
  return OutputSize{static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
}

std::int32_t SheetSourceRow(std::int64_t r, std::int64_t sourceHeight, std::int64_t outputHeight) {
  // Also keeps the divisor below from being 0.
  if (outputHeight <= 1 || sourceHeight <= 1) return 0;
  // First and last rows map onto each other. With 3 source and 6 output rows, rows 0 to 5 show
  // source rows 0, 0, 0, 1, 1, 2.
  return static_cast<std::int32_t>((sourceHeight - 1) * r / (outputHeight - 1));
}

bool PrintInkBitmap(JobCalls &calls, const PixelRows &bitmap, std::int32_t sourceXdpi,
                    std::int32_t sourceYdpi, std::int32_t imageType, double gamma,
                    const std::string &jobName, const std::string &documentName) {
  if (bitmap.pixels == nullptr && bitmap.width > 0 && bitmap.height > 0) return true;
  std::vector<std::uint8_t> planes[4];
  // A negative width becomes 0 here instead of a huge unsigned size; RunSheetJob turns such a
  // sheet down later.
  const auto w = static_cast<std::size_t>(std::max(bitmap.width, 0));
  for (auto &p : planes) p.assign(w, 0);
  SheetJob sheet;
  sheet.width = bitmap.width;
  sheet.height = bitmap.height;
  sheet.sourceXdpi = sourceXdpi;
  sheet.sourceYdpi = sourceYdpi;
  sheet.imageType = imageType;
  sheet.gamma = gamma;
  sheet.row = [&](std::int32_t s, std::int32_t r) {
    // Only a hand-over refills the planes; a print call passes them on as they are. Pixel 2 of a
    // row sits in bytes 8 to 11, which go to index 2 of planes 0 to 3.
    if (r < 0) {
      const std::uint8_t *src = bitmap.pixels + bitmap.stride * s;
      for (std::size_t x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) planes[c][x] = src[4 * x + static_cast<std::size_t>(c)];
    }
    // Every pixel of the row is handed over: a shorter count would leave the
    // previous row's pixels beyond it.
    return calls.PrintRow(planes[0].data(), planes[1].data(), planes[2].data(), planes[3].data(),
                          bitmap.width, 0, r);
  };
  return RunSheetJob(calls, sheet, jobName, documentName);
}

bool PrintSixInkSheet(JobCalls &calls, const raster::CarrierBitmap &a,
                      const raster::CarrierBitmap &b, std::int32_t sourceDpi,
                      const std::string &jobName, const std::string &documentName, double gamma) {
  // One width and one row number serve both carriers, so their sizes must agree.
  if (a.width() != b.width() || a.height() != b.height() || a.width() < 1) return true;
  SheetJob sheet;
  sheet.width = a.width();
  sheet.height = a.height();
  sheet.sourceXdpi = sourceDpi;
  sheet.sourceYdpi = sourceDpi;
  sheet.imageType = kImageTypeInkCodes;
  sheet.gamma = gamma;
  sheet.row = [&](std::int32_t s, std::int32_t r) {
    return calls.SixInkRow(a.Row(s), b.Row(s), a.width(), r);
  };
  return RunSheetJob(calls, sheet, jobName, documentName);
}

}  // namespace kv::sheets

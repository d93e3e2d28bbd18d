#pragma once
// The life of a print job, export by export, over kv::Driver(): preparation
// (engine, halftoning, buffers, separation table), opening the output, the
// ribbon passes with their rows, the cut block, the end and the clean-up.
//
// Every call that needs a job checks that Prepare_PrintJob succeeded and
// otherwise returns its failure result; nothing here lets an exception out
// except where the export's guard is the documented handler.
//
// Preparing or finalizing from inside a running job call (an event the
// status window pumps) is refused: the running call keeps its engine.
#include <cstdint>
#include <string>

namespace kv {

// Limits checked before anything is allocated for a job. Rows are sized from
// the host's numbers, so these keep every buffer size and index product far
// inside 32 bits (and the memory a job takes bounded).
inline constexpr std::int32_t kMaxSourceWidth = 1 << 20;  // pixels per source row
inline constexpr std::int32_t kMinOutputWidth = 2;        // scaling needs two dots

inline constexpr const char *kStatusPrintingHeader = "Printing Header...";
inline constexpr const char *kStatusPrinting = "Printing...";
inline constexpr const char *kStatusPrintError = "Print Error Detected!";
inline constexpr const char *kStatusPrintingFooter = "Printing Footer...";
inline constexpr const char *kStatusFinalizing = "Finalizing Printjob...";

// JobRecord.Status after a job whose output failed at its end (the trailer
// could not be written, the file not stored, the queue did not take the
// job). Like every non-zero status it asks the host to stop; unlike the 1
// that every closed job leaves, it tells the host the job did not print.
inline constexpr std::int32_t kJobStatusOutputFailed = 2;

// false = prepared, true = failed.
bool PreparePrintJob(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t outputWidth,
                     std::int32_t outputHeight, std::int32_t imageType, const std::string &jobName);
void FinalizePrintJob();

// 0 = open, 1 = failed.
std::int32_t OpenPrinter();
// true = the engine reports an output error.
bool StartDoc(const std::string &documentName);
std::int32_t StartPage(std::int32_t page);
void EndPage();
std::int32_t StartCut();
std::int32_t PrintVector(std::int32_t flags, double x, double y);
void EndCut();
void EndDoc();
void ClosePrinter();

// row < 0 hands over a source row, row >= 0 prints output row `row`.
// true = stop.
bool PrintRow(const std::uint8_t *plane0, const std::uint8_t *plane1, const std::uint8_t *plane2,
              const std::uint8_t *plane3, std::int32_t count, std::int32_t row);

// The preview box for a source size: at most 210 x 200, keeping the aspect
// ratio with integer division. Sizes must be positive.
struct PreviewSize {
  std::int32_t width;
  std::int32_t height;
};
PreviewSize PreviewSizeFor(std::int32_t sourceWidth, std::int32_t sourceHeight);

}  // namespace kv

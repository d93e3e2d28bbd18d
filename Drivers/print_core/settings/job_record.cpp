/*
 * Builds the starting state of a job from the driver settings. Progress fields are cleared,
 * settings are copied so that later changes to them do not reach the job, and the remaining
 * figures are derived from resolution, ink set, dot style and dither method. Nothing is
 * range-checked here, so the derivations must cope with arbitrary numbers.
 */
#include "Drivers/print_core/settings/job_record.h"

#include <chrono>
#include <cstring>

#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/ink_sets.h"

namespace kv {
namespace {

// Settings are outside input: a product that overflows wraps as 32-bit
// arithmetic does instead of being undefined.
std::int32_t WrappingProduct(std::int32_t a, std::int32_t b) {
  // The 64-bit product cannot overflow, and the unsigned cast keeps its low 32 bits: 20000000 x
  // 210 = 4200000000 becomes -94967296.
  auto p = static_cast<std::uint32_t>(static_cast<std::int64_t>(a) * b);
  return static_cast<std::int32_t>(p);
}

}  // namespace

std::int32_t TickCount() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  // The steady clock has no fixed starting point, so only differences between ticks mean anything.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

std::int32_t BitsPerDotForStyle(std::int32_t dotStyle) {
  return dotStyle >= 3 && dotStyle <= 5 ? 2 : 1;
}

void ResetJobRecord(TJobRecord &job, const TDriverSettings &settings, std::int32_t tick) {
  job.Status = 0;
  job.StartTick = tick;
  job.PageNumber = 0;
  job.BytesSent = 0;
  job.CurrentRow = 0;
  SetShortString(job.StatusText, kJobStatusInitializing);
  job.ResolutionX = settings.ResolutionX;
  job.ResolutionY = settings.ResolutionY;
  // Dots per inch times A4 millimetres, not yet divided by 25.4: 600 x 210 = 126000.
  job.A4Width = WrappingProduct(settings.ResolutionX, 210);
  job.A4Height = WrappingProduct(settings.ResolutionY, 297);
  job.SourceWidth = 0;
  job.SourceHeight = 0;
  job.OutputWidth = 0;
  job.OutputHeight = 0;
  job.Reserved564 = 0;
  job.Reserved568 = 1;
  job.Reserved569 = 0;
  job.InkSet = settings.InkSet;
  job.ImageType = 1;
  job.DotStyle = settings.DotStyle;
  job.Passes = settings.Passes;
  // Set for dither method 0 alone; the fixed default of 5 gives 0.
  job.ErrorDiffusion = settings.DitherMethod == 0 ? 1 : 0;
  job.NoiseLevel = settings.NoiseLevel;
  job.DitherMethod = settings.DitherMethod;
  std::memcpy(job.ScreenAngles, settings.ScreenAngles, sizeof job.ScreenAngles);
  job.PrinterIndex = settings.PrinterIndex;
  std::memcpy(job.OutputFile, settings.OutputFile, sizeof job.OutputFile);
  // Channels and ribbon passes can differ: ink set 2 gives 4 channels but 6 passes.
  job.ChannelCount = InkSetChannelCount(settings.InkSet);
  job.BitsPerDot = BitsPerDotForStyle(settings.DotStyle);
  job.RibbonPasses = InkSetRibbonPasses(settings.InkSet);
}

}  // namespace kv

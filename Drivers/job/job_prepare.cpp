// Preparing a job and freeing it again.
#include <algorithm>
#include <new>
#include <span>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/row_deferral.h"
#include "Drivers/job/separation_tables.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/system/cores.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/halftone/noise.h"
#include "Drivers/print_core/halftone/screens.h"
#include "Drivers/print_core/settings/job_record.h"
#include "Drivers/print_core/settings/settings_ranges.h"

namespace kv {

namespace {

// Where a job looks for the user's screen files: the "DataDir" folder value.
ScreenSearch JobScreenSearch(const TJobRecord &record) {
  ScreenSearch search;
  search.DataDir = platform::ReadFolder("DataDir");
  search.ResolutionX = record.ResolutionX;
  search.ResolutionY = record.ResolutionY;
  return search;
}

// The sizes a job can be made of: rows need at least one pixel, and the
// horizontal scaling divides by the output width less one.
bool SizesAreUsable(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t outputWidth,
                    std::int32_t outputHeight) {
  return sourceWidth >= 1 && sourceWidth <= kMaxSourceWidth && sourceHeight >= 1 &&
         outputWidth >= kMinOutputWidth && outputWidth <= kMaxRowDots && outputHeight >= 0;
}

void FreeRowBuffers(JobState &job) {
  // The engine's workers may still read the deferred rows and the table.
  if (job.Engine) job.Engine->DropRowWork();
  FreeDeferredRows(job);
  for (auto &row : job.SepRows) std::vector<std::uint8_t>().swap(row);
  for (auto &row : job.PreviewRows) std::vector<std::uint8_t>().swap(row);
  job.SepWidth = 0;
  job.SepChannels = 0;
  job.PreviewWidth = 0;
  job.PreviewHeight = 0;
  job.LastPreviewRow = -1;
}

void AllocateRowBuffers(JobState &job, std::int32_t channels, std::int32_t sourceWidth,
                        std::int32_t sourceHeight) {
  FreeRowBuffers(job);
  channels = std::clamp(channels, 0, kMaxPlanes);
  job.SepWidth = sourceWidth;
  job.SepChannels = channels;
  for (std::int32_t c = 0; c < channels; ++c)
    job.SepRows[static_cast<std::size_t>(c)].assign(static_cast<std::size_t>(sourceWidth) + 8, 255);
  const PreviewSize preview = PreviewSizeFor(sourceWidth, sourceHeight);
  job.PreviewWidth = preview.width;
  job.PreviewHeight = preview.height;
  const auto previewBytes = static_cast<std::size_t>(preview.width) * preview.height + 8;
  for (std::int32_t c = 0; c < channels; ++c)
    job.PreviewRows[static_cast<std::size_t>(c)].assign(previewBytes, 255);
  job.LastPreviewRow = -1;
}

// Steps 6 to 10 of a preparation; errors leave the engine for the next
// preparation or the finalisation to free.
void SetUpJob(DriverState &d, std::int32_t imageType) {
  TJobRecord &record = d.JobRecord;
  TPrintEngine_Multi &engine = *d.Job.Engine;
  engine.DotStyle = record.DotStyle;
  engine.SetInkSet(record.InkSet);

  LoadScreens(record.DitherMethod, JobScreenSearch(record));
  engine.SetHalftoneMethod(record.DitherMethod);
  SetNoise(record.NoiseLevel);

  engine.ImageWidth = record.OutputWidth;
  engine.ImageLength = record.OutputHeight;
  engine.AllocateBuffers(engine.PlaneCount, engine.BitsPerDot, record.ErrorDiffusion != 0,
                         record.OutputWidth);
  engine.SetupPlanes();
  engine.SetScreenAngles(std::span<const double, kMaxPlanes>(record.ScreenAngles));
  // Rows use the cores the table build uses.
  engine.RowThreads =
      d.SeparationBuildThreads > 0 ? d.SeparationBuildThreads : platform::UsableCores();

  AllocateRowBuffers(d.Job, record.ChannelCount, record.SourceWidth, record.SourceHeight);
  PrepareSeparationTables(d.Job, imageType, record.ChannelCount);
}

}  // namespace

PreviewSize PreviewSizeFor(std::int32_t sourceWidth, std::int32_t sourceHeight) {
  // 64-bit products: a wide source times 200 does not fit 32 bits.
  const std::int64_t w = std::int64_t{sourceWidth} * 200 / sourceHeight;
  if (w > 210)
    return {210, static_cast<std::int32_t>(std::int64_t{sourceHeight} * 210 / sourceWidth)};
  return {static_cast<std::int32_t>(w), 200};
}

bool PreparePrintJob(std::int32_t sourceWidth, std::int32_t sourceHeight, std::int32_t outputWidth,
                     std::int32_t outputHeight, std::int32_t imageType,
                     const std::string &jobName) {
  DriverState &d = Driver();
  JobState &job = d.Job;
  // Started from inside a running job call (a window's event): the running
  // job keeps everything it holds, and this one is refused.
  if (job.CallsRunning > 0) return true;
  job.Prepared = false;
  try {
    ResetJobRecord(d.JobRecord, d.Settings);
  } catch (...) {
  }
  try {
    job.Engine.reset();
  } catch (...) {
  }
  TJobRecord &record = d.JobRecord;
  SetShortString(record.JobName, jobName);
  record.ImageType = imageType;
  record.SourceWidth = sourceWidth;
  record.SourceHeight = sourceHeight;
  record.OutputWidth = outputWidth;
  record.OutputHeight = outputHeight;
  if (!SizesAreUsable(sourceWidth, sourceHeight, outputWidth, outputHeight)) return true;
  // A host blob may carry an ink set the device has no planes for; printing
  // it would lay full ink on every pass.
  if (const std::string problem = InkSetJobProblem(record.InkSet); !problem.empty()) {
    try {
      Ui().Message(problem, Severity::Error);
    } catch (...) {
    }
    return true;
  }

  try {
    job.Engine = d.MakeEngine(&d.Settings);
    if (!job.Engine) return true;
    job.Engine->SetOutputChannel(d.MakeChannel ? d.MakeChannel() : nullptr);
    // A channel waiting on the print server gives up when the job is stopped.
    if (OutputChannel *channel = job.Engine->Channel()) channel->SetStopFlag(&d.JobRecord.Status);
  } catch (...) {
    job.Engine.reset();
    return true;
  }
  try {
    SetUpJob(d, imageType);
  } catch (...) {
    // std::bad_alloc included: a job too big for memory fails like any other.
    return true;
  }
  job.Prepared = true;
  return false;
}

void FinalizePrintJob() {
  DriverState &d = Driver();
  JobState &job = d.Job;
  if (job.CallsRunning > 0) return;  // the running call finishes first
  job.Prepared = false;
  try {
    // Rows still on the engine's workers read the table and the rows.
    if (job.Engine) job.Engine->DropRowWork();
  } catch (...) {
  }
  try {
    FreeSeparationTables(job);
  } catch (...) {
  }
  try {
    FreeRowBuffers(job);
  } catch (...) {
  }
  try {
    job.Engine.reset();
  } catch (...) {
  }
}

}  // namespace kv

// The two row calls of a job: handing over a source row (separated into the
// job's rows) and printing an output row (scaled into the engine's planes).
#include <algorithm>
#include <climits>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/preview_rows.h"
#include "Drivers/job/row_deferral.h"
#include "Drivers/job/row_separation.h"
#include "Drivers/job/status_display.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv {

namespace {

// Nearest-pixel horizontal scaling (ScaleRow). Only the planes the engine
// reads this row are filled. Width is at least 2 (checked when the job was
// prepared).
void CopySeparatedRow(const JobState &job, TPrintEngine_Multi &engine, std::int32_t channels) {
  TRasterBuffers &b = *engine.Buffers;
  const std::uint32_t read = engine.PlanesRead(b);
  engine.ClearRows(read);
  if (channels != 4 && channels != 6 && channels != 8) return;
  const std::int32_t planes = std::min({channels, job.SepChannels, b.PlaneCount});
  for (std::int32_t c = 0; c < planes; ++c) {
    if ((read >> c & 1u) == 0) continue;
    const auto ch = static_cast<std::size_t>(c);
    ScaleRow(job.SepRows[ch].data(), job.SepWidth, b.PlaneRows[ch].data(), b.Width);
  }
}

std::int32_t Saturate32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool HandOverRow(DriverState &d, const std::uint8_t *plane0, const std::uint8_t *plane1,
                 const std::uint8_t *plane2, const std::uint8_t *plane3, std::int32_t count) {
  JobState &job = d.Job;
  const std::int32_t n = std::clamp(count, 0, job.SepWidth);
  if (n > 0) {
    // The planes the image type reads must be there.
    const bool inkCodes = d.JobRecord.ImageType == 5;
    if (!plane0 || !plane1 || !plane2 || (inkCodes && !plane3)) return true;
  }
  // The preview follows the last printed row. With no output rows there is
  // nothing for it to follow.
  const std::int64_t outputHeight = d.JobRecord.OutputHeight;
  const std::int64_t p = outputHeight > 0 ? std::int64_t{job.PreviewHeight} *
                                                (job.Engine->Buffers->Row + 1LL) / outputHeight
                                          : job.LastPreviewRow;
  const bool preview = p != job.LastPreviewRow;
  if (n > 0) {
    const std::int32_t imageType = d.JobRecord.ImageType;
    if (!preview && CanDeferSeparation(job, imageType, n)) {
      DeferSeparation(job, imageType, d.JobRecord.ChannelCount, plane0, plane1, plane2);
    } else {
      // Pixels beyond n keep what the row before left in SepRows.
      SettleDeferredRow(job);
      // A row the preview draws needs every channel; the others only the
      // planes the engine may read it for.
      const std::uint32_t channels =
          preview ? 0xFFu : job.Engine->PlanesReadThisOrNextPass(*job.Engine->Buffers);
      SeparateRow(job, imageType, plane0, plane1, plane2, plane3, n, channels);
    }
  }
  if (preview) DrawPreviewRow(job, Saturate32(p));
  return false;
}

bool PrintOutputRow(DriverState &d, std::int32_t row) {
  JobState &job = d.Job;
  TPrintEngine_Multi &engine = *job.Engine;
  TRasterBuffers &b = *engine.Buffers;
  d.JobRecord.CurrentRow = row;
  if (job.DeferredRow >= 0 && engine.TakesPlaneFillers()) {
    b.Direction = -b.Direction;
    b.Row = row;
    PrintDeferredRow(job, b);
  } else {
    SettleDeferredRow(job);
    CopySeparatedRow(job, engine, d.JobRecord.ChannelCount);
    b.Direction = -b.Direction;
    b.Row = row;
    engine.PrintRow(b);
  }
  d.JobRecord.BytesSent = Saturate32(engine.BytesWritten);
  bool stop = false;
  if (engine.Failed) {
    job.OpenTick = 0;
    SetShortString(d.JobRecord.StatusText, kStatusPrintError);
    stop = true;
  }
  try {
    Status().Refresh();
  } catch (...) {
  }
  return stop;
}

}  // namespace

bool PrintRow(const std::uint8_t *plane0, const std::uint8_t *plane1, const std::uint8_t *plane2,
              const std::uint8_t *plane3, std::int32_t count, std::int32_t row) {
  const JobCallScope running(Driver().Job);
  DriverState &d = Driver();
  JobState &job = d.Job;
  if (!job.Prepared || !job.Engine || !job.Engine->Buffers) return true;
  if (d.DebugPrintMode == 1) return false;
  try {
    if (row < 0) return HandOverRow(d, plane0, plane1, plane2, plane3, count);
    if (d.DebugPrintMode == 2) return false;
    return PrintOutputRow(d, row);
  } catch (...) {
    return true;
  }
}

}  // namespace kv

/*
 * Keeps host rows in a ring of copies so that the engine's workers can separate and scale them
 * after the host's call has returned. DeferSeparation fills the next copy and makes it current,
 * PrintDeferredRow gives it to the engine as the filler's context, and SettleDeferredRow turns it
 * into SepRows when those are needed instead. A copy is overwritten only once the engine reports
 * the last output row printed from it as filled, or after FinishRows.
 */
#include "Drivers/job/row_deferral.h"

#include <algorithm>
#include <memory>
#include <span>

#include "Drivers/job/row_separation.h"
#include "Drivers/print_core/device/plane_fill.h"
#include "Drivers/raster/row_separation.h"

namespace kv {

bool CanDeferSeparation(const JobState &job, std::int32_t imageType, std::int32_t count) {
  // Type 5 needs a fourth host plane, and the deferred path carries three.
  return job.Engine && job.Engine->TakesPlaneFillers() && imageType != 5 &&
         job.SeparationTables.Exists() && count == job.SepWidth && count > 0;
}

void DeferSeparation(JobState &job, std::int32_t imageType, std::int32_t channelCount,
                     const std::uint8_t *plane0, const std::uint8_t *plane1,
                     const std::uint8_t *plane2) {
  TPrintEngine_Multi &engine = *job.Engine;
  // Enough copies for every row the workers may hold, the one printing and
  // the next.
  const auto wanted = static_cast<std::size_t>(engine.FilledRowsInFlight()) + 2;
  // With 3 rows in flight the ring holds 5 copies. Workers hold plain pointers to the copies, so
  // the engine's rows must finish before a ring of the wrong size is cleared.
  if (job.DeferredRows.size() != wanted) {
    engine.FinishRows();
    job.DeferredRows.clear();
    const auto n = static_cast<std::size_t>(job.SepWidth);
    for (std::size_t i = 0; i < wanted; ++i) {
      auto row = std::make_unique<DeferredSourceRow>();
      row->plane0.resize(n);
      row->plane1.resize(n);
      row->plane2.resize(n);
      job.DeferredRows.push_back(std::move(row));
    }
    job.NextDeferredRow = 0;
  }
  const std::size_t at = job.NextDeferredRow;
  job.NextDeferredRow = (at + 1) % job.DeferredRows.size();
  DeferredSourceRow &row = *job.DeferredRows[at];
  // The ring is sized so that this waits only when rows are held up.
  if (!engine.FillsDoneThrough(row.lastUse)) engine.FinishRows();
  const TRasterBuffers &b = *engine.Buffers;
  const auto n = static_cast<std::size_t>(job.SepWidth);
  std::copy_n(plane0, n, row.plane0.data());
  std::copy_n(plane1, n, row.plane1.data());
  std::copy_n(plane2, n, row.plane2.data());
  row.imageType = imageType;
  // The table is pointed to, not copied, so it must stay unchanged until the workers are done with
  // the row.
  row.tables = &job.SeparationTables;
  row.knownChannels = channelCount == 4 || channelCount == 6 || channelCount == 8;
  row.planes = std::min({channelCount, job.SepChannels, b.PlaneCount});
  row.width = b.Width;
  row.sepWidth = job.SepWidth;
  row.sepChannels = job.SepChannels;
  // A deferred row that was never printed is simply replaced, as the new one covers the full
  // width.
  job.DeferredRow = static_cast<std::int32_t>(at);
}

void FreeDeferredRows(JobState &job) {
  job.DeferredRows.clear();
  job.DeferredRow = -1;
  job.NextDeferredRow = 0;
}

void SettleDeferredRow(JobState &job) {
  if (job.DeferredRow < 0) return;
  const DeferredSourceRow &row = *job.DeferredRows[static_cast<std::size_t>(job.DeferredRow)];
  job.DeferredRow = -1;
  SeparateRow(job, row.imageType, row.plane0.data(), row.plane1.data(), row.plane2.data(), nullptr,
              job.SepWidth);
}

void ScaleRow(const std::uint8_t *from, std::int64_t sourceWidth, std::uint8_t *to,
              std::int64_t width) {
  const std::int64_t last = sourceWidth - 1;
  if (last == width - 1) {
    std::copy_n(from, width, to);
    return;
  }
  // The source index x * last / (w - 1), stepped as quotient and remainder
  // instead of divided per dot.
  const std::int64_t whole = last / (width - 1);
  // For 5 pixels onto 4 dots, last is 4 and both whole and part are 1, so the dots take pixels 0,
  // 1, 2 and 4.
  const std::int64_t part = last % (width - 1);
  std::int64_t s = 0;
  std::int64_t rest = 0;
  for (std::int64_t x = 0; x < width; ++x) {
    to[x] = from[s];
    s += whole;
    rest += part;
    // One subtraction is enough, because part is less than width - 1.
    if (rest >= width - 1) {
      rest -= width - 1;
      ++s;
    }
  }
}

namespace {

// Planes of the output row from a deferred row, as the job's row copy
// leaves them after the separation of the hand-over: one separation for all
// of them, then each scaled.
void FillFromDeferredRow(const void *context, std::span<const device::PlaneTarget> targets,
                         std::vector<std::uint8_t> &scratch) {
  const auto &row = *static_cast<const DeferredSourceRow *>(context);
  const auto stride = static_cast<std::size_t>(row.sepWidth) + 8;
  // Sized once for all targets before pointers into it are taken, since growing it later could
  // move the rows.
  scratch.assign(stride * targets.size(), 255);
  raster::SeparatedRows out;
  out.width = row.sepWidth;
  out.channels = row.sepChannels;
  bool any = false;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const std::int32_t plane = targets[k].plane;
    if (!row.knownChannels || plane >= row.planes) continue;
    out.rows[static_cast<std::size_t>(plane)] = scratch.data() + k * stride;
    any = true;
  }
  if (any) {
    raster::SeparateRow(
        {row.plane0.data(), row.plane1.data(), row.plane2.data(), nullptr, row.sepWidth},
        row.imageType, *row.tables, out);
  }
  for (std::size_t k = 0; k < targets.size(); ++k) {
    // Planes the job has no channel for become 255, the value the scratch rows start from.
    if (!row.knownChannels || targets[k].plane >= row.planes)
      std::fill_n(targets[k].row, row.width, std::uint8_t{255});
    else
      ScaleRow(scratch.data() + k * stride, row.sepWidth, targets[k].row, row.width);
  }
}

}  // namespace

void PrintDeferredRow(JobState &job, TRasterBuffers &buffers) {
  TPrintEngine_Multi &engine = *job.Engine;
  DeferredSourceRow &row = *job.DeferredRows[static_cast<std::size_t>(job.DeferredRow)];
  engine.PrintRow(buffers, TPrintEngine_Multi::PlaneFiller{&FillFromDeferredRow, &row});
  // DeferredRow stays set, so one source row can serve several output rows; lastUse then names the
  // latest of them, which DeferSeparation checks before reusing the copy.
  row.lastUse = engine.LastFilledRow();
}

}  // namespace kv

#include "Drivers/job/sheets/six_ink_rows.h"

#include <algorithm>
#include <array>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/job_control.h"
#include "Drivers/job/row_deferral.h"
#include "Drivers/raster/sheets/six_ink_row.h"

namespace kv::sheets {

bool PrintSixInkRow(const std::uint8_t *a, const std::uint8_t *b, std::int32_t count,
                    std::int32_t row) {
  DriverState &d = Driver();
  JobState &job = d.Job;
  if (!job.Prepared || !job.Engine || !job.Engine->Buffers) return true;
  if (row >= 0 || d.DebugPrintMode == 1)
    return PrintRow(nullptr, nullptr, nullptr, nullptr, 0, row);
  const std::int32_t n = std::clamp(count, 0, job.SepWidth);
  if (n > 0) {
    if (!a || !b) return true;
    // These rows are written into SepRows directly: a deferred row before
    // them is settled there first, as pixels beyond n keep its values.
    SettleDeferredRow(job);
    std::array<std::uint8_t *, 8> planes{};
    for (std::size_t c = 0; c < planes.size(); ++c)
      planes[c] = static_cast<std::int32_t>(c) < job.SepChannels ? job.SepRows[c].data() : nullptr;
    // The separated rows hold SepChannels planes; the conversion writes the
    // job's channel count, never more than exist.
    raster::SixInkRowToPlanes(a, b, n, std::min(d.JobRecord.ChannelCount, job.SepChannels), planes);
  }
  // A hand-over without pixels draws the status preview row, as any job's.
  return PrintRow(nullptr, nullptr, nullptr, nullptr, 0, -1);
}

}  // namespace kv::sheets

#include "Drivers/job/row_separation.h"

#include <algorithm>

namespace kv {

// Colour separation through the job's table is not in this driver yet: every
// pixel handed over separates to no ink, so jobs print blank and cut.
void SeparateRow(JobState &job, std::int32_t /*imageType*/, const std::uint8_t * /*plane0*/,
                 const std::uint8_t * /*plane1*/, const std::uint8_t * /*plane2*/,
                 const std::uint8_t * /*plane3*/, std::int32_t count) {
  for (std::int32_t c = 0; c < job.SepChannels; ++c)
    std::fill_n(job.SepRows[static_cast<std::size_t>(c)].begin(), count, std::uint8_t{255});
}

}  // namespace kv

#pragma once
// The job's separation table: for every node of a 65 x 65 x 65 grid over the
// host's colour space, one device value per ink channel.
#include <cstdint>

#include "Drivers/job/driver_state.h"

namespace kv {

inline constexpr std::size_t kSeparationNodes = 65 * 65 * 65;

// Builds (or reloads) the table of a job for its image type and channel
// count.
void PrepareSeparationTables(JobState &job, std::int32_t imageType, std::int32_t channels);
void FreeSeparationTables(JobState &job);

}  // namespace kv

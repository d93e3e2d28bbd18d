#pragma once
// The job's separation table: for every node of a 65 x 65 x 65 grid over the
// host's colour space, one device value per ink channel, built from the
// settings' profile (or reloaded from the private cache) when a job is prepared.
#include <cstdint>

#include "Drivers/job/driver_state.h"

namespace kv {

inline constexpr std::size_t kSeparationNodes = 65 * 65 * 65;

// Builds (or reloads) the table of a job for its image type and channel
// count. Image types above 2 get no table. Throws when the build fails; the
// profile is reloaded without its table either way.
void PrepareSeparationTables(JobState &job, std::int32_t imageType, std::int32_t channels);
void FreeSeparationTables(JobState &job);

// The cache key of a job's table, from everything that changes its nodes:
// image type, channel count, profile name, gamut-mapping and black generation
// records, and the size and time of the profile file and its table.
std::uint32_t SeparationCacheKey(const TDriverSettings &settings, std::int32_t imageType,
                                 std::int32_t channels);

// Worker threads for the build: 0 = one per core (the default), 1 = serial.
void SetSeparationBuildThreads(int threads);

}  // namespace kv

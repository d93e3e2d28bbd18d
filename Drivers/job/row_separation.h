#pragma once
// Turning one source row of the host into the job's separated rows
// (JobState::SepRows): one device-value row per ink channel.
#include <cstdint>

#include "Drivers/job/driver_state.h"

namespace kv {

// Converts the first `count` pixels (already limited to SepWidth) of the four
// host planes; pixels beyond keep their values. The planes that the image
// type uses are not null. Only the channels whose bit is set in `channels`
// are converted; the others keep their values.
void SeparateRow(JobState &job, std::int32_t imageType, const std::uint8_t *plane0,
                 const std::uint8_t *plane1, const std::uint8_t *plane2, const std::uint8_t *plane3,
                 std::int32_t count, std::uint32_t channels = 0xFFu);

}  // namespace kv

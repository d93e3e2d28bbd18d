#pragma once
// The status window's reduced picture of the job: one preview row at a time
// from the separated rows, with the ink curves undone so the picture shows
// the amounts the host asked for.
#include <array>
#include <cstdint>

#include "Drivers/job/driver_state.h"

namespace kv {

using InverseCurves = std::array<std::array<std::uint8_t, 256>, kMaxPlanes>;

// Per channel (plane order): inv[c][curved value] = the amount that gives it,
// the largest amount winning; values no amount reaches map to themselves.
InverseCurves BuildInverseCurves();

// Draws preview row p from the current SepRows when it lies inside the
// preview; sets LastPreviewRow and tells the status display.
void DrawPreviewRow(JobState &job, std::int32_t p);

}  // namespace kv

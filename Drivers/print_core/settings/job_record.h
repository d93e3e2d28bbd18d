#pragma once
// The job record the host reads before and during a job.
#include <cstdint>

#include "vantor_tx40.h"

namespace kv {

inline constexpr const char *kJobStatusInitializing = "Initializing Printjob...";

// The system millisecond tick, wrapping in 32 bits.
std::int32_t TickCount();

// Resets the job record from the settings: status and progress cleared,
// settings copied, the ink set's channel count, bits per dot and ribbon
// passes derived. JobName and PagesStarted are left as they are.
void ResetJobRecord(TJobRecord &job, const TDriverSettings &settings, std::int32_t tick);
inline void ResetJobRecord(TJobRecord &job, const TDriverSettings &settings) {
  ResetJobRecord(job, settings, TickCount());
}

// 2 for the dot styles 3..5 (two bits per dot), else 1.
std::int32_t BitsPerDotForStyle(std::int32_t dotStyle);

}  // namespace kv

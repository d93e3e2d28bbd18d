#pragma once
// Every label of the print status window, computed from one snapshot of the
// job record and the engine's failure flag.
#include <cstdint>
#include <string>

#include "Drivers/platform/ui/models/status_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

inline constexpr std::int32_t kStatusRefreshMs = 250;

// Whether a refresh is due: openTick 0 forces one; otherwise the tick must
// have reached openTick. The tick is a 32-bit millisecond count that wraps
// every 49.7 days, so ticks are compared by their difference.
bool RefreshDue(std::int32_t now, std::int32_t openTick);
// The earliest tick of the next refresh (never 0, which means "at once").
std::int32_t NextRefreshTick(std::int32_t now);
// Milliseconds from `from` to `now` across the wrap, never negative.
std::int64_t TicksSince(std::int32_t now, std::int32_t from);

// The job's fraction done, 0..1: the rows of the earlier passes plus the
// current row, over the rows of all passes; 1 once the job has stopped.
double JobFraction(const TJobRecord &job);

// "%d:%.2d" of whole seconds.
std::string MinutesSeconds(std::int64_t seconds);
// "%.2f Kb" up to 1,048,576 bytes, "%.2f Mb" above.
std::string ByteSize(double bytes);
// "%.2f" without the process locale (Qt may have set it).
std::string Fixed2(double v);

// jobOpenTick: the tick when the window opened, from which the job's times
// run (StartTick restarts with every pass and only times the speeds).
ui::StatusLabels ComputeStatusLabels(const TJobRecord &job, bool failed, std::int32_t now,
                                     std::int32_t jobOpenTick);

// "Job Size" and "Resolution", fixed for the job when the window opens.
std::string JobSizeText(const TJobRecord &job);
std::string ResolutionText(const TJobRecord &job);

}  // namespace kv::dialogs

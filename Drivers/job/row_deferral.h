#pragma once
// Separation left to the engine's row workers. Once the engine has made a
// row's draws, the work from the host's pixels to the halftoned planes can
// run behind the host's calls: the hand-over keeps a copy of the host's
// pixels, and the print call gives the engine a filler that separates and
// scales the planes the row needs on the thread that halftones them (a
// screened row's one plane on a sent-row worker; a diffused row's sent plane
// there and its carried planes on the workers diffusing them). The rows come
// out as the straightforward order (separate every channel on the
// hand-over, copy, halftone) gives them.
#include <cstdint>
#include <memory>
#include <vector>

#include "Drivers/job/driver_state.h"

namespace kv {

// Whether a hand-over of `count` pixels may be left to the workers: the
// engine takes fillers, the image is RGB or Lab with a table, and the row
// covers the whole separated width (so no pixel keeps a value from before).
bool CanDeferSeparation(const JobState &job, std::int32_t imageType, std::int32_t count);

// Keeps a copy of the host's row for the print calls that follow; waits
// for the engine's rows first when every copy is still in use.
void DeferSeparation(JobState &job, std::int32_t imageType, std::int32_t channelCount,
                     const std::uint8_t *plane0, const std::uint8_t *plane1,
                     const std::uint8_t *plane2);

// Prints the deferred row through the engine's filler.
void PrintDeferredRow(JobState &job, TRasterBuffers &buffers);

// Drops the copies (the engine's rows must be over).
void FreeDeferredRows(JobState &job);

// Separates a deferred row into SepRows (every channel) and drops it, for
// whatever reads SepRows next; nothing when no row is deferred.
void SettleDeferredRow(JobState &job);

// Nearest-pixel horizontal scaling from `from` (sourceWidth pixels) to `to`
// (width dots, at least 2): the first and last dot take the first and last
// pixel, the others x * (sourceWidth - 1) / (width - 1) truncated.
void ScaleRow(const std::uint8_t *from, std::int64_t sourceWidth, std::uint8_t *to,
              std::int64_t width);

}  // namespace kv

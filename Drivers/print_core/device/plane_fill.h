#pragma once
// Plane rows filled where they are halftoned. The job may leave the making
// of an output row's plane rows (separation and scaling of the host's
// pixels) to whichever thread halftones them: the host's, a sent-row worker
// or a worker diffusing carried planes. Each of them fills only the planes
// it takes, so the separation spreads over the threads with the halftoning.
#include <cstdint>
#include <span>
#include <vector>

namespace kv::device {

// One plane row to fill: plane `plane` of the output row, the engine's width
// of dots at `row`.
struct PlaneTarget {
  std::int32_t plane = 0;
  std::uint8_t *row = nullptr;
};

// Fills every target from what `context` holds, as the job would fill the
// engine's plane rows. It runs on any thread, so it must not touch the
// engine; `scratch` is the calling thread's and keeps its size from call to
// call.
using PlaneFillFunction = void (*)(const void *context, std::span<const PlaneTarget> targets,
                                   std::vector<std::uint8_t> &scratch);

}  // namespace kv::device

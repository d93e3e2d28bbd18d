/*
 * Works out, as a bit mask, which plane rows a pass must halftone; each wanted plane goes through
 * SplitSourceOf, so a derived plane sets its source's bit instead of its own.
 */
#include "Drivers/print_core/device/sent_planes.h"

namespace kv::device {

std::int32_t SplitSourceOf(std::int32_t inkSet, std::int32_t plane) {
  if (plane == 1 || plane == 2) return inkSet >= 2 && inkSet <= 4 ? plane : -1;
  switch (inkSet) {
    case 2:
      return plane == 4 ? 1 : plane == 5 ? 2 : -1;
    case 3:
      return plane == 6 ? 1 : plane == 7 ? 2 : -1;
    case 4:
      // Ink set 4 has the derived planes of sets 2 and 3 together.
      return plane == 4 || plane == 6 ? 1 : plane == 5 || plane == 7 ? 2 : -1;
    default:
      return -1;
  }
}

std::uint32_t PlanesToHalftone(const PassPlanes &p) {
  std::uint32_t wanted = 0;
  auto want = [&](std::int32_t plane) {
    // A pass that sends nothing stops here, before a negative shift.
    if (plane < 0 || plane >= kPlaneSlots) return;
    const std::int32_t source = SplitSourceOf(p.inkSet, plane);
    wanted |= 1u << (source >= 0 ? source : plane);
  };
  want(p.sentPlane);
  if (p.diffusion) {
    want(0);
    if (!p.singleRibbon) {
      const std::int32_t planes = p.planeCount < kPlaneSlots ? p.planeCount : kPlaneSlots;
      // Passes count from 1, so pass 3 starts at printOrder[2], its own plane.
      for (std::int32_t j = p.pass > 1 ? p.pass - 1 : 0; j < planes; ++j) want(p.printOrder[j]);
    }
  }
  return wanted;
}

}  // namespace kv::device

#pragma once
// Which plane rows a row of a ribbon pass has to halftone. Only one plane
// is sent per pass; a screened plane depends on nothing but its own row, so
// the sent plane (or the split plane its light ink comes from) is enough.
// A diffused plane carries its error row from row to row and pass to pass,
// so every plane that this pass or a later one may send keeps being
// diffused; planes whose passes are over are not. Plane 0 is always kept
// for diffusion: a forced single ribbon sends it from then on.
#include <array>
#include <cstdint>

namespace kv::device {

inline constexpr int kPlaneSlots = 8;

struct PassPlanes {
  std::int32_t inkSet = 0;
  std::int32_t planeCount = 4;                         // planes the ink set prints
  std::array<std::int32_t, kPlaneSlots> printOrder{};  // plane of each pass
  std::int32_t pass = 0;                               // 1-based; 0 before the first
  std::int32_t sentPlane = -1;                         // -1: this pass sends nothing
  bool singleRibbon = false;
  bool diffusion = false;
};

// The split plane a plane's dots come from: the plane itself for a split
// plane, its source for a derived one, -1 for a plane without a split.
std::int32_t SplitSourceOf(std::int32_t inkSet, std::int32_t plane);

// Bit i set: plane row i is halftoned this row (and so must be filled).
std::uint32_t PlanesToHalftone(const PassPlanes &p);

}  // namespace kv::device

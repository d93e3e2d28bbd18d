/*
 * Maps ink-set numbers to names and to the plane and pass counts of a job, with a fallback for
 * values outside the tables.
 */
#include "Drivers/print_core/settings/ink_sets.h"

namespace kv {

std::string_view InkSetName(std::int32_t inkSet) {
  if (inkSet < 0 || inkSet >= static_cast<std::int32_t>(kInkSetNames.size())) return {};
  return kInkSetNames[static_cast<std::size_t>(inkSet)];
}

std::int32_t InkSetIndex(std::string_view name) {
  for (std::size_t i = 0; i < kInkSetNames.size(); ++i)
    if (kInkSetNames[i] == name) return static_cast<std::int32_t>(i);
  // Zero is also the index of "CMYK", so a caller cannot tell an unknown name from that set.
  return 0;
}

std::int32_t InkSetChannelCount(std::int32_t inkSet) {
  switch (inkSet) {
    case 1:
      return 6;
    case 3:
      return 6;
    case 5:
      return 8;
    default:
      return 4;
  }
}

std::int32_t InkSetRibbonPasses(std::int32_t inkSet) {
  switch (inkSet) {
    case 1:
    case 2:
      return 6;
    case 3:
    case 4:
    case 5:
      return 8;
    default:
      return 4;
  }
}

}  // namespace kv

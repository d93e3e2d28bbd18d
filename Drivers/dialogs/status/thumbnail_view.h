#pragma once
// The job's page thumbnail as the status window reads it: per ink an 8-bit
// plane of width x height, 255 = no ink, in plane order (0 black, 1 cyan,
// 2 magenta, 3 yellow, 4..7 the extra inks).
#include <array>
#include <cstdint>
#include <span>

#include "Drivers/platform/ui/models/status_model.h"

namespace kv::dialogs {

struct ThumbnailView {
  std::array<std::span<const std::uint8_t>, ui::kStatusInks> planes{};
  int inks = 0;
  int width = 0;
  int height = 0;
  int lastRow = -1;  // the thumbnail row reached so far

  std::int64_t Pixels() const { return std::int64_t{width} * height; }
  // The value of ink c at pixel j; a plane too short (or missing) has no ink.
  std::uint8_t Value(int c, std::int64_t j) const {
    if (c < 0 || c >= inks || c >= ui::kStatusInks) return 255;
    const auto &p = planes[static_cast<std::size_t>(c)];
    return j >= 0 && static_cast<std::size_t>(j) < p.size() ? p[static_cast<std::size_t>(j)] : 255;
  }
};

}  // namespace kv::dialogs

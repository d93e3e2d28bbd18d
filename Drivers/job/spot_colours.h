#pragma once
// Spot colours and forced inks on the prepared job's separation table.
#include <cstdint>

namespace kv {

void InsertSpotColor(std::int32_t r, std::int32_t g, std::int32_t b, std::int32_t radius,
                     std::int32_t lightness, std::int32_t a, std::int32_t bStar);
bool ForceInkColor(std::int32_t kind, std::int32_t selector, std::int32_t r, std::int32_t g,
                   std::int32_t b, std::int32_t radius);

}  // namespace kv

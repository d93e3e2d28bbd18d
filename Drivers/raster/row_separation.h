#pragma once
// Turns one host row (four byte planes) into separated device-value rows.
// RGB and Lab rows read the job's separation table, choosing one node per
// pixel and carrying the rounding remainder along the row; ink-code rows go
// through the ink-code conversion pixel by pixel.
#include <cstdint>

#include "Drivers/raster/separated_rows.h"
#include "Drivers/raster/separation_tables.h"

namespace kv::raster {

struct HostRow {
  const std::uint8_t *plane0;
  const std::uint8_t *plane1;
  const std::uint8_t *plane2;
  const std::uint8_t *plane3;
  int count;
};

// Image type 2 = Lab, 5 = ink-code pixels, anything else RGB. Converts
// min(count, out.width) pixels; the rest keep their previous values.
// Throws (the "z=63, Spot Color?" check) for ink codes 127 and 255.
void SeparateRow(const HostRow &row, int imageType, const SeparationTables &tables,
                 SeparatedRows &out);

}  // namespace kv::raster

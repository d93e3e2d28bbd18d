#pragma once
// The row entry of six-ink sheets: like Plugin_PrintRow, but a source row is
// two carrier rows (three amounts a pixel each) converted straight to the
// job's separated rows; printing a row is the same as for any job.
#include <cstdint>

namespace kv::sheets {

// row < 0 converts `count` pixels (at most the job's row width); row >= 0
// prints output row `row`. true = stop (no prepared job, error, abort).
bool PrintSixInkRow(const std::uint8_t *a, const std::uint8_t *b, std::int32_t count,
                    std::int32_t row);

}  // namespace kv::sheets

/*
 * Points the raster library's row structure at the job's own SepRows, so the converted values land
 * there directly with no copy afterwards.
 */
#include "Drivers/job/row_separation.h"

#include "Drivers/raster/row_separation.h"

namespace kv {

void SeparateRow(JobState &job, std::int32_t imageType, const std::uint8_t *plane0,
                 const std::uint8_t *plane1, const std::uint8_t *plane2, const std::uint8_t *plane3,
                 std::int32_t count, std::uint32_t channels) {
  raster::SeparatedRows out;
  for (std::int32_t c = 0; c < job.SepChannels && c < 8; ++c) {
    // A mask of 0x05 gives output rows to channels 0 and 2 only.
    if ((channels >> c & 1u) == 0) continue;
    out.rows[static_cast<std::size_t>(c)] = job.SepRows[static_cast<std::size_t>(c)].data();
  }
  out.width = job.SepWidth;
  out.channels = job.SepChannels;
  raster::SeparateRow({plane0, plane1, plane2, plane3, count}, imageType, job.SeparationTables,
                      out);
}

}  // namespace kv

#include "Drivers/job/separation_tables.h"

namespace kv {

// The colour engine does not fill tables yet; rows separate to no ink
// (row_separation.cpp) and never read them, so no table is held.
void PrepareSeparationTables(JobState &job, std::int32_t /*imageType*/, std::int32_t /*channels*/) {
  FreeSeparationTables(job);
}

void FreeSeparationTables(JobState &job) {
  for (auto &table : job.SeparationTables) std::vector<std::uint8_t>().swap(table);
}

}  // namespace kv

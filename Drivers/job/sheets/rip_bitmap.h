#pragma once
// A host's bitmap printed as one complete job (Plugin_Rip_BMP).
#include <cstdint>
#include <string>

#include "Drivers/job/sheets/job_calls.h"
#include "vantor_tx40.h"

namespace kv::sheets {

// Every picture handed over is copied to four bytes a pixel (24-bit pixels
// get a fourth byte of 0) before it prints; the gamut-mapping switch of the
// settings is !useGma for the job and restored after. true = failed, also
// for a null or malformed bitmap, a null resolution or one of 0 or below.
bool RipBitmap(JobCalls &calls, const KvBitmap *bitmap, std::int32_t imageType,
               const std::int32_t *resolution, bool useGma, const std::string &jobName,
               const std::string &documentName);

}  // namespace kv::sheets

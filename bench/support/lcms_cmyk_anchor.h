#pragma once
// The anchor of the job-table benchmark: LittleCMS 2 building an sRGB ->
// CMYK transform precalculated on a 65-point grid (cmsFLAGS_GRIDPOINTS(65)),
// the same 274,625 colours a job table holds, on the calling thread. The
// CMYK side is Ghostscript's default CMYK output profile (Debian
// libgs-common).
#include <string>

namespace kvbench {

// The CMYK profile the anchor uses; empty when it is not installed.
std::string AnchorCmykProfile();

// Seconds for one cmsCreateTransform (best of three, measured once per run);
// 0 when the profile is missing.
double LcmsCmykGridSeconds();

// Seconds for one cmsCreateTransform measured now, for benchmarks that
// interleave the anchor with their own rounds; 0 when the profile is missing.
double LcmsCmykGridOnce();

}  // namespace kvbench

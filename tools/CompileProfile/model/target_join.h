#pragma once
// A printed sheet's target (the ink amounts each patch carries, as the
// driver writes it with `kvhost sheet --target`) joined with a measurement
// of that sheet (the colours an instrument read) by SAMPLE_ID: one table of
// ink fields and colour fields, as a measurement file with both would be.
#include <string>

#include "tools/CompileProfile/model/cgats.h"

namespace kv::compiler {

struct JoinResult {
  std::optional<CgatsTable> table;
  std::size_t joined = 0;      // patches in both
  std::size_t unmeasured = 0;  // target patches the measurement does not have
  std::string error;
};

// The result has SAMPLE_ID, the target's CMYK_C, CMYK_M, CMYK_Y, CMYK_K and
// the measurement's LAB_L, LAB_A, LAB_B (or XYZ_X, XYZ_Y, XYZ_Z). A measured
// sample that is not on the target, a repeated id or a missing field is an
// error.
JoinResult JoinTargetAndMeasurement(const CgatsTable &target, const CgatsTable &measurement);

}  // namespace kv::compiler

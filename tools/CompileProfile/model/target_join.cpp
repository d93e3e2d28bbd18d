/*
 * Joins two CGATS tables on SAMPLE_ID: the target's rows are indexed by id, then one pass over the
 * measurement looks each sample up. Columns are found by field name, so their order in either
 * table does not matter. An early return leaves the table unset and the reason in error; the table
 * and both counts are filled only after the whole measurement has passed.
 */
#include "tools/CompileProfile/model/target_join.h"

#include <map>

namespace kv::compiler {

JoinResult JoinTargetAndMeasurement(const CgatsTable &target, const CgatsTable &measurement) {
  JoinResult r;
  static constexpr const char *kInkFields[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
  const auto targetId = target.Field("SAMPLE_ID");
  const auto measuredId = measurement.Field("SAMPLE_ID");
  if (!targetId || !measuredId) {
    r.error = "the target and the measurement both need a SAMPLE_ID field";
    return r;
  }
  std::vector<std::size_t> inkColumns;
  for (const char *f : kInkFields) {
    auto c = target.Field(f);
    if (!c) {
      r.error = std::string("the target has no field ") + f;
      return r;
    }
    inkColumns.push_back(*c);
  }
  // One missing LAB field switches all three columns to XYZ, so the two colour spaces cannot mix
  // in a row.
  std::vector<const char *> colourFields = {"LAB_L", "LAB_A", "LAB_B"};
  if (!measurement.Field("LAB_L") || !measurement.Field("LAB_A") || !measurement.Field("LAB_B"))
    colourFields = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
  std::vector<std::size_t> colourColumns;
  for (const char *f : colourFields) {
    auto c = measurement.Field(f);
    if (!c) {
      r.error = "the measurement has neither LAB_L, LAB_A, LAB_B nor XYZ_X, XYZ_Y, XYZ_Z";
      return r;
    }
    colourColumns.push_back(*c);
  }
  std::map<std::string, std::size_t> targetRows;
  for (std::size_t i = 0; i < target.sets.size(); ++i)
    if (!targetRows.emplace(target.sets[i][*targetId], i).second) {
      r.error = "the target lists sample " + target.sets[i][*targetId] + " twice";
      return r;
    }
  CgatsTable out;
  out.fields = {"SAMPLE_ID"};
  for (const char *f : kInkFields) out.fields.emplace_back(f);
  for (const char *f : colourFields) out.fields.emplace_back(f);
  std::map<std::string, bool> seen;
  for (const auto &set : measurement.sets) {
    const std::string &id = set[*measuredId];
    auto at = targetRows.find(id);
    if (at == targetRows.end()) {
      r.error = "sample " + id + " of the measurement is not on the target";
      return r;
    }
    if (seen[id]) {
      r.error = "the measurement lists sample " + id + " twice";
      return r;
    }
    seen[id] = true;
    // Cells follow the order of out.fields: id, four inks, three colours. Rows keep the
    // measurement's order.
    std::vector<std::string> row{id};
    for (std::size_t c : inkColumns) row.push_back(target.sets[at->second][c]);
    for (std::size_t c : colourColumns) row.push_back(set[c]);
    out.sets.push_back(std::move(row));
  }
  r.joined = out.sets.size();
  // Cannot wrap below zero, as each joined row used a different target row: 10 target rows with 8
  // measured leave 2.
  r.unmeasured = target.sets.size() - r.joined;
  r.table = std::move(out);
  return r;
}

}  // namespace kv::compiler

/*
 * Joins small CGATS texts, built and parsed by the two helpers, and checks both the merged table
 * and the refusal of measurements that don't fit the target.
 */
#include "tools/CompileProfile/model/target_join.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::compiler {
namespace {

constexpr const char *kTarget =
    "CGATS.17\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\n"
    "SAMPLE_ID POS_X_MM POS_Y_MM CMYK_C CMYK_M CMYK_Y CMYK_K\nEND_DATA_FORMAT\n"
    "NUMBER_OF_SETS 3\nBEGIN_DATA\n1 5 5 0 0 0 0\n2 15 5 100 0 0 0\n3 25 5 0 50 0 10\nEND_DATA\n";

// A parse error fails the test without ending it, since a gtest ASSERT cannot return from a
// function with a result; the join then gets an empty table.
CgatsTable Table(const std::string &text) {
  auto r = ParseCgats(text);
  EXPECT_TRUE(r.table) << r.error;
  return r.table.value_or(CgatsTable{});
}

// The field count is fixed at 4, so other fields must also name four columns, and each row must
// end in a newline to keep END_DATA on its own line.
std::string Measurement(const std::string &rows,
                        const std::string &fields = "SAMPLE_ID LAB_L LAB_A LAB_B") {
  return "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\n" + fields +
         "\nEND_DATA_FORMAT\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

TEST(TargetJoin, TakesTheInksFromTheTargetAndTheColoursFromTheMeasurement) {
  const JoinResult r =
      JoinTargetAndMeasurement(Table(kTarget), Table(Measurement("3 60 10 -5\n1 95 0 -2\n")));
  ASSERT_TRUE(r.table) << r.error;
  // Samples 3 and 1 find their target rows; sample 2 has no measurement and is counted, not
  // refused.
  EXPECT_EQ(r.joined, 2u);
  EXPECT_EQ(r.unmeasured, 1u);
  const CgatsTable &t = *r.table;
  EXPECT_EQ(t.fields, (std::vector<std::string>{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K",
                                                "LAB_L", "LAB_A", "LAB_B"}));
  // Sets follow the measurement's order, so sample 3 comes first, without its position columns.
  EXPECT_EQ(t.sets[0], (std::vector<std::string>{"3", "0", "50", "0", "10", "60", "10", "-5"}));
  const JoinResult xyz = JoinTargetAndMeasurement(
      Table(kTarget), Table(Measurement("2 20 15 40\n", "SAMPLE_ID XYZ_X XYZ_Y XYZ_Z")));
  ASSERT_TRUE(xyz.table) << xyz.error;
  EXPECT_EQ(xyz.table->fields.back(), "XYZ_Z");
}

TEST(TargetJoin, RefusesMeasurementsThatDoNotBelongToTheTarget) {
  struct Case {
    const char *name;
    std::string measurement;
  };
  for (const Case &c : {
           Case{"unknown sample", Measurement("9 50 0 0\n")},
           Case{"sample twice", Measurement("1 50 0 0\n1 51 0 0\n")},
           Case{"no colour", Measurement("1 50 0 0\n", "SAMPLE_ID DE_L DE_A DE_B")},
           Case{"no ids", Measurement("1 50 0 0\n", "ID LAB_L LAB_A LAB_B")},
       }) {
    const JoinResult r = JoinTargetAndMeasurement(Table(kTarget), Table(c.measurement));
    EXPECT_FALSE(r.table) << c.name;
    // A refusal must also give a reason.
    EXPECT_FALSE(r.error.empty()) << c.name;
  }
}

}  // namespace
}  // namespace kv::compiler

/*
 * Runs real programs through RunProgram, which takes a list of arguments and returns the exit
 * code, the output of both streams and whether the program started.
 */
#include "Drivers/dialogs/profiles/run_program.h"

#include <gtest/gtest.h>

namespace {

using kv::dialogs::RunProgram;

TEST(RunProgram, CollectsBothStreamsAndTheExitCode) {
  std::string pieces;
  int idles = 0;
  const auto r = RunProgram({"/bin/sh", "-c", "echo out; echo err >&2; exit 3"},
                            [&](const std::string &p) { pieces += p; }, [&] { ++idles; });
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_NE(r.output.find("out\n"), std::string::npos);
  EXPECT_NE(r.output.find("err\n"), std::string::npos);
  // Output reaches the callback piece by piece; joined together, the pieces have to equal the
  // collected text.
  EXPECT_EQ(pieces, r.output);
  EXPECT_GT(idles, 0);
}

TEST(RunProgram, ArgumentsAreNeverASmuggledCommandLine) {
  const auto r = RunProgram({"/bin/echo", "a; echo b", "$(id)"});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.output, "a; echo b $(id)\n");
  const auto missing = RunProgram({"/nonexistent/CompileProfile", "x.icc"});
  EXPECT_FALSE(missing.started);
  EXPECT_FALSE(missing.error.empty());
  // An empty list has no program to name and counts as not started.
  EXPECT_FALSE(RunProgram({}).started);
}

}  // namespace

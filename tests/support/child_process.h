#pragma once
// Runs a program of ours in a child process, as a user would from a shell:
// with its own store folder (XDG_CONFIG_HOME), no KV_DRIVER from the test's
// environment, and standard output and error kept apart.
#include <filesystem>
#include <string>
#include <vector>

namespace kvtest {

struct RunResult {
  int exitCode = -1;  // -1: did not start or did not exit normally
  std::string out, err;
  long maxRssKb = 0;  // the child's peak resident memory
};

// argv[0] is the program's path. The output files live in `scratch`.
RunResult RunProgram(const std::vector<std::string> &argv, const std::filesystem::path &config,
                     const std::filesystem::path &scratch);
// The same, killed (exit code -1, timedOut) when it runs longer than
// `seconds`: for programs that may wait for a click nobody gives.
RunResult RunProgram(const std::vector<std::string> &argv, const std::filesystem::path &config,
                     const std::filesystem::path &scratch, int seconds, bool *timedOut);

}  // namespace kvtest

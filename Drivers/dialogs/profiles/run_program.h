#pragma once
// Runs a program from an argument vector (no shell) and collects what it
// writes, keeping the windows alive while it works.
#include <functional>
#include <string>
#include <vector>

namespace kv::dialogs {

struct ProgramResult {
  bool started = false;
  int exitCode = -1;   // -1 when it did not end normally
  std::string output;  // standard output and standard error together
  std::string error;   // why it did not start
};

// onOutput is called with every piece of output as it arrives (for a
// progress display); idle runs between reads.
ProgramResult RunProgram(const std::vector<std::string> &argv,
                         const std::function<void(const std::string &)> &onOutput = {},
                         const std::function<void()> &idle = {});

}  // namespace kv::dialogs

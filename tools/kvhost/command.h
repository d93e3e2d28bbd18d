#pragma once
// kvhost's sub-commands register themselves here, one file per command, so a
// new command never touches the dispatcher.
#include <functional>
#include <string>
#include <vector>

namespace kvhost {

struct Context;  // the loaded driver; see driver.h

using Args = std::vector<std::string>;
// Returns the process exit code: 0 success, 1 failure, 2 bad arguments.
using Handler = std::function<int(Context &, const Args &)>;

struct Command {
  std::string name;
  std::string usage;  // one line: "settings show | reset | ..."
  bool needsDriver;   // false: runs without loading the driver
  Handler run;
};

std::vector<Command> &Registry();

struct Register {
  explicit Register(Command c) { Registry().push_back(std::move(c)); }
};

}  // namespace kvhost

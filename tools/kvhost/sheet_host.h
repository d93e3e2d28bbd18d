#pragma once
// The driver's own code in the kvhost process, for the commands that reach
// what no export does (the calibration sheets of the settings dialog): the
// settings load from the store exactly as Initialize_Plugin loads them, and
// the loaded profile is freed at the end as Finalize_Plugin frees it.
#include <string>

namespace kvhost {

class InProcessDriver {
 public:
  InProcessDriver();
  ~InProcessDriver();
  InProcessDriver(const InProcessDriver &) = delete;
  InProcessDriver &operator=(const InProcessDriver &) = delete;
};

// An absolute path for the driver's 255-character fields; throws when longer.
std::string DriverPath(const std::string &path);

}  // namespace kvhost

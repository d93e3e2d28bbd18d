#pragma once
// "--queue N|NAME" as kvhost's printing commands take it: a position in the
// driver's queue list (the print server's destinations sorted by name), -1
// for the default queue, or a destination name.
#include <optional>
#include <string>

#include "tools/kvhost/driver.h"

namespace kvhost {

// The queue index for the argument, or nullopt with a message on standard
// error (listing the queues there are).
std::optional<int> ResolveQueueArgument(const std::string &arg);

// Makes the driver print to queue `index` instead of a file, for this run
// only (nothing is saved). False with a message when the driver refuses.
bool UseQueue(const Exports &fn, int index);
// Makes the driver rip to `path`, for this run only.
bool UseOutputFile(const Exports &fn, const std::string &path);

}  // namespace kvhost

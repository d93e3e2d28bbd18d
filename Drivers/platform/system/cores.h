#pragma once
// How many cores this process may run on: the affinity mask (taskset,
// cgroups) rather than the machine's total, so a job limited to two cores
// does not start fifteen threads.
namespace kv::platform {

int UsableCores();

}  // namespace kv::platform

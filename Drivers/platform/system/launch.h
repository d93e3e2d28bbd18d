#pragma once
// Starting a desktop program for the user (a queue's page in the browser,
// the printer settings tool): always an argument vector, never a shell, so a
// queue or file name can never become a command.
#include <string>
#include <vector>

namespace kv::platform {

// The full path of `program` found on PATH (or the name itself when it holds a
// slash and is executable); empty when there is none.
std::string FindProgram(const std::string &program);

// Starts argv[0] (searched on PATH) with the arguments and does not wait for
// it; the program is detached so it leaves no zombie behind. False (with the
// reason in *error) when it could not be started.
bool LaunchDetached(const std::vector<std::string> &argv, std::string *error);

}  // namespace kv::platform

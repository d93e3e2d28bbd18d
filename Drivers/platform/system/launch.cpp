#include "Drivers/platform/system/launch.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace kv::platform {

std::string FindProgram(const std::string &program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos)
    return access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char *path = std::getenv("PATH");
  std::stringstream dirs(path && *path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool LaunchDetached(const std::vector<std::string> &argv, std::string *error) {
  auto fail = [&](const std::string &why) {
    if (error) *error = why;
    return false;
  };
  if (argv.empty()) return fail("nothing to start");
  const std::string path = FindProgram(argv[0]);
  if (path.empty()) return fail(argv[0] + " is not installed");
  // Everything the children use is made before fork: after fork in a
  // threaded process only async-signal-safe calls are allowed.
  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return fail(std::strerror(errno));
  const pid_t middle = fork();
  if (middle < 0) {
    const int e = errno;
    close(report[0]);
    close(report[1]);
    return fail(std::strerror(e));
  }
  if (middle == 0) {
    // The middle child starts the program and ends at once, so the program
    // is adopted by init and reaped there.
    setsid();
    const pid_t child = fork();
    if (child == 0) {
      execv(path.c_str(), args.data());
      const int e = errno;
      (void)!write(report[1], &e, sizeof e);
      _exit(127);
    }
    _exit(child < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec; an errno arrives when it failed.
  int execError = 0;
  ssize_t n;
  while ((n = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return fail("could not start " + path);
  if (n == static_cast<ssize_t>(sizeof execError))
    return fail(path + ": " + std::strerror(execError));
  return true;
}

}  // namespace kv::platform

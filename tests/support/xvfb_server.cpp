/*
 * Starts Xvfb as a child process and learns its display number through a pipe. The constructor
 * spawns the child with the pipe's write end as descriptor 3, then reads until a newline arrives.
 * A failure on the way leaves display_ empty and the reason in why_. The destructor ends the child
 * that pid_ names, even one that never reported a display.
 */
#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char **environ;

namespace kvtest {

namespace {
constexpr int kStartTimeoutMs = 15000;
}

XvfbServer::XvfbServer() {
  const char *candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
  const char *program = nullptr;
  // There is no break, so /usr/local/bin wins when both programs exist.
  for (const char *c : candidates)
    if (::access(c, X_OK) == 0) program = c;
  if (program == nullptr) {
    why_ = "Xvfb is not installed (apt-get install xvfb)";
    return;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    why_ = std::strerror(errno);
    return;
  }
  // The child's end must survive exec: give it a fixed number without CLOEXEC.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {program, "-displayfd", "3", "-nolisten",
                                   "tcp",   "-screen",    "0", "1280x1024x24"};
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = ::posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    // The destructor must not signal a process after a failed spawn.
    pid_ = -1;
    ::close(fds[0]);
    why_ = std::string("cannot start Xvfb: ") + std::strerror(rc);
    return;
  }
  // Xvfb writes the display number and a newline once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may come in pieces, and the timeout holds for each wait, not for their sum. A read
  // of 0 means that the child has closed its end, which shows only because the parent closed its
  // own copy first.
  while (number.find('\n') == std::string::npos && ::poll(&p, 1, kStartTimeoutMs) > 0) {
    char buf[16];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    why_ = "Xvfb did not report a display";
    return;
  }
  // "99\n" becomes ":99".
  display_ = ":" + number.substr(0, number.find('\n'));
}

XvfbServer::~XvfbServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // Waiting reaps the child, so no zombie stays behind.
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace kvtest

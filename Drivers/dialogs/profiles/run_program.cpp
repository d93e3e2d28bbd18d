/*
 * Starts a child process with its output and error streams joined in one pipe, reads that pipe
 * until it closes, then collects the exit status. The caller is blocked throughout, with the idle
 * callback as its chance to do other work. The order matters: the parent's write end has to be
 * closed before reading starts, and the child is waited for only once its output is drained.
 */
#include "Drivers/dialogs/profiles/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char **environ;

namespace kv::dialogs {
namespace {

// Owns one descriptor, with -1 for none. Copying is deleted because two owners would close the
// same number twice.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

}  // namespace

ProgramResult RunProgram(const std::vector<std::string> &argv,
                         const std::function<void(const std::string &)> &onOutput,
                         const std::function<void()> &idle) {
  ProgramResult r;
  if (argv.empty()) {
    r.error = "no program";
    return r;
  }
  int fds[2];
  // Close-on-exec keeps the pipe's own descriptors out of the child; the dup2 copies on 1 and 2
  // don't inherit the flag and stay open.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    r.error = std::strerror(errno);
    return r;
  }
  Fd readEnd(fds[0]), writeEnd(fds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.get(), 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, hence strerror(rc) below.
  const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this end open, read would never see the end of the output.
  writeEnd.Close();
  if (rc != 0) {
    r.error = std::strerror(rc);
    return r;
  }
  r.started = true;
  char buffer[4096];
  for (;;) {
    pollfd p{readEnd.get(), POLLIN, 0};
    // The 100 ms limit lets idle run even while the child writes nothing.
    const int ready = ::poll(&p, 1, 100);
    if (idle) idle();
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    const ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const std::string piece(buffer, static_cast<std::size_t>(n));
    r.output += piece;
    if (onOutput) onOutput(piece);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by a signal has no exit code, so exitCode keeps its -1.
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  return r;
}

}  // namespace kv::dialogs

/*
 * Runs the worker as a child process and copies what arrives in the named pipe to the sink until
 * the child has exited and the pipe is empty. RunWorker opens the read end, spawns the child, then
 * alternates between checking for its exit, draining the pipe and asking for cancellation. A
 * refusal by the sink and a cancellation both end in one SIGTERM, after which the loop keeps
 * draining until the child is reaped. The worker's messages come back through two files, read once
 * it has ended.
 */
#include "tools/tx40-app/job_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

extern char **environ;

namespace tx40app {
namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;
// Longest wait for data in one round; a fifth of it, 10 ms, is the pause when nothing was read.
constexpr auto kPoll = std::chrono::milliseconds(50);

// Closes the descriptor on every return path. Copying is deleted because two owners would close
// the same number twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd &) = delete;
  Fd &operator=(const Fd &) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A file that cannot be opened reads as empty text.
std::string ReadText(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Trailing newlines are skipped first: "a\nb\n\n" gives "b". Text of newlines alone gives an empty
// string.
std::string LastLine(const std::string &text) {
  std::size_t end = text.find_last_not_of("\n");
  if (end == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

}  // namespace

WorkerResult RunWorker(const std::string &workerPath, const WorkerRequest &request,
                       const std::filesystem::path &workDir,
                       const std::function<bool(std::span<const std::uint8_t>)> &sink,
                       const std::function<bool()> &cancelled) {
  WorkerResult result;
  // Opened before the worker starts: the driver refuses a pipe nobody reads.
  Fd output(::open(request.outputFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
  // O_NONBLOCK lets the open above succeed before there is a writer, and keeps drain from blocking
  // on an empty pipe.
  if (output.get() < 0) {
    result.error =
        "cannot read the job's output \"" + request.outputFile + "\": " + std::strerror(errno);
    return result;
  }
  std::vector<std::string> args = WorkerArgs(request);
  args.insert(args.begin(), workerPath);
  // These pointers lead into the strings of args, which must not change until the spawn.
  std::vector<char *> argv;
  for (auto &a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto outPath = workDir / "worker.out", errPath = workDir / "worker.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, workerPath.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (rc != 0) {
    result.error = "cannot start \"" + workerPath + "\": " + std::strerror(rc);
    return result;
  }

  std::vector<std::uint8_t> block(kCopyBlock);
  bool stopped = false, deviceFailed = false;
  // Reads what is there; false when nothing was.
  const auto drain = [&] {
    bool any = false;
    for (;;) {
      const ssize_t n = ::read(output.get(), block.data(), block.size());
      if (n < 0 && errno == EINTR) continue;
      // Zero means that no writer has the pipe open, a negative result usually that it is empty
      // for now.
      if (n <= 0) return any;
      any = true;
      // After a refusal the data is still read and dropped, so that the worker does not block on a
      // full pipe before it ends. The byte count includes these blocks.
      if (!deviceFailed &&
          !sink(std::span<const std::uint8_t>(block.data(), static_cast<std::size_t>(n))))
        deviceFailed = true;
      result.bytes += static_cast<std::uint64_t>(n);
    }
  };
  int status = 0;
  for (;;) {
    const pid_t w = ::waitpid(pid, &status, WNOHANG);
    if (w == pid) break;
    if (w < 0 && errno != EINTR) {
      // A status of -1 does not pass for a normal exit, so the job is reported as failed below.
      status = -1;
      break;
    }
    pollfd p{output.get(), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(kPoll.count()));
    // A pipe whose writer has gone reports a hang-up at once: wait instead.
    if (!(ready > 0 && drain())) std::this_thread::sleep_for(kPoll / 5);
    if (!stopped && (deviceFailed || (cancelled && cancelled()))) {
      ::kill(pid, SIGTERM);
      stopped = true;
    }
  }
  // The worker has closed the pipe: what is left in it is the stream's end.
  while (drain()) {
  }
  result.report = ReadText(errPath) + ReadText(outPath);
  // Tested before `stopped`, which a refusal by the sink sets too. Both outrank the exit status,
  // so a cancelled job is not reported as done even if the worker exits with 0.
  if (deviceFailed) {
    result.error = "the device did not take the job's data";
  } else if (stopped) {
    result.error = "the job was cancelled";
  } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    const std::string last = LastLine(ReadText(errPath));
    result.error = last.empty() ? "the job's worker failed" : last;
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace tx40app

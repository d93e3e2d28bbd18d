/*
 * Starts a program with posix_spawn, waits for it to end and gathers its exit code, peak memory
 * and output. The short overload forwards to the long one with a limit of 0, which means wait
 * without end. Output goes to files in the scratch folder, read only after the child is reaped, so
 * a talkative child cannot block on a full pipe.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "support/test_support.h"

extern char **environ;

namespace kvtest {

RunResult RunProgram(const std::vector<std::string> &args, const std::filesystem::path &config,
                     const std::filesystem::path &scratch) {
  return RunProgram(args, config, scratch, 0, nullptr);
}

RunResult RunProgram(const std::vector<std::string> &args, const std::filesystem::path &config,
                     const std::filesystem::path &scratch, int seconds, bool *timedOut) {
  if (timedOut) *timedOut = false;
  std::vector<std::string> env;
  // The "=" is part of each compared prefix, so a longer name such as KV_DRIVER_X still passes
  // through.
  for (char **e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0 && std::strncmp(*e, "KV_DRIVER=", 10) != 0)
      env.emplace_back(*e);
  env.push_back("XDG_CONFIG_HOME=" + config.string());
  std::vector<std::string> all = args;
  std::vector<char *> envp, argv;
  // These pointers aim into the strings of env and all, so neither vector may change before the
  // spawn.
  for (auto &e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  for (auto &a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto outPath = scratch / "child.out", errPath = scratch / "child.err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = 0;
  RunResult r;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return r;
  int status = 0;
  struct rusage usage {};
  if (seconds > 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // With WNOHANG, wait4 returns 0 while the child still runs.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // Reaps the killed child; its status shows a signal, so exitCode becomes -1.
        wait4(pid, &status, 0, &usage);
        if (timedOut) *timedOut = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  } else {
    wait4(pid, &status, 0, &usage);
  }
  r.maxRssKb = usage.ru_maxrss;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(outPath);
  r.err = ReadFile(errPath);
  return r;
}

}  // namespace kvtest

#pragma once
// The private CUPS server that ./kv test starts: where its queue's jobs land
// and how to wait for one of them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/test_support.h"

namespace kvtest {

// The folder where the capture backend stores job N as job-N.bin, or empty
// when no test server is running.
inline std::string CaptureFolder() {
  const char *out = std::getenv("CUPS_TEST_OUT");
  return out ? out : "";
}

inline std::string TestQueueName() {
  const char *q = std::getenv("CUPS_TEST_QUEUE");
  return q && *q ? q : "rawq";
}

// Waits until a captured job holds exactly `bytes`. Tests running beside each
// other share the queue, so the job is found by its content, which each test
// makes unique.
inline bool WaitForCapturedJob(const std::string &bytes, std::chrono::seconds timeout) {
  namespace fs = std::filesystem;
  const fs::path folder = CaptureFolder();
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(folder, ec)) {
      if (entry.path().extension() != ".bin") continue;
      std::error_code sizeError;
      if (entry.file_size(sizeError) != bytes.size() || sizeError) continue;
      try {
        if (ReadFile(entry.path()) == bytes) return true;
      } catch (const std::exception &) {
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// A second private cupsd of a test's own (tests/cups/cups-test-server.sh with
// its own folder), for tests that stop a server: the shared one must survive.
// Needs root. Stopped and removed when the object goes.
class PrivateCupsServer {
 public:
  PrivateCupsServer(std::string dir, std::string queue)
      : dir_(std::move(dir)), queue_(std::move(queue)) {
    if (auto out = Script("start")) {
      server_ = Exported(*out, "CUPS_SERVER");
      serverRoot_ = Exported(*out, "CUPS_SERVERROOT");
    }
  }
  ~PrivateCupsServer() { Stop(); }
  PrivateCupsServer(const PrivateCupsServer &) = delete;
  PrivateCupsServer &operator=(const PrivateCupsServer &) = delete;

  bool Running() const { return !server_.empty(); }
  // The scheduler's process (for tests that stop and resume it), or 0.
  int Pid() const {
    try {
      return std::stoi(ReadFile(dir_ + "/cupsd.pid"));
    } catch (const std::exception &) {
      return 0;
    }
  }
  // Where this server's queue puts its jobs (job-N.bin).
  std::string CaptureFolder() const { return dir_ + "/out/" + queue_; }
  const std::string &Server() const { return server_; }
  const std::string &ServerRoot() const { return serverRoot_; }
  // Kills the scheduler (and removes its folder); true when it is gone.
  bool Stop() {
    if (stopped_) return true;
    stopped_ = Script("stop").has_value();
    return stopped_;
  }

 private:
  std::optional<std::string> Script(const std::string &verb) const {
    const std::string cmd = "CUPS_TEST_DIR='" + dir_ + "' CUPS_TEST_QUEUE='" + queue_ + "' '" +
                            SourceDir().string() + "/tests/cups/cups-test-server.sh' " + verb +
                            " 2>/dev/null";
    std::FILE *p = popen(cmd.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) return std::nullopt;
    return out;
  }
  static std::string Exported(const std::string &env, const std::string &name) {
    const std::string key = "export " + name + "='";
    std::size_t at = env.find(key);
    if (at == std::string::npos) return {};
    at += key.size();
    return env.substr(at, env.find('\'', at) - at);
  }

  std::string dir_, queue_, server_, serverRoot_;
  bool stopped_ = false;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char *name, const std::string &value) : name_(name) {
    if (const char *old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv &) = delete;
  ScopedEnv &operator=(const ScopedEnv &) = delete;

 private:
  const char *name_;
  std::optional<std::string> old_;
};

}  // namespace kvtest

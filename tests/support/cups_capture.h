#pragma once
// The private CUPS server that ./kv test starts: where its queue's jobs land
// and how to wait for one of them.
#include <chrono>
#include <cstdlib>
#include <filesystem>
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

}  // namespace kvtest

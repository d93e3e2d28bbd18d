#pragma once
// Runs one driver job in a tx40-job worker process and passes the device
// stream on to the device as the worker's driver writes it: the driver's
// output is a named pipe (request.outputFile, see WorkFolder::NewPipe) read
// here, so the stream is never stored.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "tools/tx40-app/worker_args.h"

namespace tx40app {

struct WorkerResult {
  bool ok = false;
  std::string error;   // the worker's last message when !ok
  std::string report;  // everything the worker said, for the job's log
  std::uint64_t bytes = 0;
};

// `sink` receives the stream in order (false: the device failed, the worker
// is stopped); `cancelled` is asked every poll (true: the worker is
// stopped). The worker's messages go to files in `workDir`.
WorkerResult RunWorker(const std::string &workerPath, const WorkerRequest &request,
                       const std::filesystem::path &workDir,
                       const std::function<bool(std::span<const std::uint8_t>)> &sink,
                       const std::function<bool()> &cancelled);

}  // namespace tx40app

#pragma once
// One driver job as the command line of tx40-job, the worker process that
// prints it. Every job gets a fresh process with a freshly loaded driver:
// the driver's state (its halftone noise generator above all) then starts
// as it does for kvhost print, so a job's bytes never depend on the jobs
// before it, and a fault in one job cannot take the server down.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/tx40-app/job_choices.h"

namespace tx40app {

struct WorkerRequest {
  std::string driverPath;
  std::string outputFile;  // an existing private file the driver writes
  std::string name;        // job name
  // The rows: an image file, or a raster spool of `width` pixels a row.
  enum class Input { Image, Raster } input = Input::Image;
  std::string inputFile;
  std::uint32_t width = 0;
  double xdpi = 0, ydpi = 0;
  std::string contoursFile;  // polylines in millimetres, optional
  JobChoices choices;
};

std::vector<std::string> WorkerArgs(const WorkerRequest &request);
// nullopt with the reason for a command line WorkerArgs would not write.
std::optional<WorkerRequest> ParseWorkerArgs(const std::vector<std::string> &args,
                                             std::string *error);

}  // namespace tx40app

#pragma once
// One job through the driver's exports, the way a host prints: the job's
// choices are applied to the settings for this job only, the rows are handed
// over once per ribbon pass from their RowSource, the cut contours follow,
// and the device stream the driver writes into a private file is passed on
// to the device as it grows (after every pass and at the end).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/kvhost/contours.h"
#include "tools/kvhost/driver.h"
#include "tools/tx40-app/job_choices.h"
#include "tools/tx40-app/row_source.h"

namespace tx40app {

struct DriverJob {
  std::string name;  // the job name the driver shows and writes
  JobChoices choices;
  // Cut contours besides the picture's own, in millimetres from the print's
  // top left; choices.cut off drops them all.
  std::vector<kvhost::Contour> contours;
  std::optional<double> widthMm;     // else the picture's own size
  std::filesystem::path outputFile;  // an existing private file
  // Receives the device stream in order; false stops the job. Without one
  // the output file is left to the caller.
  std::function<bool(std::span<const std::uint8_t>)> sink;
  // Asked between rows; true stops the job.
  std::function<bool()> cancelled;
  // Progress and notes for the log.
  std::function<void(const std::string &)> log;
};

struct DriverJobResult {
  bool ok = false;
  std::string error;  // why not, when !ok
  int passes = 0;
  std::int32_t outputWidth = 0, outputHeight = 0;
  std::uint64_t bytes = 0;  // handed to the sink
};

// The driver holds one job at a time: the caller serialises calls. The
// settings are handed back to the driver unchanged afterwards.
DriverJobResult RunDriverJob(const kvhost::Exports &fn, RowSource &rows, const DriverJob &job);

}  // namespace tx40app

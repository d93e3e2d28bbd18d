#pragma once
// How kvhost's job commands stop: Ctrl-C, a kill or a closed terminal
// (SIGINT, SIGTERM, SIGHUP) is noted while a job runs and acted on between
// rows, so the driver still closes its output and takes the unfinished job
// back. And how they learn that a job failed at its very end.
#include <csignal>

#include "tools/kvhost/driver.h"

namespace kvhost {

class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals &) = delete;
  StopSignals &operator=(const StopSignals &) = delete;

  // A stop signal arrived since the scope began.
  bool Caught() const;
};

// After Plugin_EndDoc or Plugin_ClosePrinter: the driver reports that the
// job's output failed (the end of the job not written, the file not stored,
// the queue not taking the job).
bool JobOutputFailed(const Exports &fn);

}  // namespace kvhost

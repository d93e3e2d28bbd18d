#pragma once
// What a host owes the driver around one job, on every way out of it: the
// settings it had before the job's own changes are offered back, the output
// is closed and the job is freed. kvhost print and the printer application's
// job worker both drive jobs through the exports this way.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/kvhost/driver.h"

namespace kvhost {

// Takes the driver's settings blob now and offers it back at the end of the
// scope, so options set for one job do not outlive it. A refusal or error at
// that point is told on standard error under `who`.
class SettingsRestore {
 public:
  SettingsRestore(const Exports &fn, std::string who);
  ~SettingsRestore();
  SettingsRestore(const SettingsRestore &) = delete;
  SettingsRestore &operator=(const SettingsRestore &) = delete;

 private:
  const Exports &fn_;
  std::string who_;
  std::vector<std::uint8_t> blob_;
};

// Closes the output if it was opened and frees the job.
class JobScope {
 public:
  explicit JobScope(const Exports &fn) : fn_(fn) {}
  ~JobScope();
  JobScope(const JobScope &) = delete;
  JobScope &operator=(const JobScope &) = delete;
  void Opened() { open_ = true; }
  // Closes now; false when the driver reports that the job's output failed
  // at its end.
  bool Close();

 private:
  const Exports &fn_;
  bool open_ = false;
};

}  // namespace kvhost

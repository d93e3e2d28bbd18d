/*
 * Puts the driver's settings back and ends its job when a scope is left, normally or by an
 * exception.
 */
#include "tools/kvhost/job_scope.h"

#include <cstdio>
#include <exception>
#include <utility>

#include "tools/kvhost/settings_blob.h"
#include "tools/kvhost/stop_signals.h"

namespace kvhost {

SettingsRestore::SettingsRestore(const Exports &fn, std::string who)
    : fn_(fn), who_(std::move(who)), blob_(FetchSettings(fn)) {}

SettingsRestore::~SettingsRestore() {
  try {
    // An exception leaving a destructor would end the program, so it is only reported.
    if (!OfferSettings(fn_, blob_))
      std::fprintf(stderr, "%s: the driver did not take its settings back\n", who_.c_str());
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s: %s\n", who_.c_str(), e.what());
  }
}

JobScope::~JobScope() {
  if (open_) fn_.Plugin_ClosePrinter();
  fn_.Finalize_PrintJob();
}

bool JobScope::Close() {
  if (!open_) return true;
  fn_.Plugin_ClosePrinter();
  // Keeps the destructor from closing the printer twice.
  open_ = false;
  return !JobOutputFailed(fn_);
}

}  // namespace kvhost

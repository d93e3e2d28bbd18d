/*
 * Holds the process-wide status display, created silent on first use; a reference from Status()
 * lasts only until the display swapped out by SetStatusDisplay is destroyed.
 */
#include "Drivers/job/status_display.h"

namespace kv {

namespace {

std::unique_ptr<StatusDisplay> &Slot() {
  static std::unique_ptr<StatusDisplay> display = std::make_unique<StatusDisplay>();
  return display;
}

}  // namespace

StatusDisplay &Status() {
  return *Slot();
}

std::unique_ptr<StatusDisplay> SetStatusDisplay(std::unique_ptr<StatusDisplay> display) {
  auto old = std::move(Slot());
  Slot() = display ? std::move(display) : std::make_unique<StatusDisplay>();
  return old;
}

}  // namespace kv

/*
 * Turns stop signals into a flag that a running job polls, and puts the previous handlers back
 * when the scope ends.
 */
#include "tools/kvhost/stop_signals.h"

#include <signal.h>

#include <array>

namespace kvhost {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
// JobRecord.Status of a job whose output failed at its end.
constexpr std::int32_t kStatusOutputFailed = 2;

// The handler can interrupt the program at any point, so it does nothing but set this flag, of a
// type that is written in one piece.
volatile std::sig_atomic_t gCaught = 0;
// There is one set for the process: a second StopSignals inside the first would save our own
// handler over the originals.
std::array<struct sigaction, kStopSignals.size()> gPrevious{};

extern "C" void OnStopSignal(int) {
  gCaught = 1;
}

}  // namespace

StopSignals::StopSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnStopSignal;
  sigemptyset(&sa.sa_mask);
  // Cleared before the handlers go in, so a signal that arrives during the setup is kept.
  gCaught = 0;
  for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    sigaction(kStopSignals[i], &sa, &gPrevious[i]);
}

StopSignals::~StopSignals() {
  for (std::size_t i = 0; i < kStopSignals.size(); ++i)
    sigaction(kStopSignals[i], &gPrevious[i], nullptr);
}

bool StopSignals::Caught() const {
  return gCaught != 0;
}

bool JobOutputFailed(const Exports &fn) {
  return fn.Plugin_Status() == kStatusOutputFailed;
}

}  // namespace kvhost

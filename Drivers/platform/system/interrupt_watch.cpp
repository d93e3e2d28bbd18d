#include "Drivers/platform/system/interrupt_watch.h"

#include <signal.h>

#include <array>
#include <csignal>

namespace kv::platform {
namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing but static storage: the flag and the
// host's own actions live here, and only here.
struct WatchState {
  volatile std::sig_atomic_t signal = 0;
  int depth = 0;
  std::array<struct sigaction, kSignals.size()> previous{};
};

WatchState &State() {
  static WatchState state;
  return state;
}

extern "C" void OnWatchedSignal(int sig, siginfo_t *info, void *context) {
  WatchState &s = State();
  s.signal = sig;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    if (kSignals[i] != sig) continue;
    const struct sigaction &old = s.previous[i];
    if ((old.sa_flags & SA_SIGINFO) != 0) {
      if (old.sa_sigaction != nullptr) old.sa_sigaction(sig, info, context);
    } else if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN &&
               old.sa_handler != nullptr) {
      old.sa_handler(sig);
    }
  }
}

}  // namespace

InterruptWatch::InterruptWatch() {
  WatchState &s = State();
  if (s.depth++ > 0) return;
  s.signal = 0;
  struct sigaction sa {};
  sa.sa_sigaction = OnWatchedSignal;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], nullptr, &s.previous[i]);
    // A signal the host ignores stays ignored.
    if ((s.previous[i].sa_flags & SA_SIGINFO) == 0 && s.previous[i].sa_handler == SIG_IGN) continue;
    sigaction(kSignals[i], &sa, nullptr);
  }
}

InterruptWatch::~InterruptWatch() {
  WatchState &s = State();
  if (--s.depth > 0) return;
  int reraise = 0;
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    sigaction(kSignals[i], &s.previous[i], nullptr);
    const bool byDefault =
        (s.previous[i].sa_flags & SA_SIGINFO) == 0 && s.previous[i].sa_handler == SIG_DFL;
    if (byDefault && s.signal == kSignals[i]) reraise = kSignals[i];
  }
  // The host would have ended here; now that the wait is cleaned up, it does.
  if (reraise != 0) raise(reraise);
}

int InterruptWatch::Signal() {
  return State().signal;
}

}  // namespace kv::platform

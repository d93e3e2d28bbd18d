#pragma once
// While a call into a library that may wait on another process (the print
// server) runs, the user's Ctrl-C, a kill or a closed terminal (SIGINT,
// SIGTERM, SIGHUP) must end the wait instead of being swallowed by it.
//
// An InterruptWatch notes such a signal for the waiting code to see and
// passes it on to the handler the host had installed. When the host had
// none (the default action, which ends the process), the signal is raised
// again once the outermost watch ends, after the waiting code has cleaned
// up (cancelled the server's job).
namespace kv::platform {

class InterruptWatch {
 public:
  InterruptWatch();
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch &) = delete;
  InterruptWatch &operator=(const InterruptWatch &) = delete;

  // The signal that arrived while a watch was alive, or 0.
  static int Signal();
};

}  // namespace kv::platform

#pragma once
// Owners for the libcups objects the spooler code holds, so every path out of
// a function releases them.
#include <cups/cups.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace kv::platform::cups {

struct HttpCloser {
  void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

class DestList {
 public:
  DestList() = default;
  ~DestList() { cupsFreeDests(count_, dests_); }
  DestList(const DestList &) = delete;
  DestList &operator=(const DestList &) = delete;
  cups_dest_t **out() { return &dests_; }
  void setCount(int n) { count_ = n; }
  int count() const { return count_; }
  cups_dest_t *data() const { return dests_; }

 private:
  int count_ = 0;
  cups_dest_t *dests_ = nullptr;
};

// How long one call may wait for the server, and what ends the wait early:
// the job's stop flag (non-zero: stop) or a SIGINT, SIGTERM or SIGHUP that
// arrives meanwhile. A local scheduler answers at once, so a server that is
// silent for half a minute is stopped or gone.
inline constexpr double kServerTimeoutSeconds = 30.0;
struct WaitPolicy {
  const volatile std::int32_t *stopFlag = nullptr;
  std::chrono::steady_clock::time_point deadline{};
  bool stopped = false;   // the last call ended because of a stop
  bool timedOut = false;  // the last call ended because the server was silent
};

// One call into libcups on a connection made with the policy: starts its
// clock and watches for signals while it runs.
class ServerCall {
 public:
  ServerCall(WaitPolicy &wait, double seconds = kServerTimeoutSeconds);
  ~ServerCall();
  ServerCall(const ServerCall &) = delete;
  ServerCall &operator=(const ServerCall &) = delete;

 private:
  struct Watch;
  std::unique_ptr<Watch> watch_;
};

// Opens a connection to the server in use, waiting under *wait (which must
// outlive the connection). On failure returns null and puts a message that
// names the server into *error (libcups' own text for a failed connection
// is often misleading, "Host is down" for a missing socket).
Connection Connect(std::string *error, WaitPolicy *wait);

// Why a call under the policy failed, naming the server: stopped, silent,
// or libcups' own text.
std::string CallFailure(const WaitPolicy &wait, http_t *http = nullptr);

// cupsLastErrorString(), never null.
std::string LastErrorText();

}  // namespace kv::platform::cups

#pragma once
// Owners for the libcups objects the spooler code holds, so every path out of
// a function releases them.
#include <cups/cups.h>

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

// Opens a connection to the server in use. On failure returns null and puts a
// message that names the server into *error (libcups' own text for a failed
// connection is often misleading, "Host is down" for a missing socket).
Connection Connect(std::string *error);

// cupsLastErrorString(), never null.
std::string LastErrorText();

}  // namespace kv::platform::cups

#pragma once
// A private X server (Debian's Xvfb) for tests that need a real display.
// Xvfb picks a free display number itself (-displayfd), so parallel tests
// never collide; the server ends with the object.
#include <sys/types.h>

#include <string>

namespace kvtest {

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer &) = delete;
  XvfbServer &operator=(const XvfbServer &) = delete;

  // False when Xvfb is not installed or did not come up (why() says which).
  bool ok() const { return !display_.empty(); }
  const std::string &why() const { return why_; }
  // ":N", for DISPLAY.
  const std::string &display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_, why_;
};

}  // namespace kvtest

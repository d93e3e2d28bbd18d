// Whether a Qt window can appear: Qt's platform plugins end the process when
// they cannot reach their display, so the driver asks the display itself
// first, with the same client library the xcb plugin uses.
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "Drivers/platform/common/unique_fd.h"
#include "Drivers/platform/ui/ui_module.h"

namespace kv::ui {
namespace {

std::string Env(const char *name) {
  const char *v = std::getenv(name);
  return v ? v : "";
}

// xcb_connect does the whole handshake (authorisation included), which is
// what the platform plugin will need; a bare socket connect would accept a
// server that then refuses us.
bool XServerAnswers(std::string *why) {
  if (Env("DISPLAY").empty()) {
    if (why) *why = "DISPLAY is not set";
    return false;
  }
  void *xcb = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (xcb == nullptr) {
    if (why) *why = "libxcb.so.1 is not installed";
    return false;
  }
  using Connect = void *(*)(const char *, int *);
  using HasError = int (*)(void *);
  using Disconnect = void (*)(void *);
  auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
  auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
  auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
  bool ok = false;
  if (connect && hasError && disconnect) {
    int screen = 0;
    void *c = connect(nullptr, &screen);
    ok = c != nullptr && hasError(c) == 0;
    // xcb_connect never returns null; a failed connection is still freed.
    if (c != nullptr) disconnect(c);
  }
  ::dlclose(xcb);
  if (!ok && why) *why = "the X server on DISPLAY=" + Env("DISPLAY") + " does not answer";
  return ok;
}

bool WaylandAnswers(std::string *why) {
  std::string name = Env("WAYLAND_DISPLAY");
  if (name.empty()) {
    if (why) *why = "WAYLAND_DISPLAY is not set";
    return false;
  }
  std::string path = name;
  if (path.front() != '/') {
    std::string runtime = Env("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      if (why) *why = "XDG_RUNTIME_DIR is not set for WAYLAND_DISPLAY";
      return false;
    }
    path = runtime + "/" + name;
  }
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    if (why) *why = "the Wayland socket path is too long";
    return false;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  bool ok = fd.get() >= 0 &&
            ::connect(fd.get(), reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
  if (!ok && why) *why = "no Wayland compositor answers on " + path;
  return ok;
}

}  // namespace

bool DisplayUsable(std::string *why) {
  // An explicit platform choice wins; it may be a list ("wayland;xcb") and
  // carry options after a colon.
  std::string platforms = Env("QT_QPA_PLATFORM");
  if (!platforms.empty()) {
    std::string reasons;
    std::size_t start = 0;
    while (start <= platforms.size()) {
      std::size_t end = platforms.find(';', start);
      if (end == std::string::npos) end = platforms.size();
      std::string_view entry(platforms.data() + start, end - start);
      entry = entry.substr(0, entry.find(':'));
      std::string reason;
      if (entry == "offscreen" || entry == "minimal") return true;
      if (entry == "xcb") {
        if (XServerAnswers(&reason)) return true;
      } else if (entry.starts_with("wayland")) {
        if (WaylandAnswers(&reason)) return true;
      } else if (!entry.empty()) {
        // A platform we do not know how to probe: the person who chose it
        // knows it works here.
        return true;
      }
      if (!reason.empty()) reasons += (reasons.empty() ? "" : "; ") + reason;
      start = end + 1;
    }
    if (why) *why = "QT_QPA_PLATFORM=" + platforms + ": " + reasons;
    return false;
  }
  std::string x, wayland;
  if (XServerAnswers(&x) || WaylandAnswers(&wayland)) return true;
  if (why) *why = x + "; " + wayland;
  return false;
}

}  // namespace kv::ui

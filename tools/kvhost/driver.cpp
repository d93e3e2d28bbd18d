/*
 * Opens the driver library and fills fn_ with its exports by name; a Driver that was built has
 * every listed export set, and keeps the library open until it is destroyed.
 */
#include "tools/kvhost/driver.h"

#include <dlfcn.h>

#include <stdexcept>

namespace kvhost {

Driver::Driver(const std::string &path) {
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char *err = ::dlerror();
    throw std::runtime_error("cannot load driver \"" + path + "\": " + (err ? err : "unknown"));
  }
// A throw in the constructor skips ~Driver, so the macro closes the library itself first.
#define KV_EXPORT_FN(name)                                                       \
  fn_.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle_, #name));       \
  if (fn_.name == nullptr) {                                                     \
    ::dlclose(handle_);                                                          \
    handle_ = nullptr;                                                           \
    throw std::runtime_error("driver \"" + path + "\" lacks the export " #name); \
  }
#include "tools/kvhost/export_list.inc"
#undef KV_EXPORT_FN
}

Driver::~Driver() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

}  // namespace kvhost

#pragma once
// The driver as kvhost sees it: a library opened with dlopen and its 32
// exports resolved by name, exactly as a host does.
#include <memory>
#include <string>

#include "vantor_tx40.h"

namespace kvhost {

struct Exports {
#define KV_EXPORT_FN(name) decltype(&::name) name = nullptr;
#include "tools/kvhost/export_list.inc"
#undef KV_EXPORT_FN
};

class Driver {
 public:
  // Throws std::runtime_error with dlerror()'s text when the file does not
  // load or an export is missing.
  explicit Driver(const std::string &path);
  ~Driver();
  Driver(const Driver &) = delete;
  Driver &operator=(const Driver &) = delete;
  const Exports &fn() const { return fn_; }

 private:
  void *handle_ = nullptr;
  Exports fn_;
};

struct Context {
  std::string driverPath;
  std::unique_ptr<Driver> driver;  // loaded and initialised before commands that need it
};

}  // namespace kvhost

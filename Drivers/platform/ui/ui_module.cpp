// Loading the interface module. The file is opened once per process and never
// closed: Qt keeps threads and static state that must outlive any caller, and
// the module is linked to stay mapped anyway.
#include "Drivers/platform/ui/ui_module.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace kv::ui {
namespace {

// The mutex serialises loading attempts. The entry is atomic so that Module() can read it without
// the lock once a load has succeeded.
struct Loader {
  std::mutex mutex;
  bool tried = false;
  ModuleStatus status;
  std::atomic<const UiModuleEntry *> entry{nullptr};
};

// A function-local static is built on first use, so callers running during static initialisation
// also find it ready.
Loader &State() {
  static Loader loader;
  return loader;
}

// Unset, empty and exactly "0" leave windows on; any other value, even "00", turns them off.
bool WindowsDisabled() {
  const char *v = std::getenv("KV_NO_WINDOWS");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

// Called with the loader's mutex held.
const UiModuleEntry *Load(Loader &l, const std::string &path) {
  // Set before the checks, so a failed attempt is remembered and Module() does not repeat it on
  // each call. The entry is cleared as well: a failed LoadModuleFrom leaves null, not the earlier
  // table.
  l.tried = true;
  l.entry = nullptr;
  l.status = {ModuleState::NotTried, path, ""};
  if (WindowsDisabled()) {
    l.status.state = ModuleState::Disabled;
    l.status.detail = "KV_NO_WINDOWS is set";
    return nullptr;
  }
  std::string why;
  if (!DisplayUsable(&why)) {
    l.status.state = ModuleState::NoDisplay;
    l.status.detail = why;
    return nullptr;
  }
  std::error_code ec;
  // The error_code overload turns an unreadable path into false instead of an exception.
  if (!std::filesystem::is_regular_file(path, ec)) {
    l.status.state = ModuleState::Absent;
    l.status.detail = "no file " + path;
    return nullptr;
  }
  // RTLD_NOW makes an unresolved symbol fail here rather than in a later call; RTLD_LOCAL keeps
  // the module's symbols out of the lookup for other libraries.
  void *handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char *err = ::dlerror();
    l.status.state = ModuleState::Absent;
    l.status.detail = err ? err : "dlopen failed";
    return nullptr;
  }
  using EntryFn = const UiModuleEntry *(*)(int);
  auto fn = reinterpret_cast<EntryFn>(::dlsym(handle, kUiModuleEntrySymbol));
  const UiModuleEntry *entry = fn ? fn(kUiModuleAbi) : nullptr;
  // The order matters: the pointer is checked before the table is read, and the version before the
  // size.
  if (entry == nullptr || entry->abi != kUiModuleAbi ||
      entry->entrySize != static_cast<int>(sizeof(UiModuleEntry))) {
    l.status.state = ModuleState::Stale;
    l.status.detail = fn == nullptr ? std::string("the file has no ") + kUiModuleEntrySymbol
                                    : "the module was built for another driver version";
    // A refused module has run none of its code beyond the entry query.
    ::dlclose(handle);
    return nullptr;
  }
  l.status.state = ModuleState::Loaded;
  l.entry = entry;
  return entry;
}

}  // namespace

std::string DefaultModulePath() {
  Dl_info info{};
  // The address of this very function tells dladdr which loaded file contains it; without an
  // answer the bare file name is used.
  if (::dladdr(reinterpret_cast<const void *>(&DefaultModulePath), &info) == 0 ||
      info.dli_fname == nullptr)
    return kUiModuleFileName;
  std::error_code ec;
  std::filesystem::path self = std::filesystem::absolute(info.dli_fname, ec);
  if (ec) self = info.dli_fname;
  return (self.parent_path() / kUiModuleFileName).string();
}

const UiModuleEntry *Module() {
  Loader &l = State();
  if (const UiModuleEntry *e = l.entry.load(std::memory_order_acquire)) return e;
  // Threads that raced past the unlocked read wait here, then find tried set and do not load
  // again. After a failure every call takes this lock and returns null.
  std::lock_guard lock(l.mutex);
  if (!l.tried) Load(l, DefaultModulePath());
  return l.entry.load();
}

const ModuleStatus &ModuleInfo() {
  // Forces the first attempt, so the status describes a result. The reference is to shared state
  // that LoadModuleFrom rewrites.
  Module();
  return State().status;
}

const UiModuleEntry *LoadModuleFrom(const std::string &path) {
  Loader &l = State();
  std::lock_guard lock(l.mutex);
  // Does not look at tried, which is what lets it replace an earlier result.
  return Load(l, path);
}

void ProcessEvents() {
  if (const UiModuleEntry *m = Module()) m->processEvents();
}

void WaitEvents(int ms) {
  if (const UiModuleEntry *m = Module()) m->waitEvents(ms);
}

}  // namespace kv::ui

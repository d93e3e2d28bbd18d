#pragma once
// Every export runs its body through Guarded so no C++ exception ever crosses
// the C boundary; an error becomes the export's documented failure result and
// a line on standard error.
#include <cstdio>
#include <exception>
#include <utility>

namespace kv::exports {

template <typename Result, typename Body>
Result Guarded(const char *name, Result onError, Body &&body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Vantor_TX40: %s: %s\n", name, e.what());
  } catch (...) {
    std::fprintf(stderr, "Vantor_TX40: %s: unknown error\n", name);
  }
  return onError;
}

template <typename Body>
void GuardedVoid(const char *name, Body &&body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Vantor_TX40: %s: %s\n", name, e.what());
  } catch (...) {
    std::fprintf(stderr, "Vantor_TX40: %s: unknown error\n", name);
  }
}

}  // namespace kv::exports

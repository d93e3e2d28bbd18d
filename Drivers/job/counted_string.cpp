#include "Drivers/job/counted_string.h"

#include <cstring>

namespace kv {

namespace {

// The header words may sit at any address: read and write them bytewise.
std::int32_t Load(const char *p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store(char *p, std::int32_t v) {
  std::memcpy(p, &v, sizeof v);
}

}  // namespace

CountedStringArg::CountedStringArg(const char *text, std::size_t maxLength) {
  if (text == nullptr) return;
  // The host hands its string over for the call; the count words are its
  // bookkeeping, written as a reference is taken and given back.
  char *count = const_cast<char *>(text) - 8;
  if (Load(count) != -1) {
    Store(count, Load(count) + 1);
    counted_ = count;
  }
  const std::int32_t length = Load(text - 4);
  if (length < 0 || static_cast<std::size_t>(length) > maxLength) {
    valid_ = false;
    return;
  }
  text_.assign(text, static_cast<std::size_t>(length));
}

CountedStringArg::~CountedStringArg() {
  if (counted_ != nullptr) Store(counted_, Load(counted_) - 1);
}

}  // namespace kv

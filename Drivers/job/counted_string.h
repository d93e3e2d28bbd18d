#pragma once
// The host's reference-counted strings: a pointer to the first character of
// an 8-bit text; the int32 before it holds the length and the int32 before
// that a reference count. A null pointer is the empty string. While the
// driver uses such a string it holds a reference (a count of -1 marks a
// constant string, which is never counted).
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv {

class CountedStringArg {
 public:
  // Takes a reference on entry; texts longer than maxLength (or with a
  // negative length) are refused: Valid() is false and no byte is read.
  CountedStringArg(const char *text, std::size_t maxLength);
  ~CountedStringArg();  // gives the reference back
  CountedStringArg(const CountedStringArg &) = delete;
  CountedStringArg &operator=(const CountedStringArg &) = delete;

  bool Valid() const { return valid_; }
  const std::string &Text() const { return text_; }

 private:
  char *counted_ = nullptr;  // start of the reference count, when counted
  bool valid_ = true;
  std::string text_;
};

}  // namespace kv

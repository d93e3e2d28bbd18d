#pragma once
// The Footer file that EndDoc appends to the stream unchanged (typically the
// device's own finishing commands).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::device {

// A footer is read into memory whole; anything larger is refused.
constexpr std::uintmax_t kMaxFooterBytes = 16u * 1024 * 1024;

enum class FooterStatus {
  None,        // no name, or no such file: nothing to send
  Loaded,      // bytes hold the whole file
  Unreadable,  // the file exists but could not be read (or is too large)
};

struct FooterFile {
  FooterStatus status = FooterStatus::None;
  std::string bytes;
};

FooterFile ReadFooterFile(std::string_view path);

}  // namespace kv::device

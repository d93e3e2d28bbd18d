#pragma once
// The Footer file that EndDoc appends to the stream unchanged (typically the
// device's own finishing commands). It is a small trailer in the printer's
// language that anyone may read: a settings blob naming a private file (a
// key, when the job runs as root) must not copy it into a spool file, and a
// pipe or device must not stall the job.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::device {

// A footer is read into memory whole; anything larger is refused.
constexpr std::uintmax_t kMaxFooterBytes = 64u * 1024;

enum class FooterStatus {
  None,        // no name, or no such file: nothing to send
  Loaded,      // bytes hold the whole file
  Unreadable,  // the file exists but is not used: see why
};

struct FooterFile {
  FooterStatus status = FooterStatus::None;
  std::string bytes;
  std::string why;  // for Unreadable: why the file was skipped
};

FooterFile ReadFooterFile(std::string_view path);

}  // namespace kv::device

/*
 * Maps the outcome of reading a footer to a FooterFile: nothing to send, refused with a reason, or
 * loaded. The first check that fails decides the reason, and bytes is filled only once all have
 * passed.
 */
#include "Drivers/print_core/device/footer_file.h"

#include <utility>

#include "Drivers/print_core/common/regular_file.h"

namespace kv::device {

FooterFile ReadFooterFile(std::string_view path) {
  FooterFile result;
  if (path.empty()) return result;
  const FileRead file = ReadRegularFile(std::string(path), kMaxFooterBytes);
  if (file.status == FileReadStatus::Missing) return result;  // skipped silently
  // Set ahead of the checks, so each early return below only has to add its reason.
  result.status = FooterStatus::Unreadable;
  if (file.status != FileReadStatus::Read) {
    result.why = file.why;
    return result;
  }
  if (file.size > kMaxFooterBytes) {
    result.why = "it is larger than " + std::to_string(kMaxFooterBytes / 1024) + " KB";
    return result;
  }
  // Octal 0004 is the read bit for others: mode 0644 passes, 0640 is refused.
  if ((file.mode & 0004) == 0) {
    result.why = "it is not readable by everyone";
    return result;
  }
  if (file.bytes.size() != file.size) {
    result.why = "it changed while it was read";
    return result;
  }
  result.status = FooterStatus::Loaded;
  result.bytes = std::move(file.bytes);
  return result;
}

}  // namespace kv::device

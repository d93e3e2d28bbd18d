/*
 * Finds the folder that other paths are built from: a mutex-guarded slot holds one folder set from
 * outside and one detected from the running executable, and the first wins unless it is empty.
 */
#include "Drivers/print_core/common/host_folder.h"

#include <filesystem>
#include <mutex>
#include <system_error>

namespace kv {
namespace {

struct HostFolderSlot {
  std::mutex lock;
  std::string overridden;
  std::string detected;
};

HostFolderSlot &Slot() {
  static HostFolderSlot slot;
  return slot;
}

std::string Detect() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) {
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string("./") : WithTrailingSeparator(cwd.string());
  }
  // The link to /opt/app/host gives "/opt/app/"; for /host the parent is "/" already and gains
  // nothing.
  return WithTrailingSeparator(exe.parent_path().string());
}

}  // namespace

std::string HostFolder() {
  HostFolderSlot &s = Slot();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.overridden.empty()) return s.overridden;
  if (s.detected.empty()) s.detected = Detect();
  return s.detected;
}

void SetHostFolder(std::string folder) {
  HostFolderSlot &s = Slot();
  std::lock_guard<std::mutex> guard(s.lock);
  // An empty text stays empty here, and HostFolder takes that as no override.
  s.overridden = WithTrailingSeparator(std::move(folder));
}

bool HasFolderPart(std::string_view name) {
  return name.find_first_of("/\\:") != std::string_view::npos;
}

std::string WithTrailingSeparator(std::string text) {
  if (!text.empty() && text.back() != '/' && text.back() != '\\') text.push_back('/');
  return text;
}

}  // namespace kv

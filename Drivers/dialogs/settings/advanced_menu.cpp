/*
 * Flushes cached table files from a folder and parses the debug print mode. The flush counts only
 * removals that succeed, so its report does not include files that could not be deleted.
 */
#include "Drivers/dialogs/settings/advanced_menu.h"

#include <system_error>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {

// The shortest name accepted is "~KV#.tmp", eight characters; the comparison is case-sensitive, so
// "~KV#1.TMP" is refused.
bool IsCacheFileName(std::string_view name) {
  constexpr std::string_view kPrefix = "~KV#", kSuffix = ".tmp";
  return name.size() >= kPrefix.size() + kSuffix.size() && name.starts_with(kPrefix) &&
         name.ends_with(kSuffix);
}

int FlushCacheFolder(const std::filesystem::path &folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // symlink_status does not follow links, so a link to a folder is not entered.
  if (!fs::is_directory(fs::symlink_status(folder, ec))) return 0;
  int count = 0;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path &p = it->path();
    if (!IsCacheFileName(p.filename().string())) continue;
    std::error_code statError;
    if (!fs::is_regular_file(fs::symlink_status(p, statError)) || statError) continue;
    std::error_code removeError;
    // remove gives false when the file is already gone, so it is not counted.
    if (fs::remove(p, removeError) && !removeError) ++count;
  }
  return count;
}

std::string FlushCacheReport(int count) {
  return std::to_string(count) + " cached LUT files where deleted.";
}

std::optional<std::int32_t> ParseDebugPrintMode(std::string_view text) {
  return ini::ParseInteger(text);
}

}  // namespace kv::dialogs

#include "Drivers/platform/paths/paths.h"

#include <cstdlib>
#include <system_error>

#include "Drivers/print_core/common/host_folder.h"

namespace kv::platform {
namespace {

bool IsFolder(const std::string &path) {
  if (path.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;  // the names are letters only
  return true;
}

// The subfolder beside the host program each folder value defaults to.
std::string_view Subfolder(std::string_view name) {
  struct Entry {
    std::string_view name, folder;
  };
  static constexpr Entry kEntries[] = {{"DocumentDir", "Documents"}, {"ImageDir", "Images"},
                                       {"EMFDir", "Layers"},         {"ProfileDir", "Profiles"},
                                       {"DataDir", "Data"},          {"CacheDir", "Cache"},
                                       {"RipDir", "Ripped"},         {"CutDir", "Cutfiles"}};
  for (const Entry &e : kEntries)
    if (SameName(e.name, name)) return e.folder;
  return {};
}

}  // namespace

std::string DefaultFolder(std::string_view name) {
  const std::string host = HostFolder();
  if (SameName(name, "TempDir")) {
    // TMPDIR names the system's temporary folder only when it is a folder;
    // otherwise the system's own, /tmp, is: never the host's folder while a
    // temporary folder exists.
    const char *tmp = std::getenv("TMPDIR");
    if (tmp != nullptr && tmp[0] != '\0' && std::string_view(tmp).size() <= kMaxTempDirChars &&
        IsFolder(tmp))
      return WithTrailingSeparator(tmp);
    return IsFolder("/tmp") ? WithTrailingSeparator("/tmp") : host;
  }
  // "SpoolDir" and the first choice of "CutDir" name Windows folders that do
  // not exist here, so their fallbacks apply.
  std::string_view sub = Subfolder(name);
  if (sub.empty()) return host;
  std::string beside = host + std::string(sub);
  return IsFolder(beside) ? WithTrailingSeparator(beside) : host;
}

std::string ReadFolder(std::string_view name, Store &store) {
  store.CreateKey(kKelvastorKey);
  std::string stored = store.ReadString(kKelvastorKey, name).value_or("");
  if (!IsFolder(stored)) return DefaultFolder(name);
  return WithTrailingSeparator(stored);
}

std::string ReadFolder(std::string_view name) {
  Store store = Store::Default();
  return ReadFolder(name, store);
}

std::string WriteFolder(std::string_view name, std::string_view text, Store &store) {
  std::string folder(text);
  if (!folder.empty()) {
    folder = WithTrailingSeparator(folder);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!IsFolder(folder)) folder.clear();
  }
  store.WriteString(kKelvastorKey, name, folder);
  return folder;
}

std::filesystem::path LogIniPath(const Store &store) {
  return store.Folder() / "KELVASTORLOG.INI";
}

}  // namespace kv::platform

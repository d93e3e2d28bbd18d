/*
 * Makes typed folder text absolute by working on the text alone; the disk is not consulted, so
 * symbolic links stay unresolved.
 */
#include "Drivers/dialogs/paths/folder_text.h"

#include <filesystem>

namespace kv::dialogs {

std::string AbsoluteFolderText(std::string_view text, std::string_view base,
                               std::string_view home) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  // A character that is not blank exists here, so find_last_not_of() must succeed.
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  std::filesystem::path path;
  // "~/a" loses two characters, "~" one; "~bob" counts as relative.
  if (text == "~" || text.starts_with("~/"))
    path = std::filesystem::path(home) / std::string(text.substr(text.size() > 1 ? 2 : 1));
  else if (text.front() == '/')
    path = std::string(text);
  else
    path = std::filesystem::path(base) / std::string(text);
  std::string out = path.lexically_normal().string();
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

}  // namespace kv::dialogs

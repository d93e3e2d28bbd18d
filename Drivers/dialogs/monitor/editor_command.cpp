/*
 * Chooses the command that opens a file in an editor, and searches PATH for a program by name. The
 * search is passed in as a callback, so the choice itself depends only on its arguments.
 */
#include "Drivers/dialogs/monitor/editor_command.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Drivers/dialogs/help/pdf_command.h"

namespace kv::dialogs {

std::vector<std::string> EditorCommand(const std::string &path, std::string_view visual,
                                       std::string_view editor,
                                       const std::function<bool(std::string_view)> &hasProgram) {
  if (hasProgram(kDesktopOpener)) return {std::string(kDesktopOpener), path};
  // The first variable with at least one word wins: "vim -R" gives vim, -R, path. An empty or
  // blank one falls through to the next.
  for (std::string_view variable : {visual, editor}) {
    std::vector<std::string> argv = SplitArguments(variable);
    if (argv.empty()) continue;
    argv.push_back(path);
    return argv;
  }
  return {};
}

bool ProgramOnPath(std::string_view name) {
  const char *path = std::getenv("PATH");
  if (path == nullptr || name.empty()) return false;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(folder) / name;
      if (::access(candidate.c_str(), X_OK) == 0) return true;
    }
    // Needed to end the loop: npos + 1 wraps to 0, so remove_prefix would remove nothing and the
    // last folder would be tried forever.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace kv::dialogs

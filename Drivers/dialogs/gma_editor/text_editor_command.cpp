/*
 * Builds the argument vector that opens a file for editing. A preference without words falls
 * through to the next, and hasProgram is asked about the desktop opener only when both are blank.
 */
#include "Drivers/dialogs/gma_editor/text_editor_command.h"

#include "Drivers/dialogs/help/pdf_command.h"

namespace kv::dialogs::gma_editor {

std::vector<std::string> TextEditorCommand(
    const std::string &path, std::string_view visual, std::string_view editor,
    const std::function<bool(std::string_view)> &hasProgram) {
  for (std::string_view variable : {visual, editor}) {
    std::vector<std::string> argv = SplitArguments(variable);
    if (argv.empty()) continue;
    argv.push_back(path);
    return argv;
  }
  if (hasProgram(kDesktopOpener)) return {std::string(kDesktopOpener), path};
  return {};
}

}  // namespace kv::dialogs::gma_editor

#pragma once
// "Edit Current": the profile opened in the user's text editor. An argument
// vector, never a shell line, so neither the path nor the variables' words
// can run commands of their own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::dialogs::gma_editor {

// $VISUAL, else $EDITOR (split into words, the path appended), else the
// desktop's opener when it is on PATH; empty when there is none.
std::vector<std::string> TextEditorCommand(const std::string &path, std::string_view visual,
                                           std::string_view editor,
                                           const std::function<bool(std::string_view)> &hasProgram);

}  // namespace kv::dialogs::gma_editor

#pragma once
// "Edit Current List": the file opened in the user's text editor. Always an
// argument vector, never a shell line: the path and the variables' words
// cannot run commands of their own.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::dialogs {

// The desktop's opener when it is installed (it picks the user's editor for
// text), else $VISUAL, else $EDITOR (split into words, the path appended);
// empty when there is none of them. hasProgram answers whether a program
// name is found on PATH.
std::vector<std::string> EditorCommand(const std::string &path, std::string_view visual,
                                       std::string_view editor,
                                       const std::function<bool(std::string_view)> &hasProgram);

// Whether a program of that name is an executable file in one of PATH's folders.
bool ProgramOnPath(std::string_view name);

}  // namespace kv::dialogs

#pragma once
// The editor's number prompts: an answer that is empty, cancelled or no
// number ends the command, and the record stays as it was.
#include <optional>
#include <string_view>

namespace kv::dialogs::gma_editor {

// A number typed in answer, with a full stop as the decimal separator.
std::optional<double> PromptNumber(std::string_view answer);

// Asks through kv::Ui(); nullopt when the command is to end.
std::optional<double> AskNumber(std::string_view caption, std::string_view prompt,
                                std::string_view initial);

}  // namespace kv::dialogs::gma_editor

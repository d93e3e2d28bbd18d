/*
 * Asks for a number and checks the answer; a cancelled box, blank text and unusable input all come
 * back as the same nullopt, so callers need one test.
 */
#include "Drivers/dialogs/gma_editor/editor_prompts.h"

#include <cmath>

#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs::gma_editor {

std::optional<double> PromptNumber(std::string_view answer) {
  const std::string_view text = ini::Trim(answer);
  if (text.empty()) return std::nullopt;
  const auto v = ini::ParseFloat(text);
  // Infinity and NaN are refused here, so neither can reach the record.
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

std::optional<double> AskNumber(std::string_view caption, std::string_view prompt,
                                std::string_view initial) {
  const auto answer = Ui().InputBox(caption, prompt, initial);
  if (!answer) return std::nullopt;
  return PromptNumber(*answer);
}

}  // namespace kv::dialogs::gma_editor

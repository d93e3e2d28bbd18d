/*
 * Holds the one set of user interface services in use and supplies the headless form. The slot
 * starts with a HeadlessUi, and SetUi puts a new one in when given null, so Ui has an object to
 * refer to. The headless methods print the request to standard error and return at once, without
 * waiting for input.
 */
#include "Drivers/print_core/common/ui_services.h"

#include <cstdio>

namespace kv {
namespace {

std::unique_ptr<UiServices> &Slot() {
  static std::unique_ptr<UiServices> ui = std::make_unique<HeadlessUi>();
  return ui;
}

// Makes "\r" a newline and drops line breaks at the end, so "a\rb\r" prints as two lines, the
// prefix on the first only.
void PrintLines(const char *prefix, std::string_view text) {
  std::string s(text);
  for (char &c : s)
    if (c == '\r') c = '\n';
  while (!s.empty() && s.back() == '\n') s.pop_back();
  std::fprintf(stderr, "Vantor_TX40: %s%s\n", prefix, s.c_str());
}

const char *AnswerName(Answer a) {
  switch (a) {
    case Answer::Ok:
      return "OK";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
    case Answer::Abort:
      return "Abort";
    case Answer::Retry:
      return "Retry";
    case Answer::Ignore:
      return "Ignore";
  }
  // Reached only when the value is none of the enumerators, as after a cast.
  return "?";
}

}  // namespace

void HeadlessUi::Message(std::string_view text, Severity severity) {
  PrintLines(severity == Severity::Error     ? "error: "
             : severity == Severity::Warning ? "warning: "
                                             : "",
             text);
}

Answer HeadlessUi::Question(std::string_view text, Buttons, Answer safeAnswer) {
  PrintLines("question: ", text);
  std::fprintf(stderr, "Vantor_TX40: (no one to ask: answering %s)\n", AnswerName(safeAnswer));
  return safeAnswer;
}

std::optional<std::string> HeadlessUi::InputBox(std::string_view caption, std::string_view prompt,
                                                std::string_view) {
  PrintLines("input requested: ", std::string(caption) + ": " + std::string(prompt));
  return std::nullopt;
}

std::optional<std::string> HeadlessUi::ChooseFile(std::string_view caption, std::string_view,
                                                  std::string_view, bool) {
  PrintLines("file choice requested: ", caption);
  return std::nullopt;
}

UiServices &Ui() {
  return *Slot();
}

// The caller now owns the old object; references that Ui returned earlier last only as long as it
// does.
std::unique_ptr<UiServices> SetUi(std::unique_ptr<UiServices> ui) {
  auto old = std::move(Slot());
  Slot() = ui ? std::move(ui) : std::make_unique<HeadlessUi>();
  return old;
}

}  // namespace kv

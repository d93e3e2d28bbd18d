#pragma once
// A user-interface stand-in for tests: records every message and question and
// answers questions from a script (the safe answer once the script runs out).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Drivers/print_core/common/ui_services.h"

namespace kvtest {

class ScriptedUi final : public kv::UiServices {
 public:
  struct Record {
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<kv::Answer> answers;
    // Typed into input boxes, in turn (cancelled once they run out).
    std::deque<std::string> inputs;
    // The prompts of the input boxes, in turn.
    std::vector<std::string> prompts;
    // Chosen in file dialogs, in turn (cancelled once they run out).
    std::deque<std::string> files;
    // Runs as a question is asked (to look at a window at that moment).
    std::function<void(const std::string &)> onQuestion;
  };

  explicit ScriptedUi(std::shared_ptr<Record> record) : record_(std::move(record)) {}
  void Message(std::string_view text, kv::Severity) override {
    record_->messages.emplace_back(text);
  }
  kv::Answer Question(std::string_view text, kv::Buttons, kv::Answer safeAnswer) override {
    record_->questions.emplace_back(text);
    if (record_->onQuestion) record_->onQuestion(record_->questions.back());
    if (record_->answers.empty()) return safeAnswer;
    kv::Answer a = record_->answers.front();
    record_->answers.pop_front();
    return a;
  }
  std::optional<std::string> InputBox(std::string_view, std::string_view prompt,
                                      std::string_view) override {
    record_->prompts.emplace_back(prompt);
    if (record_->inputs.empty()) return std::nullopt;
    std::string text = std::move(record_->inputs.front());
    record_->inputs.pop_front();
    return text;
  }
  std::optional<std::string> ChooseFile(std::string_view, std::string_view, std::string_view,
                                        bool) override {
    if (record_->files.empty()) return std::nullopt;
    std::string file = std::move(record_->files.front());
    record_->files.pop_front();
    return file;
  }

 private:
  std::shared_ptr<Record> record_;
};

// Installs a ScriptedUi for the life of the object and restores the old one.
class ScopedScriptedUi {
 public:
  ScopedScriptedUi() : record_(std::make_shared<ScriptedUi::Record>()) {
    old_ = kv::SetUi(std::make_unique<ScriptedUi>(record_));
  }
  ~ScopedScriptedUi() { kv::SetUi(std::move(old_)); }
  ScopedScriptedUi(const ScopedScriptedUi &) = delete;
  ScopedScriptedUi &operator=(const ScopedScriptedUi &) = delete;
  ScriptedUi::Record &operator*() { return *record_; }
  ScriptedUi::Record *operator->() { return record_.get(); }

 private:
  std::shared_ptr<ScriptedUi::Record> record_;
  std::unique_ptr<kv::UiServices> old_;
};

}  // namespace kvtest

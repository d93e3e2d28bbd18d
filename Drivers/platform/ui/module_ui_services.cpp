// kv::Ui() through the interface module: every call asks Module() (loading
// the module on first use) and takes the headless path when there is no
// module or the module cannot show a window on this thread.
#include <memory>
#include <string>

#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv::ui {
namespace {

// Each override asks the module's table first and keeps headless_ as the other path. The
// string_view arguments are copied into std::string because the table takes null-terminated C
// strings; those temporaries live until the call returns.
class ModuleUi final : public UiServices {
 public:
  void Message(std::string_view text, Severity severity) override {
    // The cast carries the number over unchanged, so Severity and MessageKind must be numbered
    // alike; the static_assert below ties their first and last values together.
    if (const UiModuleEntry *m = Module();
        m && m->message(std::string(text).c_str(), static_cast<MessageKind>(severity)))
      return;
    headless_.Message(text, severity);
  }
  Answer Question(std::string_view text, Buttons buttons, Answer safeAnswer) override {
    if (const UiModuleEntry *m = Module()) {
      int a = m->question(std::string(text).c_str(), static_cast<int>(buttons),
                          static_cast<int>(safeAnswer));
      // A value outside Ok..Ignore, such as the -1 for "not shown", is never cast to Answer; it
      // drops through to the headless answer instead.
      if (a >= static_cast<int>(Answer::Ok) && a <= static_cast<int>(Answer::Ignore))
        return static_cast<Answer>(a);
    }
    return headless_.Question(text, buttons, safeAnswer);
  }
  std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                      std::string_view initial) override {
    if (const UiModuleEntry *m = Module()) {
      std::string out;
      if (m->input(std::string(caption).c_str(), std::string(prompt).c_str(),
                   std::string(initial).c_str(), &out))
        return out;
      // A false return ends the call here, while a confirmed empty text still comes back as a
      // value, so callers can tell the two apart.
      return std::nullopt;
    }
    return headless_.InputBox(caption, prompt, initial);
  }
  std::optional<std::string> ChooseFile(std::string_view caption, std::string_view folder,
                                        std::string_view filter, bool save) override {
    if (const UiModuleEntry *m = Module()) {
      std::string out;
      if (m->chooseFile(std::string(caption).c_str(), std::string(folder).c_str(),
                        std::string(filter).c_str(), save, &out))
        return out;
      return std::nullopt;
    }
    return headless_.ChooseFile(caption, folder, filter, save);
  }
  void SetClipboardText(std::string_view text) override {
    if (const UiModuleEntry *m = Module(); m && m->setClipboardText(std::string(text).c_str()))
      return;
    headless_.SetClipboardText(text);
  }
  std::optional<std::string> ClipboardText() override {
    if (const UiModuleEntry *m = Module()) {
      std::string out;
      // False also covers a desktop clipboard without text; headless_ is then asked.
      if (m->clipboardText(&out)) return out;
    }
    return headless_.ClipboardText();
  }
  void SetClipboardImage(const ClipboardImage &image) override {
    if (const UiModuleEntry *m = Module()) {
      // The pixels are copied into a local Picture, which lives only for this call.
      Picture p{image.width, image.height, image.rgb};
      if (m->setClipboardImage(&p)) return;
    }
    headless_.SetClipboardImage(image);
  }
  std::optional<ClipboardImage> GetClipboardImage() override {
    if (const UiModuleEntry *m = Module()) {
      Picture p;
      // A picture without width or height counts as none, even when the module reports success.
      if (m->clipboardImage(&p) && !p.Empty())
        return ClipboardImage{p.width, p.height, std::move(p.rgb)};
    }
    return headless_.GetClipboardImage();
  }

 private:
  // One instance serves all the fallbacks, so whatever it holds lasts from call to call.
  HeadlessUi headless_;
};

static_assert(static_cast<int>(Severity::Information) ==
                  static_cast<int>(MessageKind::Information) &&
              static_cast<int>(Severity::Confirmation) ==
                  static_cast<int>(MessageKind::Confirmation));

}  // namespace

// Hands ownership to SetUi and loads nothing; the first service call does that through Module().
void InstallModuleUiServices() {
  SetUi(std::make_unique<ModuleUi>());
}

}  // namespace kv::ui

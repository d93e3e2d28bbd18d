#pragma once
// How the driver talks to the person at the machine: message boxes, questions
// with buttons and input boxes. The core only sees this interface; the
// platform layer installs the Qt form when a display exists. The headless form
// writes to standard error and takes the safe answer the caller names.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

enum class Severity { Information, Warning, Error, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel, AbortRetry };
enum class Answer { Ok, Cancel, Yes, No, Abort, Retry, Ignore };

// A picture on the clipboard: 8-bit RGB, rows top down, no padding.
struct ClipboardImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Texts use "\r" as the line break, as the driver's messages are written.
  virtual void Message(std::string_view text, Severity severity) = 0;
  // safeAnswer is what a host with nobody to ask must get.
  virtual Answer Question(std::string_view text, Buttons buttons, Answer safeAnswer) = 0;
  // nullopt when cancelled (or nobody can answer).
  virtual std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                              std::string_view initial) = 0;
  // A file to open (save false) or to write (save true), starting in `folder`;
  // filter in the "Text (*.txt);;All (*)" form. nullopt when cancelled (and
  // wherever nobody can choose).
  virtual std::optional<std::string> ChooseFile(std::string_view /*caption*/,
                                                std::string_view /*folder*/,
                                                std::string_view /*filter*/, bool /*save*/) {
    return std::nullopt;
  }
  // The clipboard. Without a display it is the process's own: what one
  // command copies another may paste, and nothing leaves the process.
  virtual void SetClipboardText(std::string_view text) { localText_ = std::string(text); }
  virtual std::optional<std::string> ClipboardText() { return localText_; }
  virtual void SetClipboardImage(const ClipboardImage &image) { localImage_ = image; }
  virtual std::optional<ClipboardImage> GetClipboardImage() { return localImage_; }

 private:
  std::optional<std::string> localText_;
  std::optional<ClipboardImage> localImage_;
};

// Writes messages to standard error; questions take their safe answer.
class HeadlessUi final : public UiServices {
 public:
  void Message(std::string_view text, Severity severity) override;
  Answer Question(std::string_view text, Buttons buttons, Answer safeAnswer) override;
  std::optional<std::string> InputBox(std::string_view caption, std::string_view prompt,
                                      std::string_view initial) override;
  std::optional<std::string> ChooseFile(std::string_view caption, std::string_view folder,
                                        std::string_view filter, bool save) override;
};

// The services in use; headless until something else is installed.
UiServices &Ui();
// Installs other services (null restores the headless form); returns the old.
std::unique_ptr<UiServices> SetUi(std::unique_ptr<UiServices> ui);

}  // namespace kv

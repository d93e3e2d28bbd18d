#pragma once
// The one symbol the interface module exports, and the table it hands back.
// Versioned so a stale module beside a newer driver is refused, not called.
#include <string>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

inline constexpr int kUiModuleAbi = 2;
inline constexpr const char *kUiModuleEntrySymbol = "kv_ui_module_entry";
inline constexpr const char *kUiModuleFileName = "Vantor_TX40_ui.so";

enum class MessageKind : int { Information, Warning, Error, Confirmation };

struct UiModuleEntry {
  int abi = kUiModuleAbi;
  // sizeof(UiModuleEntry) as the module was built: a table of another shape
  // is refused even when the number was not raised.
  int entrySize = static_cast<int>(sizeof(UiModuleEntry));
  // Services (the Qt form of kv::UiServices). Texts use "\r" as line break.
  // Each returns "not shown" (false / -1) when no window can be made on the
  // calling thread; the driver then takes its headless path.
  bool (*message)(const char *text, MessageKind kind) = nullptr;
  // buttons/answers carry kv::Buttons and kv::Answer as ints; -1: not shown.
  int (*question)(const char *text, int buttons, int safeAnswer) = nullptr;
  // Returns false when cancelled (or not shown); *out receives the text.
  bool (*input)(const char *caption, const char *prompt, const char *initial,
                std::string *out) = nullptr;
  // File choice: filter in Qt's "Text (*.txt);;All (*)" form; false when cancelled.
  bool (*chooseFile)(const char *caption, const char *folder, const char *filter, bool save,
                     std::string *out) = nullptr;

  // Windows by name. exec is modal and returns the dialog's result.
  DialogResult (*exec)(const char *window, WindowModel *model) = nullptr;
  // Modeless: returns a handle (null when the name is unknown).
  void *(*show)(const char *window, WindowModel *model) = nullptr;
  void (*refresh)(void *handle) = nullptr;  // re-read the model and repaint
  void (*close)(void *handle) = nullptr;    // destroys the window
  // False once the window has closed itself (or was closed).
  bool (*isOpen)(void *handle) = nullptr;
  // Renders a window (optionally one page of it) to a PNG without exec().
  bool (*render)(const char *window, WindowModel *model, const char *page,
                 const char *pngPath) = nullptr;

  // The names of every window the module knows, in name order.
  void (*listWindows)(std::vector<std::string> *names) = nullptr;

  // Event pumping at the points the driver names.
  void (*processEvents)() = nullptr;
  // Waits up to ms milliseconds for events without spinning.
  void (*waitEvents)(int ms) = nullptr;

  // The desktop's clipboard; false when there is none to reach (the driver
  // then keeps the process's own).
  bool (*setClipboardText)(const char *text) = nullptr;
  bool (*clipboardText)(std::string *out) = nullptr;  // false also when it holds no text
  bool (*setClipboardImage)(const Picture *picture) = nullptr;
  bool (*clipboardImage)(Picture *out) = nullptr;  // false also when it holds no picture
};

}  // namespace kv::ui

// Exported by Vantor_TX40_ui.so; null when driverAbi is not the module's own.
extern "C" const kv::ui::UiModuleEntry *kv_ui_module_entry(int driverAbi);

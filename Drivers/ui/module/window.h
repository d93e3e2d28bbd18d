#pragma once
// The Qt side of a window, and the registry that finds it by name. Each
// window's .cpp registers itself with a static Registration, so adding a
// window never touches a central list.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui::qt {

class Window {
 public:
  virtual ~Window() = default;
  virtual QWidget *widget() = 0;
  // Re-read the model and repaint.
  virtual void refresh() {}
  // The pages a window can be rendered on (empty: one picture only).
  virtual QStringList pages() const { return {}; }
  virtual bool showPage(const QString & /*page*/) { return false; }
  // The window is being drawn to a picture: nothing may start (no copy, no
  // timers that change what is drawn).
  virtual void forPicture() {}
};

// Makes the window for a model of the type the window's name stands for.
using Factory = std::unique_ptr<Window> (*)(WindowModel &model);

struct Registration {
  Registration(const char *name, Factory factory);
};

Factory FindWindow(const std::string &name);

// A modeless window that closes itself (a help pop-up losing the focus) asks
// to be deleted once control is back in the event loop. Windows not made by
// the module's show() are left alone.
void DisposeLater(Window *window);
std::vector<std::string> WindowNames();

}  // namespace kv::ui::qt

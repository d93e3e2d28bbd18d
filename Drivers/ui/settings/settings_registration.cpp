// "settings" in the module's registry.
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "Drivers/ui/module/window.h"
#include "Drivers/ui/settings/settings_window.h"

namespace kv::ui::qt {
namespace {

class SettingsWindowHandle final : public Window {
 public:
  explicit SettingsWindowHandle(SettingsModel &model) : window_(&model) {}
  QWidget *widget() override { return &window_; }
  void refresh() override { window_.Refresh(); }
  QStringList pages() const override {
    QStringList pages;
    for (const char *name : kSettingsPageNames) pages << QString::fromLatin1(name);
    // "Advanced" is the opened menu on the Profiles tab and not a tab itself, so showPage tests
    // for it before the lookup by tab title.
    pages << QStringLiteral("Advanced");
    return pages;
  }
  bool showPage(const QString &page) override {
    if (page == QLatin1String("Advanced")) return window_.ShowAdvancedMenuInside();
    return window_.SelectPage(page);
  }

 private:
  SettingsWindow window_;
};

// The cast is unchecked: a model passed in here must really be a SettingsModel. The window keeps a
// pointer to it, so the model has to stay alive while the window is in use.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<SettingsWindowHandle>(static_cast<SettingsModel &>(model));
}

const Registration kRegistration("settings", Make);

}  // namespace
}  // namespace kv::ui::qt

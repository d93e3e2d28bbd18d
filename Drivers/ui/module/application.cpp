#include "Drivers/ui/module/application.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QThreadPool>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Drivers/ui/module/platform_choice.h"

namespace kv::ui::qt {
namespace {

struct AppState {
  QApplication *own = nullptr;  // never destroyed: hosts may call us until exit
  bool renderLook = false;
};

AppState &State() {
  static AppState state;
  return state;
}

std::string Env(const char *var) {
  const char *v = std::getenv(var);
  return v != nullptr ? v : "";
}

bool WaylandPluginInstalled() {
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                       QStringLiteral("/platforms"));
  return !platforms.entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty();
}

}  // namespace

bool EnsureApplication() {
  if (QCoreApplication *existing = QCoreApplication::instance()) {
    if (qobject_cast<QApplication *>(existing) == nullptr) return false;
    return QThread::currentThread() == existing->thread();
  }
  // The driver probes the display before loading us; this also keeps a host
  // that loads the module by hand from being aborted by Qt.
  const PlatformChoice choice = ChoosePlatform(
      {Env("QT_QPA_PLATFORM"), Env("DISPLAY"), Env("WAYLAND_DISPLAY"), WaylandPluginInstalled()});
  if (!choice.usable) return false;
  // QApplication keeps references to argc and argv for its whole life.
  static std::string platform = choice.platform;
  static char arg0[] = "Vantor_TX40";
  static char platformFlag[] = "-platform";
  static char *argv[] = {arg0, platformFlag, platform.data(), nullptr};
  static int argc = platform.empty() ? 1 : 3;
  State().own = std::make_unique<QApplication>(argc, argv).release();
  State().own->setQuitOnLastWindowClosed(false);
  // Qt converts large images on its global thread pool; idle workers would
  // outlive every call into us and sit in the host until it exits. Let them
  // end as soon as their work is done.
  QThreadPool::globalInstance()->setExpiryTimeout(0);
  // QApplication sets the process locale from the environment; the driver
  // writes numbers into files and device streams with printf.
  std::setlocale(LC_NUMERIC, "C");
  return true;
}

bool OwnApplication() {
  return State().own != nullptr;
}

void UseRenderLook() {
  AppState &s = State();
  if (s.own == nullptr || s.renderLook) return;
  s.renderLook = true;
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
  if (!QFontMetrics(font).inFont(QLatin1Char('B')))
    std::fprintf(stderr, "Vantor_TX40: no usable font for pictures (install fonts-dejavu-core)\n");
}

}  // namespace kv::ui::qt

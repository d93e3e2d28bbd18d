#include "Drivers/ui/module/application.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QThreadPool>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

bool Named(const char *var) {
  const char *v = std::getenv(var);
  return v != nullptr && *v != '\0';
}

}  // namespace

bool EnsureApplication() {
  if (QCoreApplication *existing = QCoreApplication::instance()) {
    if (qobject_cast<QApplication *>(existing) == nullptr) return false;
    return QThread::currentThread() == existing->thread();
  }
  // The driver probes the display before loading us; this guard only keeps
  // a host that loads the module by hand from being aborted by Qt.
  if (!Named("QT_QPA_PLATFORM") && !Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
  // QApplication keeps references to argc and argv for its whole life.
  static int argc = 1;
  static char arg0[] = "Vantor_TX40";
  static char *argv[] = {arg0, nullptr};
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

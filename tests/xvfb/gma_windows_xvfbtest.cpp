// The window list beside the soft-proof window under a real X server: the
// soft-proof window runs modally, yet its list takes the user's click on a
// window's picture, the record goes back into the soft-proof window, and the
// list closes with it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/env_scope.h"
#include "support/test_support.h"
#include "vantor_tx40.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Short(const std::string &s) {
  std::vector<std::uint8_t> v(256, 0);
  v[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), v.begin() + 1);
  return v;
}

template <typename F>
F *Export(void *lib, const char *name) {
  return reinterpret_cast<F *>(::dlsym(lib, name));
}

QWidget *VisibleWindow(const QString &title) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

TEST(GmaWindowsUnderX, TheListTakesAClickWhileTheSoftProofWindowIsModal) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", (dir / "config").c_str()}, {"KV_NO_WINDOWS", nullptr}};
  const fs::path samples = fs::path(KV_SOURCE_DIR) / "samples/profiles";
  for (const char *name : {"TX40_CMYK_Resin_Paper_600.icc", "TX40_CMYK_Resin_Paper_600.LUT"})
    fs::copy_file(samples / name, dir / name);
  void *lib = ::dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  Export<void()>(lib, "Initialize_Plugin")();
  ASSERT_TRUE(Export<bool(int32_t, const uint8_t *)>(lib, "Set_Plugin_Datatype")(
      10, Short((dir / "TX40_CMYK_Resin_Paper_600.icc").string()).data()));

  QWidget *proof = nullptr, *list = nullptr;
  bool modal = false;
  std::string picked;
  bool editedInProof = false;
  int ticks = 0, step = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (++ticks > 400) {  // never got as far: close what is open so the call returns
      for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
      return;
    }
    switch (step) {
      case 0:  // the soft-proof window is up, modal; "Add" shows the list
        proof = VisibleWindow(QStringLiteral("Soft Proof Virtual Printout Window V1.0"));
        if (proof == nullptr) return;
        modal = QApplication::activeModalWidget() == proof;
        for (auto *b : proof->findChildren<QPushButton *>())
          if (b->text() == QStringLiteral("Add") && b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            ++step;
          }
        return;
      case 1: {  // a click on the window's picture, as X delivers it
        list = VisibleWindow(QStringLiteral("GMA Window List"));
        if (list == nullptr || !list->windowHandle() || !list->windowHandle()->isExposed()) return;
        for (QWidget *w : list->findChildren<QWidget *>())
          if (w->isVisible() && w->toolTip() == QStringLiteral("Click to edit this setting")) {
            QTest::mouseClick(list->windowHandle(), Qt::LeftButton, {},
                              w->mapTo(list, w->rect().center()));
            ++step;
          }
        return;
      }
      case 2:  // the list names the picked window; the user leaves
        for (QLabel *l : list->findChild<QStatusBar *>()->findChildren<QLabel *>())
          if (l->text().endsWith(QLatin1String("[0]"))) picked = l->text().toStdString();
        if (picked.empty()) return;
        // The soft-proof window took the window's record: it is named so.
        for (QLabel *l : proof->findChildren<QLabel *>())
          editedInProof = editedInProof || (l->isVisible() && l->text().toStdString() == picked);
        QTest::keyClick(proof, Qt::Key_Escape);
        ++step;
        return;
    }
  });
  timer.start(100);
  EXPECT_FALSE(Export<bool(int32_t)>(lib, "Choose_Plugin_Data")(11));
  timer.stop();
  EXPECT_TRUE(modal) << "the soft-proof window runs modally";
  ASSERT_EQ(step, 3) << "stopped at step " << step;
  // The settings' record, numbered as the list's first window.
  EXPECT_EQ(picked, "UNTITLED [0]");
  EXPECT_TRUE(editedInProof);
  EXPECT_EQ(VisibleWindow(QStringLiteral("GMA Window List")), nullptr)
      << "the list goes with its window";
  Export<void()>(lib, "Finalize_Plugin")();
}

}  // namespace

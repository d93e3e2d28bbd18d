// A job printed through the driver's exports under a real X server, with the
// status window up: a click on its Abort, answered Yes, stops the job, and
// the job still closes a whole, readable stream.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Drivers/print_core/device/stream_reader.h"
#include "support/env_scope.h"
#include "support/test_support.h"
#include "support/xvfb_server.h"
#include "vantor_tx40.h"

// LeakSanitizer asks this hook for its suppression list; a leak whose stack passes through a
// module matching one of these patterns is not reported. C linkage and default visibility let the
// runtime find it by name.
extern "C" __attribute__((visibility("default"), used)) const char *__lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libX11.so\nleak:libxcb\nleak:libQt6\nleak:libdbus\n";
}

namespace {

namespace fs = std::filesystem;

// Length byte first, then the text, in a fixed 256-byte buffer: "aborted job" gives v[0] = 11 and
// its letters from v[1]. The text may be at most 255 bytes long.
std::vector<std::uint8_t> Short(const std::string &s) {
  std::vector<std::uint8_t> v(256, 0);
  v[0] = static_cast<std::uint8_t>(s.size());
  std::copy(s.begin(), s.end(), v.begin() + 1);
  return v;
}

// A hidden window counts as absent, so the same search shows that the status window is up and,
// after the job, that it is gone.
QWidget *VisibleWindow(const QString &title) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// Searches all descendants, not just direct children. The text must match exactly, and Qt keeps a
// mnemonic's ampersand in it.
QPushButton *ButtonOf(QWidget *w, const QString &text) {
  for (auto *b : w->findChildren<QPushButton *>())
    if (b->text() == text) return b;
  return nullptr;
}

template <typename F>
F *Export(void *lib, const char *name) {
  // The cast takes the caller's signature on trust, and an unknown name gives null, so F must
  // match the export exactly.
  return reinterpret_cast<F *>(::dlsym(lib, name));
}

TEST(StatusWindowUnderX, AbortClickStopsTheJobAndItsStreamIsWhole) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", (dir / "config").c_str()}, {"KV_NO_WINDOWS", nullptr}};
  // RTLD_NOW makes an unresolved symbol fail here, with a message, instead of in the middle of the
  // job.
  void *lib = ::dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  Export<void()>(lib, "Initialize_Plugin")();
  const fs::path out = dir / "aborted.prn";
  // The temporary from Short lives until the whole call expression ends, so its data pointer stays
  // valid during the call.
  ASSERT_TRUE(Export<bool(int32_t, const uint8_t *)>(lib, "Set_Plugin_Datatype")(
      14, Short(out.string()).data()));
  TJobRecord record{};
  Export<void(TJobRecord *)>(lib, "Get_Plugin_Settings")(&record);

  // Every message box the job raises is answered as a user would: OK to the
  // missing-profile warning, Yes to "Abort Printing?".
  std::vector<std::string> seen;
  // Timer slots also run inside the nested event loop of a modal box, so a box can be answered
  // while the test itself waits in a driver call.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // A box still visible at the next tick is recorded again, so the check below looks for the
    // text and not for a count.
    seen.push_back(box->text().toStdString());
    QAbstractButton *b = box->text() == QStringLiteral("Abort Printing?")
                             ? box->button(QMessageBox::Yes)
                             : box->button(QMessageBox::Ok);
    if (b) QTest::mouseClick(b, Qt::LeftButton);
  });
  answer.start(30);

  constexpr int kWidth = 120, kHeight = 60, kOutWidth = 240, kOutHeight = 300;
  const auto name = Short("aborted job");
  ASSERT_FALSE(Export<bool(int32_t, int32_t, int32_t, int32_t, int32_t, const uint8_t *)>(
      lib, "Prepare_PrintJob")(kWidth, kHeight, kOutWidth, kOutHeight, 1, name.data()));
  ASSERT_EQ(Export<int32_t()>(lib, "Plugin_OpenPrinter")(), 0);
  QWidget *status = VisibleWindow(QStringLiteral("Printer Status..."));
  ASSERT_NE(status, nullptr) << "the status window is up once the output is open";
  QPushButton *abort = ButtonOf(status, QStringLiteral("Abort"));
  ASSERT_NE(abort, nullptr);
  // The button is also the context object: if it is destroyed first, the click is dropped. A pass
  // takes at least 300 rows x 2 ms = 600 ms, so 300 ms is due within the first one.
  QTimer::singleShot(300, abort, [abort] { QTest::mouseClick(abort, Qt::LeftButton); });

  auto printRow = Export<bool(const uint8_t *, const uint8_t *, const uint8_t *, const uint8_t *,
                              int32_t, int32_t, int32_t)>(lib, "Plugin_PrintRow");
  auto status32 = Export<int32_t()>(lib, "Plugin_Status");
  ASSERT_FALSE(Export<bool(const uint8_t *)>(lib, "Plugin_StartDoc")(name.data()));
  // With 120 columns red runs from 0 to 238 and blue from 255 down to 17, so neither wraps in a
  // byte.
  std::vector<std::uint8_t> r(kWidth), g(kWidth), b(kWidth), k(kWidth, 0);
  for (int x = 0; x < kWidth; ++x) {
    r[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x * 2);
    g[static_cast<std::size_t>(x)] = 90;
    b[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(255 - x * 2);
  }
  int stoppedPass = 0, stoppedRow = -1;
  for (int pass = 1; pass <= record.RibbonPasses && stoppedPass == 0; ++pass) {
    Export<int32_t(int32_t)>(lib, "Plugin_StartPage")(pass);
    // This loop runs no Qt events of its own, and usleep does not either; the timers can fire only
    // while a driver call processes events.
    for (int y = 0; y < kOutHeight; ++y) {
      printRow(r.data(), g.data(), b.data(), k.data(), kWidth, 0, -1);
      printRow(r.data(), g.data(), b.data(), k.data(), kWidth, 0, y);
      // A host that lays rows down at a printer's pace.
      ::usleep(2000);
      if (status32() != 0) {
        stoppedPass = pass;
        stoppedRow = y;
        break;
      }
    }
    Export<void()>(lib, "Plugin_EndPage")();
  }
  answer.stop();
  EXPECT_EQ(status32(), 1);
  ASSERT_NE(stoppedPass, 0) << "the job ran to its end: the abort never arrived";
  // A stop first seen at the very last row would not show that the job was cut short.
  EXPECT_FALSE(stoppedPass == record.RibbonPasses && stoppedRow == kOutHeight - 1);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Abort Printing?"), seen.end());

  // The closing calls are made after an abort as well, and the file is read only after them.
  Export<void()>(lib, "Plugin_EndDoc")();
  Export<void()>(lib, "Plugin_ClosePrinter")();
  Export<void()>(lib, "Finalize_PrintJob")();
  EXPECT_EQ(VisibleWindow(QStringLiteral("Printer Status...")), nullptr);

  const std::string bytes = kvtest::ReadFile(out);
  const auto stream = kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
  EXPECT_TRUE(stream.header.has_value());
  EXPECT_TRUE(stream.trailerOffset.has_value()) << "the stream was not closed";
  EXPECT_TRUE(stream.problems.empty());
  ASSERT_FALSE(stream.passes.empty());
  EXPECT_LE(static_cast<int>(stream.passes.size()), stoppedPass);
  Export<void()>(lib, "Finalize_Plugin")();
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  kvtest::XvfbServer x;
  if (!x.ok()) {
    std::fprintf(stderr, "no X server for the test: %s\n", x.why().c_str());
    return 1;
  }
  ::setenv("DISPLAY", x.display().c_str(), 1);
  ::unsetenv("QT_QPA_PLATFORM");
  ::unsetenv("WAYLAND_DISPLAY");
  const std::string runtime = (std::filesystem::temp_directory_path() / "kv-xvfb-XXXXXX").string();
  std::string folder = runtime;
  if (::mkdtemp(folder.data()) != nullptr) ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  // The inner block destroys the application while the X server and the runtime folder still
  // exist; rc is declared outside to outlive it.
  int rc;
  {
    // The host's own application; the driver's windows join it.
    QApplication app(argc, argv);
    rc = RUN_ALL_TESTS();
  }
  std::error_code ec;
  // The error_code overload keeps a failed clean-up from throwing and replacing the test result.
  std::filesystem::remove_all(folder, ec);
  return rc;
}

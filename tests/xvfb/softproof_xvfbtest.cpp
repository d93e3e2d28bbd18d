// The soft-proof window opened by a host through Choose_Plugin_Data 11 under
// a real X server, driven by clicks as a user would: a slider moved, the
// thumbnail printed through the window's print request, Accept. The host gets
// the edited record back, the print is a whole job in the host's output file,
// and the profile on disk stays as it was.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/print_core/device/stream_reader.h"
#include "support/env_scope.h"
#include "support/test_support.h"
#include "vantor_tx40.h"

namespace {

namespace fs = std::filesystem;

constexpr const char *kTitle = "Soft Proof Virtual Printout Window V1.0";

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

TDriverSettings Settings(void *lib) {
  auto get = Export<int32_t(void *)>(lib, "Get_Plugin_Data");
  TDriverSettings s{};
  EXPECT_EQ(get(nullptr), static_cast<int32_t>(sizeof s));
  get(&s);
  return s;
}

// The sample profile and its compiled table in a folder of the test's own,
// so nothing can write to the one in the source tree.
fs::path CopySampleProfile(const fs::path &folder) {
  const fs::path samples = fs::path(KV_SOURCE_DIR) / "samples/profiles";
  for (const char *name : {"TX40_CMYK_Resin_Paper_600.icc", "TX40_CMYK_Resin_Paper_600.LUT"})
    fs::copy_file(samples / name, folder / name);
  return folder / "TX40_CMYK_Resin_Paper_600.icc";
}

QWidget *VisibleWindow(const QString &title) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

QPushButton *VisibleButton(QWidget *w, const QString &text) {
  for (auto *b : w->findChildren<QPushButton *>())
    if (b->text() == text && b->isVisible()) return b;
  return nullptr;
}

// The visible window whose title starts with `prefix`.
QWidget *VisibleWindowStarting(const QString &prefix) {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle().startsWith(prefix)) return w;
  return nullptr;
}

// Clicks the button of that caption (spaces around it aside) in the visible
// window whose title starts with `prefix`, unless another window holds the
// input (as a user's click could not reach it); false while there is none to
// click. The click comes a moment later: one that opens a window returns only
// when that window closes, and the session goes on meanwhile.
bool ClickIn(const QString &prefix, const QString &caption) {
  QWidget *w = VisibleWindowStarting(prefix);
  if (w == nullptr) return false;
  if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != w) return false;
  for (auto *b : w->findChildren<QPushButton *>()) {
    if (b->text().trimmed() != caption || !b->isVisible() || !b->isEnabled()) continue;
    QTimer::singleShot(0, b, [b] { QTest::mouseClick(b, Qt::LeftButton); });
    return true;
  }
  return false;
}

bool WholeJob(const fs::path &file) {
  const std::string bytes = kvtest::ReadFile(file);
  const auto stream = kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
  return stream.header && stream.trailerOffset && stream.problems.empty() && !stream.passes.empty();
}

// The widget in the grid cell `rowOffset` rows below the caption and in
// column `column`: the image page lays each slider out under its caption.
QWidget *BelowCaption(QWidget *w, const QString &caption, int rowOffset, int column) {
  for (auto *label : w->findChildren<QLabel *>()) {
    if (label->text() != caption || !label->isVisible()) continue;
    auto *grid = qobject_cast<QGridLayout *>(label->parentWidget()->layout());
    if (grid == nullptr) continue;
    int row = 0, col = 0, rows = 0, cols = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &col, &rows, &cols);
    if (QLayoutItem *item = grid->itemAtPosition(row + rowOffset, column)) return item->widget();
  }
  return nullptr;
}

// Answers every message box as the user would: Yes to the questions whose
// text starts with one of `yesTo`, the safe answer (No, else OK) to any other;
// each text is noted.
class Answerer {
 public:
  explicit Answerer(std::vector<QString> yesTo) : yesTo_(std::move(yesTo)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (auto *input = qobject_cast<QInputDialog *>(modal); input && input->isVisible()) {
        // The proposed text is taken as it is.
        asked.push_back(input->labelText().toStdString() + " -> " +
                        input->textValue().toStdString());
        if (auto *buttons = input->findChild<QDialogButtonBox *>())
          QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return;
      }
      auto *box = qobject_cast<QMessageBox *>(modal);
      if (box == nullptr || !box->isVisible()) return;
      asked.push_back(box->text().toStdString());
      bool yes = false;
      for (const QString &q : yesTo_) yes = yes || box->text().startsWith(q);
      QAbstractButton *b = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
      if (b == nullptr) b = box->button(QMessageBox::Ok);
      if (b) QTest::mouseClick(b, Qt::LeftButton);
    });
    timer_.start(40);
  }
  void Stop() { timer_.stop(); }
  std::string All() const {
    std::string all;
    for (const auto &q : asked) all += "[" + q + "] ";
    return all;
  }
  std::vector<std::string> asked;

 private:
  std::vector<QString> yesTo_;
  QTimer timer_;
};

// A user's session as steps: each runs on its own tick once the one before
// has returned (a click that opens a question returns after the answer).
class User {
 public:
  using Step = std::function<bool()>;  // false: not ready yet, try again
  explicit User(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (next_ < steps_.size() && steps_[next_]()) ++next_;
      if (++ticks_ > kMaxTicks) {
        // The window never got as far: close what is open so the call returns.
        for (QWidget *w : QApplication::topLevelWidgets())
          if (w->isVisible()) w->close();
      }
    });
    timer_.start(150);
  }
  bool Finished() const { return next_ == steps_.size(); }
  std::size_t StepsDone() const { return next_; }

 private:
  static constexpr int kMaxTicks = 600;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  QTimer timer_;
};

TEST(SoftProofUnderX, HostOpensTunesPrintsAThumbnailAndGetsTheEditedRecord) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", (dir / "config").c_str()}, {"KV_NO_WINDOWS", nullptr}};
  const fs::path profile = CopySampleProfile(dir.path());
  const std::string profileBefore = kvtest::ReadFile(profile);
  const fs::path out = dir / "thumbnail.prn";

  void *lib = ::dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  Export<void()>(lib, "Initialize_Plugin")();
  auto setType = Export<bool(int32_t, const uint8_t *)>(lib, "Set_Plugin_Datatype");
  ASSERT_TRUE(setType(10, Short(profile.string()).data()));
  ASSERT_TRUE(setType(14, Short(out.string()).data()));
  const TDriverSettings before = Settings(lib);

  // Yes to the thumbnail, the safe answer to anything else (and it is noted).
  Answerer answerer({"Print Preview Thumbnail?"});
  const std::vector<std::string> &asked = answerer.asked;

  QWidget *window = nullptr;
  QSlider *saturation = nullptr;
  int sliderBefore = -1, sliderAfter = -1;
  bool printAsked = false;
  auto click = [&](const char *text) {
    QPushButton *b = window ? VisibleButton(window, QString::fromUtf8(text)) : nullptr;
    if (b == nullptr || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  };
  User user({
      [&] { return (window = VisibleWindow(QString::fromUtf8(kTitle))) != nullptr; },
      [&] { return click("Image"); },
      [&] {
        saturation = qobject_cast<QSlider *>(BelowCaption(window, "Saturation", 1, 1));
        auto *more = qobject_cast<QPushButton *>(BelowCaption(window, "Saturation", 1, 2));
        if (saturation == nullptr || more == nullptr || !more->isVisible()) return false;
        sliderBefore = saturation->value();
        QTest::mouseClick(more, Qt::LeftButton);
        return true;
      },
      [&] { return click("Options"); },
      [&] {
        if (!click("Thumbnail")) return false;
        printAsked = true;
        return true;
      },
      [&] {
        // What the slider shows when the user accepts (the window goes with Accept).
        sliderAfter = saturation->value();
        return click("Accept");
      },
  });

  const bool accepted = Export<bool(int32_t)>(lib, "Choose_Plugin_Data")(11);
  answerer.Stop();
  const std::string questions = answerer.All();
  ASSERT_TRUE(user.Finished()) << "stopped before step " << user.StepsDone() << "; asked "
                               << questions;
  EXPECT_TRUE(accepted);
  EXPECT_TRUE(printAsked);
  ASSERT_NE(std::find(asked.begin(), asked.end(), "Print Preview Thumbnail?"), asked.end())
      << questions;
  EXPECT_EQ(VisibleWindow(QString::fromUtf8(kTitle)), nullptr);

  // The slider moved, and the host's settings carry the value it shows.
  EXPECT_NE(sliderAfter, sliderBefore);
  const TDriverSettings after = Settings(lib);
  EXPECT_NE(after.Gma.Values[kv::gamut::kGmaSaturation],
            before.Gma.Values[kv::gamut::kGmaSaturation]);
  EXPECT_DOUBLE_EQ(after.Gma.Values[kv::gamut::kGmaSaturation], sliderAfter / 100.0);
  EXPECT_STREQ(reinterpret_cast<const char *>(after.ProfileName + 1),
               reinterpret_cast<const char *>(before.ProfileName + 1));

  // The thumbnail went out as one whole job.
  const std::string bytes = kvtest::ReadFile(out);
  ASSERT_FALSE(bytes.empty()) << "nothing printed; asked " << questions;
  const auto stream = kv::device::ReadDeviceStream(std::span<const std::uint8_t>(
      reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
  EXPECT_TRUE(stream.header.has_value());
  EXPECT_TRUE(stream.trailerOffset.has_value()) << "the stream was not closed";
  EXPECT_TRUE(stream.problems.empty());
  EXPECT_FALSE(stream.passes.empty());

  // Nothing wrote to the profile: only Make Default does.
  EXPECT_EQ(kvtest::ReadFile(profile), profileBefore);
  Export<void()>(lib, "Finalize_Plugin")();
}

TEST(SoftProofUnderX, EscapeClosesTheWindowAndNothingChanges) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", (dir / "config").c_str()}, {"KV_NO_WINDOWS", nullptr}};
  const fs::path profile = CopySampleProfile(dir.path());
  const std::string profileBefore = kvtest::ReadFile(profile);
  void *lib = ::dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  Export<void()>(lib, "Initialize_Plugin")();
  ASSERT_TRUE(Export<bool(int32_t, const uint8_t *)>(lib, "Set_Plugin_Datatype")(
      10, Short(profile.string()).data()));
  const TDriverSettings before = Settings(lib);

  QWidget *window = nullptr;
  User user({
      [&] { return (window = VisibleWindow(QString::fromUtf8(kTitle))) != nullptr; },
      [&] {
        // A slider moved first: Escape must still throw the edit away.
        auto *more = qobject_cast<QPushButton *>(BelowCaption(window, "Saturation", 1, 2));
        if (more == nullptr || !more->isVisible()) {
          if (QPushButton *image = VisibleButton(window, "Image"))
            QTest::mouseClick(image, Qt::LeftButton);
          return false;
        }
        QTest::mouseClick(more, Qt::LeftButton);
        return true;
      },
      [&] {
        QTest::keyClick(window, Qt::Key_Escape);
        return true;
      },
  });
  EXPECT_FALSE(Export<bool(int32_t)>(lib, "Choose_Plugin_Data")(11));
  ASSERT_TRUE(user.Finished()) << "stopped before step " << user.StepsDone();
  EXPECT_EQ(VisibleWindow(QString::fromUtf8(kTitle)), nullptr);
  const TDriverSettings after = Settings(lib);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(kvtest::ReadFile(profile), profileBefore);
  Export<void()>(lib, "Finalize_Plugin")();
}

// Make Default writes the tuned set into the profile as its default; the
// driver reads it back from there, and the host's settings carry it too.
TEST(SoftProofUnderX, MakeDefaultSavesTheTunedSetIntoTheProfile) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", (dir / "config").c_str()}, {"KV_NO_WINDOWS", nullptr}};
  const fs::path profile = CopySampleProfile(dir.path());
  const std::string profileBefore = kvtest::ReadFile(profile);
  void *lib = ::dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  Export<void()>(lib, "Initialize_Plugin")();
  auto setType = Export<bool(int32_t, const uint8_t *)>(lib, "Set_Plugin_Datatype");
  ASSERT_TRUE(setType(10, Short(profile.string()).data()));
  ASSERT_TRUE(setType(21, Short("0").data()));
  const double stored = Settings(lib).Gma.Values[kv::gamut::kGmaSaturation];

  Answerer answerer({"Do you want to replace the profile"});
  QWidget *window = nullptr;
  int sliderAfter = -1;
  auto click = [&](const char *text) {
    QPushButton *b = window ? VisibleButton(window, QString::fromUtf8(text)) : nullptr;
    if (b == nullptr || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  };
  User user({
      [&] { return (window = VisibleWindow(QString::fromUtf8(kTitle))) != nullptr; },
      [&] { return click("Image"); },
      [&] {
        auto *more = qobject_cast<QPushButton *>(BelowCaption(window, "Saturation", 1, 2));
        if (more == nullptr || !more->isVisible()) return false;
        QTest::mouseClick(more, Qt::LeftButton);
        QTest::mouseClick(more, Qt::LeftButton);
        return true;
      },
      [&] { return click("Options"); },
      [&] { return click("Make Default"); },
      [&] { return click("Image"); },
      [&] {
        auto *slider = qobject_cast<QSlider *>(BelowCaption(window, "Saturation", 1, 1));
        if (slider == nullptr) return false;
        sliderAfter = slider->value();
        return click("Accept");
      },
  });
  const bool accepted = Export<bool(int32_t)>(lib, "Choose_Plugin_Data")(11);
  answerer.Stop();
  ASSERT_TRUE(user.Finished()) << "stopped before step " << user.StepsDone() << "; asked "
                               << answerer.All();
  EXPECT_TRUE(accepted);
  ASSERT_EQ(answerer.asked.size(), 1u) << answerer.All();
  EXPECT_EQ(answerer.asked[0].rfind("Do you want to replace the profile", 0), 0u);
  EXPECT_NE(sliderAfter, static_cast<int>(std::lround(stored * 100))) << "the slider moved";
  EXPECT_DOUBLE_EQ(Settings(lib).Gma.Values[kv::gamut::kGmaSaturation], sliderAfter / 100.0);

  const std::string written = kvtest::ReadFile(profile);
  EXPECT_NE(written, profileBefore);
  EXPECT_NE(written.find("[GMA_1]"), std::string::npos) << "the other sets stay";
  ASSERT_TRUE(setType(21, Short("0").data()));
  EXPECT_DOUBLE_EQ(Settings(lib).Gma.Values[kv::gamut::kGmaSaturation], sliderAfter / 100.0)
      << "the profile's default set is the tuned one";
  Export<void()>(lib, "Finalize_Plugin")();
}

// From the soft-proof window to paper: Samples opens the wizard, its Color
// Charts prints a chart of the picked hue, and the wizard's Print prints the
// sheet of the window list; both go out through the window's print request
// as whole jobs, and the list is saved under the sample's name.
TEST(SoftProofUnderX, SamplesPrintAChartAndASampleSheet) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  kvtest::TempDir dir;
  fs::create_directories(dir / "config");
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", (dir / "config").c_str()}, {"KV_NO_WINDOWS", nullptr}};
  const fs::path profile = CopySampleProfile(dir.path());
  const fs::path out = dir / "job.prn", chartJob = dir / "chart.prn";
  void *lib = ::dlopen(KV_DRIVER_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << ::dlerror();
  Export<void()>(lib, "Initialize_Plugin")();
  auto setType = Export<bool(int32_t, const uint8_t *)>(lib, "Set_Plugin_Datatype");
  ASSERT_TRUE(setType(10, Short(profile.string()).data()));
  ASSERT_TRUE(setType(14, Short(out.string()).data()));
  // The sample lists are kept beside the host program.
  const fs::path hostFolder = fs::read_symlink("/proc/self/exe").parent_path();
  auto sampleLists = [&] {
    std::vector<fs::path> lists;
    for (const auto &e : fs::directory_iterator(hostFolder))
      if (e.path().extension() == ".GMW") lists.push_back(e.path());
    return lists;
  };
  const std::size_t listsBefore = sampleLists().size();

  Answerer answerer({"Print this Color Chart?"});
  QWidget *window = nullptr;
  bool chartPrinted = false;
  User user({
      [&] { return (window = VisibleWindow(QString::fromUtf8(kTitle))) != nullptr; },
      [&] { return ClickIn(kTitle, "Options"); },
      [&] { return ClickIn(kTitle, "Samples"); },
      // The steps below run while the wizard is up (its own loop).
      [&] { return ClickIn("Print GMA Samples", "Color Charts"); },
      [&] { return ClickIn("Custom Color Charts", "Print"); },
      [&] {
        // Once the chart's job has ended and its questions are answered, the
        // job is put aside and the chart dialog closed.
        if (!fs::exists(out) || VisibleWindow("Printer Status...") != nullptr) return false;
        if (!ClickIn("Custom Color Charts", "Cancel")) return false;
        chartPrinted = true;
        fs::rename(out, chartJob);
        return true;
      },
      [&] { return ClickIn("Print GMA Samples", "Next >"); },
      [&] { return ClickIn("Print GMA Samples", "Next >"); },
      [&] { return ClickIn("Print GMA Samples", "Next >"); },
      [&] { return ClickIn("Print GMA Samples", "Next >"); },
      [&] { return ClickIn("Print GMA Samples", "Print"); },
      [&] { return VisibleWindowStarting("Print GMA Samples") == nullptr; },
      [&] { return ClickIn(kTitle, "Accept"); },
  });
  const bool accepted = Export<bool(int32_t)>(lib, "Choose_Plugin_Data")(11);
  answerer.Stop();
  std::vector<fs::path> lists = sampleLists();
  const std::size_t listsAfter = lists.size();
  // The test leaves the host's folder as it found it.
  std::sort(lists.begin(), lists.end());
  if (listsAfter > listsBefore) fs::remove(lists.back());
  ASSERT_TRUE(user.Finished()) << "stopped before step " << user.StepsDone() << "; asked "
                               << answerer.All();
  EXPECT_TRUE(accepted);
  ASSERT_TRUE(chartPrinted) << answerer.All();
  EXPECT_TRUE(WholeJob(chartJob)) << "the chart";
  ASSERT_TRUE(fs::exists(out)) << answerer.All();
  EXPECT_TRUE(WholeJob(out)) << "the sample sheet";
  EXPECT_EQ(listsAfter, listsBefore + 1) << "the window list is saved with the sample";
  Export<void()>(lib, "Finalize_Plugin")();
}

}  // namespace

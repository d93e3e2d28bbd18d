// The mapping editor's window over its driver half: a drag on the hue graph
// reaches the engine's record, smoothing stops at its limit, the clipboard
// gets the record's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <filesystem>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/gamut_tools/gma_clipboard.h"
#include "Drivers/dialogs/gma_editor/gma_editor_dialog.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/ui/gma_editor/gma_editor_window.h"
#include "Drivers/ui/gma_editor/gma_picture_label.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace {

using namespace std::chrono_literals;
using kv::dialogs::gma_editor::GmaEditor;
using kv::dialogs::gma_editor::GmaEditorContext;
using kv::ui::GmaEditorCommand;
using kv::ui::qt::GmaEditorWindow;

// A reference into the engine's live record, not a copy, so each call shows what the editor has
// written so far.
TGmaRecord &Current() {
  return kv::gamut::ColourEngine().gma.CurrentGma;
}

// The profile is loaded from a copy in a temporary directory. The destructor body runs before the
// members are destroyed, so the profile is released while dir still exists.
struct Fixture {
  Fixture() {
    const auto sample = kvtest::SourceDir() / "samples/profiles/TX40_CMYK_Resin_Paper_600.icc";
    std::filesystem::copy_file(sample, dir / "p.icc");
    profile = (dir / "p.icc").string();
    kv::gamut::LoadProfile(profile, false, 0);
  }
  ~Fixture() {
    kv::gamut::FreeProfile();
    kv::gamut::LoadProfile("", false, 0);
  }
  GmaEditorContext Context() {
    GmaEditorContext c;
    c.profilePath = profile;
    return c;
  }
  kvtest::TempDir dir;
  std::string profile;
  kvtest::ScopedScriptedUi ui;
  kv::GmaEditorMemory memory;
};

// Returns once the widget has handled the event. button is the one that changed, buttons those
// held afterwards: a drag's move passes NoButton and LeftButton, its release the reverse.
void Mouse(QWidget *w, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons buttons, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, keys);
  QApplication::sendEvent(w, &e);
}

TEST(GmaEditorWindow, ADragOnTheHueGraphReachesTheRecord) {
  Fixture f;
  GmaEditor editor(f.Context(), f.memory);
  GmaEditorWindow w(editor);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Gamut Mapping Editor V1.0"));
  // Reset goes straight to the driver half instead of through a button, so the window is refreshed
  // by hand afterwards.
  editor.Run(GmaEditorCommand::Reset);
  w.refresh();
  QTest::mouseClick(w.parameterButtons[3], Qt::LeftButton);  // L SKEW (F4)
  // Blue at 263.37 degrees, on the zero line; dragged to y = 15 (0.8).
  Mouse(w.hueGraph, QEvent::MouseMove, {262, 74}, Qt::NoButton, Qt::NoButton);
  Mouse(w.hueGraph, QEvent::MouseButtonPress, {262, 74}, Qt::LeftButton, Qt::LeftButton);
  Mouse(w.hueGraph, QEvent::MouseMove, {262, 15}, Qt::NoButton, Qt::LeftButton);
  Mouse(w.hueGraph, QEvent::MouseButtonRelease, {262, 15}, Qt::LeftButton, Qt::NoButton);
  // The 59 pixels from y = 74 up to 15 give 0.8, in the column picked by parameterButtons[3].
  // Without Ctrl the neighbouring entry 8 stays at 0.
  EXPECT_DOUBLE_EQ(Current().Hues[9].HueValues[3], 0.8);
  EXPECT_DOUBLE_EQ(Current().Hues[8].HueValues[3], 0.0);
  // With Ctrl held every entry follows, here dragged below the graph.
  Mouse(w.hueGraph, QEvent::MouseButtonPress, {263, 15}, Qt::LeftButton, Qt::LeftButton,
        Qt::ControlModifier);
  Mouse(w.hueGraph, QEvent::MouseMove, {263, 190}, Qt::NoButton, Qt::LeftButton,
        Qt::ControlModifier);
  // At the first drag's scale, 116 pixels below the zero line would be about -1.57; the value
  // stops at -1.0.
  for (const auto &h : Current().Hues) EXPECT_DOUBLE_EQ(h.HueValues[3], -1.0);
  // A slider writes its value.
  w.sliders[2]->setValue(70);
  EXPECT_DOUBLE_EQ(Current().Values[3], 0.7);
}

TEST(GmaEditorWindow, SmoothingStopsAtItsLimit) {
  Fixture f;
  GmaEditorContext c = f.Context();
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  // Each reading moves the time on by 30 s, so a time limit is reached without real waiting. The
  // shared pointer keeps one running time across copies of the lambda.
  c.clock = [now] {
    *now += 30s;
    return *now;
  };
  GmaEditor editor(std::move(c), f.memory);
  GmaEditorWindow w(editor);
  QPushButton *smooth = w.Button(GmaEditorCommand::SmoothInk);
  ASSERT_NE(smooth, nullptr);
  EXPECT_EQ(smooth->text(), QStringLiteral("Smooth Ink"));
  QTest::mouseClick(smooth, Qt::LeftButton);
  EXPECT_EQ(f.ui->messages, std::vector<std::string>{"Assertion failure"});
}

TEST(GmaEditorWindow, CopyToClipboardPutsTheRecordsText) {
  Fixture f;
  GmaEditor editor(f.Context(), f.memory);
  GmaEditorWindow w(editor);
  w.sectionList->setEditText(QStringLiteral("GMA_4"));
  w.description->setFocus();
  w.description->selectAll();
  QTest::keyClicks(w.description, "Glossy");
  w.intentList->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test emits
  // it.
  emit w.intentList->activated(2);
  QTest::mouseClick(w.Button(GmaEditorCommand::CopyToClipboard), Qt::LeftButton);
  // A copy with the entered values laid over it, so the comparison demands them in the text
  // whether or not the engine's record holds them yet.
  TGmaRecord expected = Current();
  kv::SetShortString(expected.Description, "Glossy");
  expected.RenderingIntent = 2;
  EXPECT_EQ(kv::Ui().ClipboardText().value_or(""),
            kv::dialogs::gamut_tools::GmaClipboardText(expected));
  // The heading is GMA_0 although GMA_4 was entered above; its seven characters plus CR LF make 9.
  EXPECT_EQ(kv::Ui().ClipboardText().value_or("").substr(0, 9), "[GMA_0]\r\n");
}

}  // namespace

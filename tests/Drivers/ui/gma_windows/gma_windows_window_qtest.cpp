// The window list's window over its driver half: the panels sit where Tile
// and Cascade put them, inside the list's area; clicks on a picture or its
// "Edit" reach the soft-proof window, also while that window runs modally.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/dialogs/gma_windows/gma_window_list.h"
#include "Drivers/dialogs/gma_windows/gma_window_list_model.h"
#include "Drivers/ui/gma_windows/gma_windows_window.h"
#include "support/scripted_ui.h"
#include "tests/Drivers/dialogs/gma_windows/fake_gma_host.h"

namespace {

using gmatest::Record;
using kv::ui::qt::GmaPanel;
using kv::ui::qt::GmaWindowsWindow;

// A 64 x 48 preview (small panels 150 x 74, large 150 x 98), the engine's
// record and preview put back afterwards.
struct Fixture {
  Fixture() : saved(kv::gamut::ColourEngine().gma) {
    kv::gamut::Bitmap24 pic(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) pic.Set(x, y, {x * 4, y * 5, 128});
    kv::gamut::SetPreviewFromBitmap(pic, 320, 320);
  }
  ~Fixture() {
    kv::gamut::FreePreview();
    kv::gamut::ColourEngine().gma = saved;
    kv::gamut::GmaMapSourceGamut();
  }
  kv::gamut::GmaState saved;
  kvtest::ScopedScriptedUi ui;
  gmatest::FakeHost host;
};

std::vector<QPoint> Corners(const GmaWindowsWindow &w) {
  std::vector<QPoint> out;
  for (GmaPanel *p : w.panels()) out.push_back(p->geometry().topLeft());
  return out;
}

TEST(GmaWindowsWindow, TileAndCascadeAsThePanelsShowThem) {
  Fixture f;
  kv::dialogs::GmaWindowListModel model(f.host);
  for (const char *d : {"A", "B", "C", "D"}) model.Add(Record(d));
  GmaWindowsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // An area 520 wide: three small panels fit in a row, the fourth wraps.
  w.resize(520, 500);
  QCoreApplication::processEvents();
  ASSERT_EQ(w.area->width(), 520);
  ASSERT_EQ(model.AreaWidth(), 520);
  w.tileAction->trigger();
  const auto panels = w.panels();
  ASSERT_EQ(panels.size(), 4u);
  EXPECT_EQ(Corners(w), (std::vector<QPoint>{{0, 0}, {150, 0}, {300, 0}, {0, 74}}));
  for (GmaPanel *p : panels) {
    EXPECT_FALSE(p->isWindow()) << "the windows live inside the list";
    EXPECT_EQ(p->parentWidget(), w.area);
    EXPECT_EQ(p->size(), QSize(150, 74));
    EXPECT_TRUE(p->isVisible());
  }
  EXPECT_EQ(panels[2]->caption->text(), QStringLiteral("C [2]"));
  EXPECT_EQ(w.itemsLabel->text(), QStringLiteral("Items: 4"));

  w.largeAction->trigger();
  w.tileAction->trigger();
  EXPECT_EQ(Corners(w), (std::vector<QPoint>{{0, 0}, {150, 0}, {300, 0}, {0, 98}}));
  EXPECT_EQ(panels[0]->picture->size(), QSize(64, 48));

  w.cascadeAction->trigger();
  EXPECT_EQ(Corners(w), (std::vector<QPoint>{{0, 0}, {50, 50}, {100, 100}, {150, 150}}));
  // Each came to the front in turn: where the last two overlap, the last
  // one is on top.
  QWidget *top = w.area->childAt(160, 160);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top == panels[3] || panels[3]->isAncestorOf(top));

  // The user makes the window wider (as the window system resizes it): the
  // panels are tiled again, all four in one row now.
  w.windowHandle()->resize(700, 500);
  for (int i = 0; i < 200 && w.area->width() != 700; ++i) QTest::qWait(10);
  ASSERT_EQ(w.area->width(), 700);
  EXPECT_EQ(Corners(w), (std::vector<QPoint>{{0, 0}, {150, 0}, {300, 0}, {450, 0}}));

  // A closed window's panel goes, and Tile closes the gap.
  QTest::mouseClick(panels[1]->closeButton, Qt::LeftButton);
  w.tileAction->trigger();
  EXPECT_EQ(Corners(w), (std::vector<QPoint>{{0, 0}, {150, 0}, {300, 0}}));
  EXPECT_EQ(w.itemsLabel->text(), QStringLiteral("Items: 3"));
}

TEST(GmaWindowsWindow, DraggingByTheCaptionSnapsToTheNextPanel) {
  Fixture f;
  kv::dialogs::GmaWindowListModel model(f.host);
  model.Add(Record("A"));
  model.Add(Record("B"));
  model.Tile();
  GmaWindowsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  GmaPanel *b = w.panels()[1];
  ASSERT_EQ(b->pos(), QPoint(150, 0));
  // Grab B's caption bar and move it 4 px right and 30 px down: its left
  // edge is then 4 px from A's right edge and snaps back onto it.
  const QPoint grab(40, 10);
  QTest::mousePress(b, Qt::LeftButton, {}, grab);
  QTest::mouseMove(b, grab + QPoint(4, 30));
  QTest::mouseRelease(b, Qt::LeftButton, {}, grab);
  EXPECT_EQ(b->pos(), QPoint(150, 30));
  EXPECT_EQ(model.List()[1].x, 150);
  EXPECT_EQ(model.List()[1].y, 30);
}

TEST(GmaWindowsWindow, ClicksReachTheHostAndTheOriginalIgnoresThem) {
  Fixture f;
  kv::dialogs::GmaWindowListModel model(f.host);
  model.Add(Record("Soft"));
  model.AddOriginal();
  model.Tile();
  GmaWindowsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const auto panels = w.panels();
  ASSERT_EQ(panels.size(), 2u);
  QTest::mouseClick(panels[0]->picture, Qt::LeftButton);
  ASSERT_EQ(f.host.edits.size(), 1u);
  EXPECT_EQ(f.host.edits[0].description, "Soft [0]");
  EXPECT_FALSE(f.host.edits[0].bringToFront);
  EXPECT_EQ(w.pickedLabel->text(), QStringLiteral("Soft [0]"));
  QTest::mouseClick(panels[0]->editButton, Qt::LeftButton);
  ASSERT_EQ(f.host.edits.size(), 2u);
  EXPECT_TRUE(f.host.edits[1].bringToFront);

  EXPECT_EQ(panels[1]->caption->text(), QStringLiteral("Original"));
  EXPECT_FALSE(panels[1]->editButton->isEnabled());
  QTest::mouseClick(panels[1]->picture, Qt::LeftButton);
  EXPECT_EQ(f.host.edits.size(), 2u);

  w.editCurrentAction->trigger();
  w.printSamplesAction->trigger();
  EXPECT_EQ(f.host.broughtToFront, 1);
  EXPECT_EQ(f.host.samplesPrinted, 1);
}

// The panel picked last stands out by its caption bar; every command of the
// tool bars shows at the list's size (none hidden behind the extension).
TEST(GmaWindowsWindow, ThePickedPanelsCaptionStandsOutAndEveryToolShows) {
  Fixture f;
  kv::dialogs::GmaWindowListModel model(f.host);
  for (const char *d : {"A", "B", "C"}) model.Add(Record(d));
  model.AddOriginal();
  model.Tile();
  GmaWindowsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const auto panels = w.panels();
  ASSERT_EQ(panels.size(), 4u);
  auto bar = [&](int i) {
    return panels[static_cast<std::size_t>(i)]->caption->palette().color(QPalette::Window);
  };
  EXPECT_EQ(bar(0), bar(1)) << "nothing picked yet";
  QTest::mouseClick(panels[1]->picture, Qt::LeftButton);
  EXPECT_NE(bar(1), bar(0));
  EXPECT_EQ(bar(0), bar(2));
  QTest::mouseClick(panels[2]->editButton, Qt::LeftButton);
  EXPECT_NE(bar(2), bar(1));
  EXPECT_EQ(bar(1), bar(0));
  const QColor picked = bar(2);
  QTest::mouseClick(panels[3]->picture, Qt::LeftButton);  // the Original
  EXPECT_EQ(bar(2), picked);
  EXPECT_EQ(bar(3), bar(0));
  // The panel repaints with it: its caption bar's pixels differ.
  const QImage shot = w.area->grab().toImage();
  auto pixel = [&](int i) {
    const QPoint at = panels[static_cast<std::size_t>(i)]->geometry().topLeft() + QPoint(8, 6);
    return shot.pixelColor(at);
  };
  EXPECT_NE(pixel(2), pixel(0));

  // The smallest list still shows every tool.
  w.resize(w.minimumWidth(), 400);
  QCoreApplication::processEvents();
  for (QToolBar *row : {w.tools, w.settingsTools})
    for (QAction *a : row->actions()) {
      if (a->isSeparator()) continue;
      QWidget *button = row->widgetForAction(a);
      ASSERT_NE(button, nullptr) << a->text().toStdString();
      EXPECT_TRUE(button->isVisible()) << a->text().toStdString() << " is hidden";
    }
}

TEST(GmaWindowsWindow, TheListTakesClicksWhileItsOwnerRunsModally) {
  Fixture f;
  kv::dialogs::GmaWindowListModel model(f.host);
  model.Add(Record("Soft"));
  QDialog owner;
  owner.setWindowModality(Qt::ApplicationModal);
  owner.setGeometry(20, 30, 200, 150);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  ASSERT_EQ(QApplication::activeModalWidget(), &owner);

  // Clicks as the window system delivers them, which modality filters.
  auto click = [](QWidget &window, QWidget *target) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      target->mapTo(&window, target->rect().center()));
    QCoreApplication::processEvents();
  };
  // Any other window is blocked by the owner...
  QWidget other;
  auto *button = new QPushButton(QStringLiteral("Other"), &other);
  int pressed = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  click(other, button);
  ASSERT_EQ(pressed, 0) << "the owner is modal";

  // ... the list is not.
  GmaWindowsWindow w(model);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Beside its owner, to the right.
  EXPECT_EQ(w.frameGeometry().topLeft(), owner.frameGeometry().topRight() + QPoint(9, 0));
  click(w, w.panels()[0]->picture);
  ASSERT_EQ(f.host.edits.size(), 1u);
  EXPECT_EQ(f.host.edits[0].description, "Soft [0]");
  owner.hide();
}

TEST(GmaWindowsWindow, TheDriversListShowsThroughTheModuleAndClosesWithIt) {
  Fixture f;
  auto listWindows = [] {
    int n = 0;
    for (QWidget *t : QApplication::topLevelWidgets())
      n += t->isVisible() && t->windowTitle() == QStringLiteral("GMA Window List");
    return n;
  };
  {
    kv::dialogs::GmaWindowList list(f.host);
    EXPECT_FALSE(list.Shown());
    list.Add(Record("Soft"));  // "Add" shows the list
    EXPECT_TRUE(list.Shown());
    EXPECT_EQ(listWindows(), 1);
    list.Show();  // once only
    EXPECT_EQ(listWindows(), 1);
    // Changes made from the driver's side reach the window.
    auto captions = [] {
      QStringList out;
      for (QWidget *t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->windowTitle() == QStringLiteral("GMA Window List"))
          for (QLabel *l : t->findChildren<QLabel *>())
            if (l->isVisible() && l->text().endsWith(QLatin1Char(']'))) out << l->text();
      out.sort();
      return out;
    };
    list.Add(Record("Hard"));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("Hard [1]"), QStringLiteral("Soft [0]")}));
    list.CloseAll(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(captions(), QStringList{});
  }
  EXPECT_EQ(listWindows(), 0) << "the list's window goes with the list";

  // Closed by the user: the windows stay and come back with the next show.
  kv::dialogs::GmaWindowList list(f.host);
  list.Add(Record("Soft"));
  for (QWidget *t : QApplication::topLevelWidgets())
    if (t->isVisible() && t->windowTitle() == QStringLiteral("GMA Window List")) t->close();
  QCoreApplication::processEvents();
  EXPECT_FALSE(list.Shown());
  EXPECT_EQ(list.Count(), 1);
  list.Show();
  EXPECT_TRUE(list.Shown());
  EXPECT_EQ(listWindows(), 1);
}

}  // namespace

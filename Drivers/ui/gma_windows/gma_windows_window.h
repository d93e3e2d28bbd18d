#pragma once
// "GMA Window List": the list's small windows as panels inside one window,
// dragged by their caption bars, with the list's commands in a menu and a
// tool bar and its counts in the status bar. Where a panel sits, how large
// it is and what it snaps to is the model's to say.
#include <QFrame>
#include <QMainWindow>
#include <QPixmap>
#include <functional>
#include <map>
#include <vector>

#include "Drivers/platform/ui/models/gma_windows_model.h"
#include "Drivers/ui/module/window.h"

class QAction;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;

namespace kv::ui::qt {

class GmaWindowsWindow;

// The picture of one window: a click edits the window's record.
class GmaPicture final : public QWidget {
 public:
  explicit GmaPicture(QWidget *parent) : QWidget(parent) {}
  void setPixmap(const QPixmap &pixmap);
  std::function<void()> onClick;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;

 private:
  QPixmap pixmap_;
};

class GmaPanel final : public QFrame {
 public:
  GmaPanel(GmaWindowsWindow &owner, int id, QWidget *area);
  // Shows the view of the window at `index` of the model's list.
  void showView(int index, const GmaWindowView &view);
  int index() const { return index_; }

  // For the tests.
  QLabel *caption;
  GmaPicture *picture;
  QPushButton *editButton;
  QToolButton *zoomButton, *closeButton;

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  void place(const GmaWindowPlace &p);
  void showSelected(bool selected);

  GmaWindowsWindow &owner_;
  int id_;
  int index_ = -1;
  bool large_ = false;
  bool havePicture_ = false;
  bool dragging_ = false;
  QPoint grab_;
};

class GmaWindowsWindow final : public QMainWindow, public Window {
  Q_OBJECT
 public:
  explicit GmaWindowsWindow(GmaWindowsModel &model);
  ~GmaWindowsWindow() override;
  QWidget *widget() override { return this; }
  void refresh() override;

  GmaWindowsModel &model() { return model_; }
  // Runs a model call made from a panel, then shows what it changed.
  template <typename F>
  void act(F &&call) {
    call();
    refresh();
  }
  // The panels in the model's list order (closed windows have none).
  std::vector<GmaPanel *> panels() const;

  // For the tests.
  QWidget *area;
  QLabel *itemsLabel, *pickedLabel;
  QAction *openAction, *saveAction, *closeAllAction, *addAllAction, *editCurrentAction,
      *printSamplesAction, *tileAction, *cascadeAction, *largeAction, *smallAction,
      *closeListAction;
  QToolBar *tools, *settingsTools;

 protected:
  void showEvent(QShowEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  QAction *command(const QString &text, GmaListCommand c);

  GmaWindowsModel &model_;
  std::map<int, GmaPanel *> panels_;  // by window id
  bool closed_ = false;
  bool placed_ = false;
};

}  // namespace kv::ui::qt

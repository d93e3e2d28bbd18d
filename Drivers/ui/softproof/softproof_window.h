#pragma once
// "Soft Proof Virtual Printout Window V1.0": the preview with the print
// modes and quick buttons on the left, the "Image", "ColorTUNE" and
// "Options" pages on the right (the wide form), the status bar below.
#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>

#include "Drivers/platform/ui/models/softproof_model.h"
#include "Drivers/ui/module/window.h"

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;

namespace kv::ui::qt {

// A picture that reports clicks and, when asked, the mouse over it.
class PictureLabel : public QLabel {
  Q_OBJECT
 public:
  PictureLabel();
  std::function<void(int x, int y)> clicked;
  std::function<void(int x, int y)> hovered;

 protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
};

class SoftProofWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit SoftProofWindow(SoftProofModel &model);
  ~SoftProofWindow() override;
  QWidget *widget() override { return this; }
  void refresh() override { Refresh(); }
  QStringList pages() const override;
  bool showPage(const QString &page) override;
  void Refresh();
  void accept() override;
  void reject() override;

  // For the tests.
  QComboBox *printModes = nullptr;
  std::array<QPushButton *, kQuickButtons> quickButtons{};
  PictureLabel *preview = nullptr;
  QLabel *caption = nullptr, *intentStatus = nullptr, *pickStatus = nullptr;
  QTabWidget *pages_ = nullptr;
  QWidget *imagePage = nullptr, *tunePage = nullptr, *optionsPage = nullptr;
  std::array<QPushButton *, 3> pageButtons{};
  QPushButton *hideButton = nullptr, *addButton = nullptr, *originalButton = nullptr,
              *addAllButton = nullptr, *acceptButton = nullptr, *cancelButton = nullptr;
  std::array<QSlider *, kImageSliders> sliders{};
  std::array<QLabel *, kImageSliders> sliderLabels{};
  QSlider *nudge = nullptr;
  QLabel *nudgeLabel = nullptr;
  QLabel *hueName = nullptr, *hueSwatch = nullptr, *hueShiftLabel = nullptr,
         *hueShiftMarker = nullptr, *darknessLabel = nullptr, *hueStrip = nullptr;
  QSlider *hueShift = nullptr, *darkness = nullptr;
  QSpinBox *patchCount = nullptr;
  PictureLabel *originals = nullptr, *reproduction = nullptr, *hueBar = nullptr;
  QLabel *reproducedBar = nullptr;
  QLabel *section = nullptr, *sectionCaption = nullptr;
  std::array<QLabel *, 2> legend{};

 private:
  QWidget *MakeLeft();
  QWidget *MakeImagePage();
  QWidget *MakeTunePage();
  QWidget *MakeOptionsPage();
  void OpenPage(int index);
  void SetForm(bool wide);
  void Run(SoftProofCommand command);

  SoftProofModel &model_;
  QHBoxLayout *row_ = nullptr;  // the left column beside the pages
  bool filling_ = false;
};

// "Color Specific Parameters", shown beside the dialog; Escape closes it.
class ColourGraphWindow final : public QWidget, public Window {
  Q_OBJECT
 public:
  explicit ColourGraphWindow(ColourGraphModel &model);
  QWidget *widget() override { return this; }
  void refresh() override;

  QLabel *graph = nullptr;

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

 private:
  ColourGraphModel &model_;
};

}  // namespace kv::ui::qt

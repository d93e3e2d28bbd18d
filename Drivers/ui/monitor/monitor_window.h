#pragma once
// "Monitor Calibration Tool": the monitor's primaries, gammas, white and
// flare as fields, brightness and flare sliders, gamma matching, the
// palette size, a soft-proof preview and the standard monitors.
#include <QDialog>
#include <array>
#include <vector>

#include "Drivers/platform/ui/models/monitor_model.h"
#include "Drivers/ui/module/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;

namespace kv::ui::qt {

class MonitorWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit MonitorWindow(MonitorToolModel &model);
  ~MonitorWindow() override;
  QWidget *widget() override { return this; }
  void refresh() override;
  QStringList pages() const override { return {QStringLiteral("gamma")}; }
  bool showPage(const QString &page) override;

  // For the tests.
  std::vector<QLineEdit *> fields;
  std::array<QLabel *, 3> whiteLabels{};
  QSlider *brightnessSlider, *flareSlider;
  std::array<QSlider *, 3> gammaSliders{};
  QComboBox *paletteChoice, *monitorList;
  QLabel *previewPicture, *statusText;
  QPushButton *gammaButton, *previewButton, *applyButton, *resetButton, *cancelButton, *addButton,
      *editListButton;
  QWidget *gammaPanel;

 private:
  void fieldLeft(int index);
  void previewAndShow();

  MonitorToolModel &model_;
  bool filling_ = false;
};

}  // namespace kv::ui::qt

#pragma once
// "Custom Color Charts": the hue in an edit, on a strip and as a standard
// hue, the chart of that hue, Print and Cancel.
#include <QDialog>

#include "Drivers/platform/ui/models/samples_model.h"
#include "Drivers/ui/module/window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kv::ui::qt {

class ModelPicture;

class ColourChartsWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  ~ColourChartsWindow() override;
  explicit ColourChartsWindow(ColourChartsModel &model);
  QWidget *widget() override { return this; }
  void refresh() override;
  void reject() override;

  // For the tests.
  QLineEdit *hueEdit;
  QListWidget *standardHues;
  ModelPicture *strip, *preview;
  QLabel *status;
  QPushButton *printButton, *cancelButton;

 private:
  void setPrinting(bool on);

  ColourChartsModel &model_;
  bool filling_ = false;
  bool printing_ = false;  // a Print is running
};

}  // namespace kv::ui::qt

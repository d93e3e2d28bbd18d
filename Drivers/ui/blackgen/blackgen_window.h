/*
 * Declares a dialog that shows a model's view and passes edits on as they happen, leaving accept
 * or reject to settle them.
 */
#pragma once
// The "Black Generation Options" editor over a BlackGenModel.
#include <QDialog>

#include "Drivers/platform/ui/models/blackgen_model.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;

namespace kv::ui::qt {

class BlackGenWindow : public QDialog {
 public:
  explicit BlackGenWindow(kv::ui::BlackGenModel *model, QWidget *parent = nullptr);
  void Refresh();
  void accept() override;
  void reject() override;

 private:
  // Not owned; must outlive the dialog.
  kv::ui::BlackGenModel *model_;
  bool refreshing_ = false;
  QLabel *graph_ = nullptr;
  QLabel *status_ = nullptr;
  QComboBox *presets_ = nullptr;
  QDoubleSpinBox *values_[5] = {};
};

}  // namespace kv::ui::qt

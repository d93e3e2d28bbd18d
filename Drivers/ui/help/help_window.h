#pragma once
// The help pop-up: a pale tool window with one topic's text beside the
// button that asked for it; it goes as soon as it loses the focus.
#include <QDialog>
#include <functional>

#include "Drivers/platform/ui/models/help_model.h"
#include "Drivers/ui/module/window.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kv::ui::qt {

class HelpWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit HelpWindow(const HelpModel &model);
  QWidget *widget() override { return this; }
  void forPicture() override { picture_ = true; }

  // For the tests.
  QPlainTextEdit *text;
  QLabel *shortcut;
  QPushButton *pdfButton;

 protected:
  bool event(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void done(int result) override;

 private:
  std::function<void()> openPdf_;
  HelpAnchor anchor_;
  bool picture_ = false;
  bool closing_ = false;
};

}  // namespace kv::ui::qt

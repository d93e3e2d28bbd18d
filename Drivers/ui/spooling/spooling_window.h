/*
 * Declares one object that is the dialog, the Window its host drives and the view its model
 * reports to. The view is a private base, so outside callers use refresh() while the model reaches
 * SpoolingChanged() through the pointer given to Attach().
 */
#pragma once
// "Spooling Print File": the spool copy's progress with Pause and Abort.
#include <QDialog>

#include "Drivers/platform/ui/models/spooling_model.h"
#include "Drivers/ui/module/window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace kv::ui::qt {

class FlowAnimation;

class SpoolingWindow final : public QDialog, public Window, private SpoolingView {
  Q_OBJECT
 public:
  explicit SpoolingWindow(SpoolingModel &model);
  ~SpoolingWindow() override;

  QWidget *widget() override { return this; }
  void refresh() override;
  void forPicture() override;

  // For the tests.
  QLabel *queueLabel, *fileLabel, *sizeLabel, *sentLabel, *errorPicture;
  QProgressBar *progress;
  FlowAnimation *animation;
  QPushButton *pauseButton, *abortButton;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

 private:
  void SpoolingChanged() override { refresh(); }
  void startCopy();

  // Not owned; the destructor still uses it.
  SpoolingModel &model_;
  bool started_ = false;
  // Set by forPicture(); showEvent() then leaves the copy alone.
  bool picture_ = false;
};

}  // namespace kv::ui::qt

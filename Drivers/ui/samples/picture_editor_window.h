#pragma once
// "Edit Bitmap Image": the header picture while the desktop's editor has
// it, the file's path in the status line, "Apply" and "Cancel".
#include <QDialog>

#include "Drivers/platform/ui/models/samples_model.h"
#include "Drivers/ui/module/window.h"

class QLabel;
class QPushButton;

namespace kv::ui::qt {

class PictureEditorWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit PictureEditorWindow(PictureEditorModel &model);
  QWidget *widget() override { return this; }
  void refresh() override;

  QLabel *picture, *status;
  QPushButton *applyButton, *cancelButton;

 private:
  PictureEditorModel &model_;
};

}  // namespace kv::ui::qt

#pragma once
// "System Path Editor": the ten folder fields with browse buttons.
#include <QDialog>
#include <vector>

#include "Drivers/platform/ui/models/paths_model.h"
#include "Drivers/ui/module/window.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace kv::ui::qt {

class PathEditorWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit PathEditorWindow(PathEditorModel &model);
  QWidget *widget() override { return this; }

  // For the tests.
  std::vector<QLineEdit *> fields;
  std::vector<QToolButton *> browseButtons;
  QPushButton *defaultsButton, *okButton, *cancelButton;

 private:
  void fill(const std::vector<std::string> &values);
  std::vector<std::string> values() const;
  void browse(std::size_t index);

  PathEditorModel &model_;
};

}  // namespace kv::ui::qt

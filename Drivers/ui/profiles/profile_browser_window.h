#pragma once
// "Profile Manager V2.0": filters, the tree of profiles, the chosen
// profile's information, gamut diagram and tone curves, and its commands.
#include <QDialog>
#include <array>
#include <vector>

#include "Drivers/platform/ui/models/profiles_model.h"
#include "Drivers/ui/module/window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kv::ui::qt {

class ProfileBrowserWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit ProfileBrowserWindow(ProfileBrowserModel &model);
  QWidget *widget() override { return this; }
  void refresh() override;

  // For the tests.
  std::array<QComboBox *, 5> filters{};
  QTreeWidget *tree;
  QPlainTextEdit *info;
  QLabel *gamutPicture, *curvesPicture, *warning, *fileName, *matching, *pathText;
  QCheckBox *compiled;
  QPushButton *resetButton, *expandButton, *collapseButton, *introduceButton, *webButton,
      *compileButton, *selectButton, *cancelButton;
  QMenuBar *menu;
  std::vector<QTreeWidgetItem *> items;  // in the model's order

 private:
  void fillTree();
  void showSelection();

  ProfileBrowserModel &model_;
  bool filling_ = false;
};

}  // namespace kv::ui::qt

#pragma once
// "Profile Maker Wizard": the customer's details of a profile request over
// six pages, with < Back, Next >, Cancel and, on the last page, OK.
#include <QDialog>
#include <vector>

#include "Drivers/platform/ui/models/profile_wizard_model.h"
#include "Drivers/ui/module/window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kv::ui::qt {

class ProfileWizardWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  explicit ProfileWizardWindow(ProfileWizardModel &model);
  QWidget *widget() override { return this; }
  QStringList pages() const override;
  bool showPage(const QString &page) override;

  // For the tests.
  void goTo(int page);
  std::vector<std::string> values() const;
  QStackedWidget *stack;
  QPushButton *backButton, *nextButton, *cancelButton, *okButton;
  std::vector<QLineEdit *> details;  // the eight personal fields
  QComboBox *printerModel, *inkType, *inkMaker, *mediaType, *mediaMaker, *mediaDesc;
  QLineEdit *printerType, *inkSet, *inkBrand, *inkCode, *mediaBrand, *mediaCode;
  std::vector<QRadioButton *> resolutions;
  QPlainTextEdit *summary;

 private:
  void chooseResolution(int choice);
  void updateButtons();

  ProfileWizardModel &model_;
  std::string resolution_;
};

}  // namespace kv::ui::qt

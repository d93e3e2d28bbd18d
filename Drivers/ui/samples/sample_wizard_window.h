#pragma once
// "Print GMA Samples": introduction, "Sample Size", "Company Information",
// "Printer Layout" and the page that prints, with "< &Back" and "Next >".
#include <QDialog>
#include <vector>

#include "Drivers/platform/ui/models/samples_model.h"
#include "Drivers/ui/module/window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kv::ui::qt {

class ModelPicture;

class SampleWizardWindow final : public QDialog, public Window {
  Q_OBJECT
 public:
  ~SampleWizardWindow() override;
  explicit SampleWizardWindow(SampleWizardModel &model);
  QWidget *widget() override { return this; }
  void refresh() override;
  QStringList pages() const override;
  bool showPage(const QString &page) override;

  void goTo(int page);
  void reject() override;

  // For the tests.
  QStackedWidget *stack;
  QPushButton *backButton, *nextButton, *printButton, *cancelButton, *chartsButton;
  std::vector<QRadioButton *> tileChoices, pageChoices;
  QLineEdit *tileEdit, *gapEdit, *totalWidth, *totalHeight;
  QLabel *finishText, *sizeLayoutLabel, *layoutLabel, *pageWidth, *headerPicture, *progressText;
  QCheckBox *includeHeader;
  QPushButton *pasteButton, *loadButton, *copyButton, *editButton;
  ModelPicture *layoutDrawing;
  QProgressBar *progress;

 private:
  void updateButtons();
  void setPrinting(bool on);

  SampleWizardModel &model_;
  bool filling_ = false;
  bool printing_ = false;  // a Print is running
};

}  // namespace kv::ui::qt

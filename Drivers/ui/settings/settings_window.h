#pragma once
// The settings dialog: seven pages over a SettingsModel. Every control
// forwards its change to the model and then shows the model's view again;
// no rule lives here.
#include <QDialog>
#include <QString>
#include <vector>

#include "Drivers/platform/ui/models/settings_model.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QAction;

namespace kv::ui::qt {

class SettingsWindow : public QDialog {
 public:
  explicit SettingsWindow(kv::ui::SettingsModel *model, QWidget *parent = nullptr);

  // Re-reads the model and shows it.
  void Refresh();
  // Shows a page by its tab text ("General" ... "Page Size"); false when
  // there is no such page.
  bool SelectPage(const QString &name);
  // The "Advanced" menu, shown for a picture of it.
  QMenu *AdvancedMenu() const { return advanced_; }
  // Shows the Profiles page with the "Advanced" menu and its "System"
  // submenu drawn open inside the window, for a picture of them.
  bool ShowAdvancedMenuInside();

  void accept() override;
  void reject() override;

 private:
  QWidget *GeneralPage();
  QWidget *OutputPage();
  QWidget *ProfilesPage();
  QWidget *DitherPage();
  QWidget *GcrPage();
  QWidget *PropertiesPage();
  QWidget *PageSizePage();
  void Press(kv::ui::SettingsButton b);
  void Choose(kv::ui::SettingsChoice c, int v);
  void Text(kv::ui::SettingsText t, const QString &text);
  void Flag(kv::ui::SettingsFlag f, bool on);
  QPushButton *Button(const QString &text, kv::ui::SettingsButton b, const QString &hint = {});
  QPushButton *MoreInfo(const char *topic);
  QAction *SheetAction(QMenu *menu, const char *text, kv::ui::SettingsButton b);

  kv::ui::SettingsModel *model_;
  bool refreshing_ = false;
  QTabWidget *tabs_ = nullptr;
  QLabel *version_ = nullptr, *signature_ = nullptr;

  // General
  QComboBox *presets_ = nullptr;
  QButtonGroup *printModes_ = nullptr;
  QRadioButton *customMode_ = nullptr;
  QLineEdit *profileName_ = nullptr;
  QLabel *statusText_ = nullptr, *profileLabel_ = nullptr, *currentLabel_ = nullptr;
  QLabel *inkSetLabel_ = nullptr, *errorPicture_ = nullptr;
  // Output
  QListWidget *queues_ = nullptr;
  QLabel *queueNote_ = nullptr;
  QCheckBox *ripToFile_ = nullptr;
  QLineEdit *outputFile_ = nullptr;
  QPushButton *chooseOutput_ = nullptr, *testPage_ = nullptr, *setPaths_ = nullptr;
  // Profiles
  QLabel *profileInfo_ = nullptr, *profileCurves_ = nullptr;
  QToolButton *advancedButton_ = nullptr;
  QMenu *advanced_ = nullptr;
  QMenu *system_ = nullptr;
  std::vector<QWidget *> sheetButtons_, helpButtons_;
  std::vector<QAction *> sheetActions_;
  QAction *useDefaultProfile_ = nullptr, *disableGma_ = nullptr, *disableLut_ = nullptr;
  QAction *editGma_ = nullptr;
  // Dither
  QButtonGroup *methods_ = nullptr;
  QLabel *methodName_ = nullptr, *methodText_ = nullptr, *noiseNote_ = nullptr;
  QSpinBox *noise_ = nullptr;
  QWidget *anglePanel_ = nullptr;
  QListWidget *channels_ = nullptr;
  QDoubleSpinBox *angle_ = nullptr;
  QLabel *sample_ = nullptr, *halftoned_ = nullptr;
  QCheckBox *singleChannel_ = nullptr;
  // GCR
  QLabel *gcrGraph_ = nullptr;
  QButtonGroup *gcrPresets_ = nullptr;
  QRadioButton *ucr_ = nullptr, *bg_ = nullptr;
  // Properties
  QCheckBox *wax_ = nullptr;
  QLineEdit *inkSet_ = nullptr, *passes_ = nullptr, *resX_ = nullptr, *resY_ = nullptr;
  QComboBox *inkSetList_ = nullptr, *dotStyle_ = nullptr;
  QLabel *inkSetPicture_ = nullptr;
  QLineEdit *header_ = nullptr, *footer_ = nullptr;
  // Page Size
  QListWidget *sizes_ = nullptr;
  QLineEdit *pageWidth_ = nullptr, *pageHeight_ = nullptr;
  QToolButton *mmButton_ = nullptr, *inchButton_ = nullptr;
  QRadioButton *roll_ = nullptr, *sheet_ = nullptr, *portrait_ = nullptr, *landscape_ = nullptr;
  QCheckBox *cutMedia_ = nullptr, *penMode_ = nullptr;
  QSlider *velocity_ = nullptr, *force_ = nullptr;
  QLabel *velocityLabel_ = nullptr, *forceLabel_ = nullptr;
  QLabel *velocityCaption_ = nullptr, *forceCaption_ = nullptr;
};

}  // namespace kv::ui::qt

#pragma once
// "Gamut Mapping Editor V1.0" over a GmaEditorModel: the hue graph, the gamut
// section, the bars and the preview as the model draws them, the sliders,
// lists and command buttons, the inspection's text and six ink bars.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "Drivers/platform/ui/models/gma_editor_model.h"
#include "Drivers/ui/module/window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;

namespace kv::ui::qt {

class GmaPictureLabel;

class GmaEditorWindow final : public QDialog, public Window {
 public:
  explicit GmaEditorWindow(GmaEditorModel &model);
  ~GmaEditorWindow() override;
  QWidget *widget() override { return this; }
  void refresh() override;
  void reject() override;

  // For the tests.
  GmaPictureLabel *hueGraph, *section, *bars, *preview;
  std::array<QSlider *, 5> sliders{};
  std::array<QLabel *, 5> sliderLabels{};
  QComboBox *methodList, *intentList, *sectionList;
  QLineEdit *description;
  QPushButton *profileButton;
  QMenu *editMenu;
  std::vector<QPushButton *> parameterButtons;
  std::array<QPushButton *, 4> intentButtons{};
  std::array<QPushButton *, 2> memoryButtons{};
  std::array<QCheckBox *, kGmaToggleCount> toggles{};
  QSpinBox *hueSpin, *barCount;
  QLabel *pickedSwatch, *reproducedSwatch, *statusText, *minAngleText;
  QPlainTextEdit *inspection;
  std::array<QProgressBar *, kGmaInkCount> inkBars{};
  std::array<QLabel *, kGmaInkCount> inkLabels{};
  // Every command button and menu entry, by command.
  std::vector<std::pair<GmaEditorCommand, QPushButton *>> commandButtons;
  QPushButton *Button(GmaEditorCommand command) const;

 private:
  QPushButton *CommandButton(const char *text, GmaEditorCommand command);
  void Run(GmaEditorCommand command);
  void Changed();

  GmaEditorModel &model_;
  bool filling_ = false;
  int beeps_ = 0;
};

}  // namespace kv::ui::qt

#include "Drivers/ui/samples/colour_charts_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <initializer_list>

#include "Drivers/ui/samples/model_picture.h"

namespace kv::ui::qt {
namespace {

QString Q(const std::string &s) {
  return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}

}  // namespace

ColourChartsWindow::ColourChartsWindow(ColourChartsModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("Custom Color Charts"));
  auto *top = new QVBoxLayout(this);

  auto *hueRow = new QHBoxLayout;
  hueRow->addWidget(new QLabel(QStringLiteral("Hue (0 - 360):"), this));
  hueEdit = new QLineEdit(this);
  hueEdit->setFixedWidth(80);
  hueRow->addWidget(hueEdit);
  hueRow->addStretch(1);
  top->addLayout(hueRow);

  strip = new ModelPicture([this](int w, int h) { return model_.HueStrip(w, h); }, this);
  strip->setFixedHeight(28);
  strip->setCursor(Qt::CrossCursor);
  strip->setToolTip(QStringLiteral("Press or drag to choose the hue"));
  top->addWidget(strip);

  auto *middle = new QHBoxLayout;
  preview = new ModelPicture([this](int w, int h) { return model_.Preview(w, h); }, this);
  // The chart's pitch is a 17th of its width and it is 22 pitches tall (two
  // of title, one a row): 374 = 17 x 22 across, 484 = 22 x 22 down.
  preview->setFixedSize(374, 484);
  middle->addWidget(preview, 0, Qt::AlignTop);
  auto *right = new QVBoxLayout;
  right->addWidget(new QLabel(QStringLiteral("Standard Hues"), this));
  standardHues = new QListWidget(this);
  for (const auto &name : model_.StandardHues()) standardHues->addItem(Q(name));
  standardHues->setFixedWidth(120);
  right->addWidget(standardHues, 1);
  printButton = new QPushButton(QStringLiteral("Print"), this);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  right->addWidget(printButton);
  right->addWidget(cancelButton);
  middle->addLayout(right);
  top->addLayout(middle);

  status = new QLabel(this);
  status->setFrameShape(QFrame::StyledPanel);
  top->addWidget(status);

  connect(hueEdit, &QLineEdit::editingFinished, this, [this] {
    if (filling_) return;
    model_.EnterHue(hueEdit->text().toStdString());
    refresh();
  });
  strip->setPress([this](int x, int width) {
    model_.PressHueStrip(x, width);
    refresh();
  });
  connect(standardHues, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_ || row < 0) return;
    model_.ChooseStandardHue(row);
    refresh();
  });
  connect(printButton, &QPushButton::clicked, this, [this] {
    // The questions and the job's own windows run events while the chart
    // prints: no second print may start and the window may not close.
    setPrinting(true);
    model_.Print();
    setPrinting(false);
    refresh();
  });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  refresh();
}

// An edit that loses the focus as the window goes still reports it; the
// window's half is gone by then.
ColourChartsWindow::~ColourChartsWindow() {
  for (QObject *child : findChildren<QObject *>()) child->blockSignals(true);
}

void ColourChartsWindow::setPrinting(bool on) {
  printing_ = on;
  for (QWidget *w :
       std::initializer_list<QWidget *>{printButton, cancelButton, hueEdit, strip, standardHues})
    w->setEnabled(!on);
}

// Escape and the title bar's close come here too.
void ColourChartsWindow::reject() {
  if (!printing_) QDialog::reject();
}

void ColourChartsWindow::refresh() {
  filling_ = true;
  {
    const QSignalBlocker block(standardHues);
    standardHues->setCurrentRow(model_.SelectedStandardHue());
  }
  hueEdit->setText(Q(model_.HueText()));
  status->setText(Q(model_.Status()));
  strip->update();
  preview->update();
  filling_ = false;
}

namespace {

std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<ColourChartsWindow>(static_cast<ColourChartsModel &>(model));
}

const Registration registration("colour-charts", Make);

}  // namespace
}  // namespace kv::ui::qt

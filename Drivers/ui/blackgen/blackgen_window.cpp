/*
 * Presents a BlackGenModel as a dialog with a graph, a preset list, five number fields and a
 * status line. A user's edit goes from the widget's signal to the model, then Refresh reads one
 * fresh view and writes it back to the widgets. Hovering over the graph is lighter and replaces
 * the status text alone. Closing the dialog tells the model to accept or cancel before the dialog
 * itself ends.
 */
#include "Drivers/ui/blackgen/blackgen_window.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {
namespace {

// The graph reports the pixel under the mouse to the model.
class GraphLabel : public QLabel {
 public:
  explicit GraphLabel(std::function<void(int, int)> hover) : hover_(std::move(hover)) {
    // Without tracking, Qt sends move events only while a button is held, so plain hovering would
    // report nothing.
    setMouseTracking(true);
  }

 protected:
  void mouseMoveEvent(QMouseEvent *e) override {
    hover_(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
  }
  void leaveEvent(QEvent *) override { hover_(-1, -1); }

 private:
  std::function<void(int, int)> hover_;
};

}  // namespace

BlackGenWindow::BlackGenWindow(kv::ui::BlackGenModel *model, QWidget *parent)
    : QDialog(parent), model_(model) {
  auto *v = new QVBoxLayout(this);
  auto *h = new QHBoxLayout;
  graph_ = new GraphLabel([this](int x, int y) {
    model_->Hover(x, y);
    status_->setText(QString::fromLocal8Bit(model_->View().status.c_str()));
  });
  graph_->setFixedSize(255, 256);
  graph_->setFrameShape(QFrame::Box);
  graph_->setContentsMargins(0, 0, 0, 0);
  h->addWidget(graph_, 0, Qt::AlignTop);
  auto *form = new QFormLayout;
  presets_ = new QComboBox;
  for (const auto &p : model_->View().presets) presets_->addItem(QString::fromLocal8Bit(p.c_str()));
  // activated fires for user choices only, so setCurrentIndex in Refresh does not come back here.
  connect(presets_, &QComboBox::activated, this, [this](int i) {
    model_->ChoosePreset(i);
    Refresh();
  });
  form->addRow("Preset Mode:", presets_);
  // Row i, BlackGenValue i and values[i] in Refresh must keep the same order.
  const char *labels[] = {"X1 (start of black generation)", "Y1 (curve shape)",
                          "X2 (full black generation)", "Y2 (amount)", "Max Ink (%)"};
  for (int i = 0; i < 5; ++i) {
    auto *s = new QDoubleSpinBox;
    if (i < 4) {
      s->setRange(0.0, 1.0);
      s->setSingleStep(0.05);
      s->setDecimals(2);
    } else {
      s->setRange(100.0, 400.0);
      s->setSingleStep(1.0);
      s->setDecimals(1);
    }
    // Connected after setRange: a minimum of 100 moves the fifth field from 0 to 100, which would
    // otherwise be written to the model.
    connect(s, &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
      if (refreshing_) return;
      model_->SetValue(static_cast<kv::ui::BlackGenValue>(i), value);
      Refresh();
    });
    values_[i] = s;
    form->addRow(labels[i], s);
  }
  h->addLayout(form);
  v->addLayout(h);
  auto *buttons = new QHBoxLayout;
  auto *reset = new QPushButton("Reset");
  connect(reset, &QPushButton::clicked, this, [this] {
    model_->Reset();
    Refresh();
  });
  auto *accept = new QPushButton("Accept");
  accept->setObjectName("accept");
  accept->setDefault(true);
  connect(accept, &QPushButton::clicked, this, &BlackGenWindow::accept);
  auto *cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancel");
  connect(cancel, &QPushButton::clicked, this, &BlackGenWindow::reject);
  buttons->addWidget(reset);
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(cancel);
  v->addLayout(buttons);
  status_ = new QLabel;
  status_->setFrameShape(QFrame::StyledPanel);
  v->addWidget(status_);
  Refresh();
}

void BlackGenWindow::Refresh() {
  // setValue emits at once; without the flag the first changed field would write to the model and
  // re-enter Refresh while later fields still hold old values.
  refreshing_ = true;
  const kv::ui::BlackGenView view = model_->View();
  setWindowTitle(QString::fromLocal8Bit(view.title.c_str()));
  graph_->setPixmap(ToPixmap(view.graph));
  presets_->setCurrentIndex(view.preset);
  const double values[5] = {view.x1, view.y1, view.x2, view.y2, view.maxInkPercent};
  // The fields round for display: 0.333 shows as 0.33, yet the model keeps 0.333 because the
  // signal is ignored.
  for (int i = 0; i < 5; ++i) values_[i]->setValue(values[i]);
  status_->setText(QString::fromLocal8Bit(view.status.c_str()));
  refreshing_ = false;
}

void BlackGenWindow::accept() {
  model_->Accept();
  QDialog::accept();
}

// Escape and the title bar's close button also end here, so they cancel too.
void BlackGenWindow::reject() {
  model_->Cancel();
  QDialog::reject();
}

}  // namespace kv::ui::qt

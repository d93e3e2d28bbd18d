/*
 * Shows the progress of a spool copy and also sets the copy going. The constructor builds the
 * widgets, attaches to the model and fills them through refresh(), which later serves the model's
 * change calls too. The first show queues startCopy(), which runs model_.Start() and then accepts
 * the dialog. Pause, Abort and close requests go to the model, and its answer decides whether a
 * close goes through.
 */
#include "Drivers/ui/spooling/spooling_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "Drivers/ui/spooling/flow_animation.h"

namespace kv::ui::qt {

SpoolingWindow::SpoolingWindow(SpoolingModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("Spooling Print File"));
  auto *grid = new QGridLayout;
  auto row = [&](int r, const QString &caption) {
    auto *value = new QLabel(this);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(new QLabel(caption, this), r, 0);
    grid->addWidget(value, r, 1);
    return value;
  };
  queueLabel = row(0, QStringLiteral("Queue:"));
  fileLabel = row(1, QStringLiteral("Filename"));
  sizeLabel = row(2, QStringLiteral("File size"));
  sentLabel = row(3, QStringLiteral("Data sent"));
  grid->setColumnStretch(1, 1);

  progress = new QProgressBar(this);
  progress->setRange(0, 100);

  animation = new FlowAnimation(this);
  errorPicture = new QLabel(this);
  errorPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(24, 24));
  errorPicture->setToolTip(QStringLiteral("Crop area is larger than print meadia."));
  pauseButton = new QPushButton(QStringLiteral("Pause"), this);
  pauseButton->setCheckable(true);
  pauseButton->setAutoDefault(false);
  abortButton = new QPushButton(QStringLiteral("Abort"), this);
  abortButton->setAutoDefault(false);

  // refresh() hides and shows these two. Keeping their space stops the row from shifting and keeps
  // the height fixed at the end of the constructor right.
  for (QWidget *w : {static_cast<QWidget *>(errorPicture), static_cast<QWidget *>(abortButton)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(animation);
  bottom->addWidget(errorPicture);
  bottom->addStretch(1);
  bottom->addWidget(pauseButton);
  bottom->addWidget(abortButton);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(progress);
  layout->addLayout(bottom);

  connect(pauseButton, &QPushButton::toggled, this, [this](bool down) {
    // A toggle that only repeats what the model already holds is not sent to it.
    if (down != model_.State().paused) model_.SetPaused(down);
  });
  connect(abortButton, &QPushButton::clicked, this, [this] { model_.AbortClicked(); });

  model_.Attach(this);
  refresh();
  setMinimumWidth(420);
  setFixedHeight(sizeHint().height());
}

// The model is still called here, so it must outlive the window.
SpoolingWindow::~SpoolingWindow() {
  model_.Attach(nullptr);
}

void SpoolingWindow::refresh() {
  const SpoolingState s = model_.State();
  queueLabel->setText(QString::fromStdString(s.queueName));
  fileLabel->setText(QString::fromStdString(s.fileName));
  sizeLabel->setText(QString::fromStdString(s.fileSize));
  sentLabel->setText(QString::fromStdString(s.dataSent));
  progress->setValue(s.percent);
  errorPicture->setVisible(s.errorShown);
  abortButton->setVisible(s.abortVisible);
  pauseButton->setEnabled(s.abortVisible);
  {
    // Setting the button from the model must not act like a click, so toggled stays silent.
    const QSignalBlocker block(pauseButton);
    pauseButton->setChecked(s.paused);
  }
  animation->setRunning(s.animating);
}

void SpoolingWindow::forPicture() {
  picture_ = true;
  animation->freeze();
}

void SpoolingWindow::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // started_ keeps a second show from starting another copy. picture_ keeps a window made for a
  // picture from copying at all, so forPicture() has to come before the first show.
  if (started_ || picture_) return;
  started_ = true;
  // The copy starts once the window is on screen, from the event loop.
  QTimer::singleShot(0, this, [this] { startCopy(); });
}

void SpoolingWindow::startCopy() {
  model_.Start();
  accept();
}

// QDialog's own closeEvent() calls reject(), which would ask the model a second time, so it is not
// called here.
void SpoolingWindow::closeEvent(QCloseEvent *event) {
  if (model_.CloseRequested())
    event->accept();
  else
    event->ignore();
}

void SpoolingWindow::reject() {
  // Escape asks the same as the title bar's close.
  if (model_.CloseRequested()) QDialog::reject();
}

namespace {

// The cast is unchecked: the name "spooling" must come with a SpoolingModel.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<SpoolingWindow>(static_cast<SpoolingModel &>(model));
}

const Registration registration("spooling", Make);

}  // namespace
}  // namespace kv::ui::qt

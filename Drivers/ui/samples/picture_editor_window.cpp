/*
 * Shows the model's current picture and status in a small dialog while the picture is edited in
 * another program. Apply asks the model to take the picture back and closes the dialog if that
 * succeeds; refresh() rereads the picture, the status and whether Apply is allowed.
 */
#include "Drivers/ui/samples/picture_editor_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {

PictureEditorWindow::PictureEditorWindow(PictureEditorModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("Edit Bitmap Image"));
  auto *v = new QVBoxLayout(this);
  auto *note = new QLabel(
      QStringLiteral("The picture is open in your picture editor. Save it there, then press "
                     "Apply to take it back."),
      this);
  note->setWordWrap(true);
  v->addWidget(note);
  picture = new QLabel(this);
  // Leaves 240 x 120 for the picture inside a frame one pixel wide on each side.
  picture->setFixedSize(242, 122);
  picture->setFrameShape(QFrame::Box);
  v->addWidget(picture, 0, Qt::AlignHCenter);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  applyButton = new QPushButton(QStringLiteral("Apply"), this);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(applyButton);
  buttons->addWidget(cancelButton);
  v->addLayout(buttons);
  status = new QLabel(this);
  status->setFrameShape(QFrame::StyledPanel);
  status->setTextInteractionFlags(Qt::TextSelectableByMouse);
  v->addWidget(status);
  connect(applyButton, &QPushButton::clicked, this, [this] {
    // On failure the dialog stays open, and the refresh() below shows the status the model now
    // gives.
    if (model_.Apply()) accept();
    refresh();
  });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(420);
  refresh();
}

void PictureEditorWindow::refresh() {
  picture->setPixmap(ToPixmap(model_.Current()));
  // The status is decoded in the system's 8-bit encoding, which matters for paths with accented
  // letters.
  status->setText(QString::fromLocal8Bit(model_.Status().c_str()));
  applyButton->setEnabled(model_.CanApply());
}

namespace {

std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<PictureEditorWindow>(static_cast<PictureEditorModel &>(model));
}

const Registration registration("picture-editor", Make);

}  // namespace
}  // namespace kv::ui::qt

/*
 * Builds a small tool window from a topic's text, puts it beside an anchor point on first being
 * shown, and closes it when another window is activated. Constructor, showEvent, event and done
 * run in that order; the constructor copies what is needed later, so the model is not used after
 * it. When forPicture has set picture_, neither placing nor closing on deactivation happens. Each
 * way of closing ends in done, which asks once for disposal.
 */
#include "Drivers/ui/help/help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kv::ui::qt {

HelpWindow::HelpWindow(const HelpModel &model) : openPdf_(model.openPdf), anchor_(model.anchor) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QString::fromStdString(model.caption));
  QPalette pal = palette();
  const QColor pale(kHelpBackgroundRed, kHelpBackgroundGreen, kHelpBackgroundBlue);
  pal.setColor(QPalette::Window, pale);
  pal.setColor(QPalette::Base, pale);
  setPalette(pal);
  setAutoFillBackground(true);

  text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text->setPlainText(QString::fromStdString(model.body));
  text->moveCursor(QTextCursor::Start);  // caret at the start, nothing selected
  shortcut = new QLabel(QString::fromStdString(model.shortcut), this);
  pdfButton = new QPushButton(QStringLiteral("PDF"), this);
  pdfButton->setToolTip(QStringLiteral("More Information"));
  pdfButton->setEnabled(model.pdfEnabled && model.openPdf != nullptr);
  // Push buttons in a QDialog are auto-default, so Enter could otherwise press this one.
  pdfButton->setAutoDefault(false);
  connect(pdfButton, &QPushButton::clicked, this, [this] {
    if (openPdf_) openPdf_();
  });

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(shortcut, 1);
  bottom->addWidget(pdfButton);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(text, 1);
  layout->addLayout(bottom);
  resize(380, 260);
}

void HelpWindow::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (picture_) return;
  // Without an anchor, or with one that lies on no screen, the primary screen is used.
  QScreen *screen =
      anchor_.given ? QGuiApplication::screenAt({anchor_.right, anchor_.top}) : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    const HelpRect r = PlaceHelpWindow(anchor_, size.width(), size.height(),
                                       {area.x(), area.y(), area.width(), area.height()});
    move(r.x, r.y);
  }
  activateWindow();
}

bool HelpWindow::event(QEvent *event) {
  // Another window took the focus: the pop-up has done its job.
  if (event->type() == QEvent::WindowDeactivate && isVisible() && !picture_) close();
  return QDialog::event(event);
}

void HelpWindow::done(int result) {
  // Escape, the title bar and losing the focus all end here.
  QDialog::done(result);
  // done can run again for the same window; closing_ keeps the disposal to one request.
  if (closing_) return;
  closing_ = true;
  DisposeLater(this);
}

namespace {

std::unique_ptr<Window> Make(WindowModel &model) {
  // Nothing checks this cast: whoever asks for "help" must pass a HelpModel.
  return std::make_unique<HelpWindow>(static_cast<HelpModel &>(model));
}

const Registration registration("help", Make);

}  // namespace
}  // namespace kv::ui::qt

#include "Drivers/ui/gma_windows/gma_windows_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

namespace kv::ui::qt {
namespace {

// The list appears this far to the right of the window that owns it, when
// at least kMinVisible of it stays on the screen there.
constexpr int kBesideGap = 8;
constexpr int kMinVisible = 100;
// The caption bar of a window that is not the one picked last.
constexpr QRgb kInactiveCaption = 0xff8a97a8;
constexpr QRgb kInactiveCaptionText = 0xfff2f4f7;

QPixmap ToPixmap(const Picture &p) {
  if (p.Empty() || p.rgb.size() != static_cast<std::size_t>(p.width) * p.height * 3) return {};
  QImage img(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888);
  return QPixmap::fromImage(img.copy());
}

// The list's inside: the panels are its children, and its size is the area
// the model places them in.
class GmaArea final : public QWidget {
 public:
  GmaArea(GmaWindowsModel &model, QWidget *parent) : QWidget(parent), model_(model) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
    setPalette(pal);
  }
  QSize sizeHint() const override { return {model_.AreaWidth(), model_.AreaHeight()}; }

 protected:
  void resizeEvent(QResizeEvent *event) override {
    QWidget::resizeEvent(event);
    model_.SetAreaSize(width(), height());
  }

 private:
  GmaWindowsModel &model_;
};

}  // namespace

void GmaPicture::setPixmap(const QPixmap &pixmap) {
  pixmap_ = pixmap;
  update();
}

void GmaPicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawPixmap(0, 0, pixmap_);
}

void GmaPicture::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton && onClick) onClick();
}

GmaPanel::GmaPanel(GmaWindowsWindow &owner, int id, QWidget *area)
    : QFrame(area), owner_(owner), id_(id) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(kGmaPanelBorder);
  // A window's face, not the dark area behind it.
  setPalette(QApplication::palette());
  setAutoFillBackground(true);
  setCursor(Qt::SizeAllCursor);

  // The caption bar is the panel's own surface: the panel takes its presses
  // and drags itself.
  caption = new QLabel(this);
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  caption->setAutoFillBackground(true);
  caption->setIndent(4);
  showSelected(false);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);

  closeButton = new QToolButton(this);
  closeButton->setText(QStringLiteral("\u00d7"));
  closeButton->setToolTip(QStringLiteral("Close Window"));
  closeButton->setAutoRaise(true);
  closeButton->setCursor(Qt::ArrowCursor);

  picture = new GmaPicture(this);
  picture->setCursor(Qt::PointingHandCursor);

  editButton = new QPushButton(QStringLiteral("Edit"), this);
  editButton->setCursor(Qt::ArrowCursor);
  zoomButton = new QToolButton(this);
  zoomButton->setCursor(Qt::ArrowCursor);
  zoomButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

  GmaWindowsModel &m = owner.model();
  picture->onClick = [this, &m] { owner_.act([&] { m.PictureClicked(index_); }); };
  connect(editButton, &QPushButton::clicked, this,
          [this, &m] { owner_.act([&] { m.EditClicked(index_); }); });
  connect(zoomButton, &QToolButton::clicked, this,
          [this, &m] { owner_.act([&] { m.ZoomClicked(index_); }); });
  connect(closeButton, &QToolButton::clicked, this,
          [this, &m] { owner_.act([&] { m.CloseClicked(index_); }); });
}

// The window picked last has the highlighted caption bar; the others a
// muted grey-blue, so that it stands out however many windows are open.
void GmaPanel::showSelected(bool selected) {
  QPalette pal = QApplication::palette();
  if (selected) {
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    pal.setColor(QPalette::WindowText, pal.color(QPalette::HighlightedText));
  } else {
    pal.setColor(QPalette::Window, QColor(kInactiveCaption));
    pal.setColor(QPalette::WindowText, QColor(kInactiveCaptionText));
  }
  caption->setPalette(pal);
}

void GmaPanel::showView(int index, const GmaWindowView &view) {
  index_ = index;
  showSelected(view.selected);
  caption->setToolTip(QString::fromStdString(view.caption));
  caption->setText(caption->fontMetrics().elidedText(QString::fromStdString(view.caption),
                                                     Qt::ElideRight, view.place.width - 40));
  editButton->setEnabled(view.editable);
  picture->setCursor(view.editable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  picture->setToolTip(view.editable ? QStringLiteral("Click to edit this setting")
                                    : QStringLiteral("The picture without mapping"));
  zoomButton->setText(view.large ? QStringLiteral("Small") : QStringLiteral("Large"));
  zoomButton->setToolTip(view.large ? QStringLiteral("Show the picture at half size")
                                    : QStringLiteral("Show the whole picture"));
  if (!havePicture_ || large_ != view.large) {
    picture->setPixmap(ToPixmap(view.picture));
    havePicture_ = true;
    large_ = view.large;
  }
  // Inside: caption bar, picture (centred), button row.
  const int b = kGmaPanelBorder, w = view.place.width;
  caption->setGeometry(b, b, w - 2 * b, kGmaPanelCaptionHeight);
  closeButton->setGeometry(w - b - kGmaPanelCaptionHeight, b, kGmaPanelCaptionHeight,
                           kGmaPanelCaptionHeight);
  closeButton->raise();
  const int pw = view.picture.width, ph = view.picture.height;
  picture->setGeometry((w - pw) / 2, b + kGmaPanelCaptionHeight, pw, ph);
  const int row = b + kGmaPanelCaptionHeight + ph;
  const int bh = kGmaPanelButtonsHeight - 4;
  editButton->setGeometry(b + 2, row + 2, 64, bh);
  zoomButton->setGeometry(w - b - 2 - 64, row + 2, 64, bh);
  place(view.place);
  QFrame::show();
}

void GmaPanel::place(const GmaWindowPlace &p) {
  setGeometry(p.x, p.y, p.width, p.height);
}

void GmaPanel::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) return QFrame::mousePressEvent(event);
  dragging_ = true;
  grab_ = event->position().toPoint();
  owner_.model().RaiseWindow(index_);
  raise();
}

void GmaPanel::mouseMoveEvent(QMouseEvent *event) {
  if (!dragging_) return QFrame::mouseMoveEvent(event);
  const QPoint to = mapToParent(event->position().toPoint() - grab_);
  place(owner_.model().DragWindow(index_, to.x(), to.y()));
}

void GmaPanel::mouseReleaseEvent(QMouseEvent *event) {
  dragging_ = false;
  QFrame::mouseReleaseEvent(event);
}

GmaWindowsWindow::GmaWindowsWindow(GmaWindowsModel &model) : model_(model) {
  setWindowTitle(QString::fromLatin1(kGmaWindowsTitle));
  area = new GmaArea(model, this);
  setCentralWidget(area);

  QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
  openAction = command(QStringLiteral("Open List of Window..."), GmaListCommand::OpenList);
  saveAction = command(QStringLiteral("Save List of Windows..."), GmaListCommand::SaveList);
  printSamplesAction = command(QStringLiteral("Print Samples"), GmaListCommand::PrintSamples);
  closeListAction = new QAction(QStringLiteral("Close List"), this);
  connect(closeListAction, &QAction::triggered, this, [this] { close(); });
  file->addAction(openAction);
  file->addAction(saveAction);
  file->addSeparator();
  file->addAction(printSamplesAction);
  file->addSeparator();
  file->addAction(closeListAction);

  QMenu *windows = menuBar()->addMenu(QStringLiteral("&Windows"));
  addAllAction = command(QStringLiteral("Add all Presets"), GmaListCommand::AddAllPresets);
  editCurrentAction = command(QStringLiteral("Edit Current"), GmaListCommand::EditCurrent);
  tileAction = command(QStringLiteral("Tile Windows"), GmaListCommand::Tile);
  cascadeAction = command(QStringLiteral("Cascade Windows"), GmaListCommand::Cascade);
  largeAction = command(QStringLiteral("Large Windows"), GmaListCommand::LargeWindows);
  smallAction = command(QStringLiteral("Small Windows"), GmaListCommand::SmallWindows);
  closeAllAction = command(QStringLiteral("Close All Windows"), GmaListCommand::CloseAll);
  windows->addAction(addAllAction);
  windows->addAction(editCurrentAction);
  windows->addSeparator();
  windows->addAction(tileAction);
  windows->addAction(cascadeAction);
  windows->addAction(largeAction);
  windows->addAction(smallAction);
  windows->addSeparator();
  windows->addAction(closeAllAction);

  tools = addToolBar(QStringLiteral("Windows"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tools->addAction(openAction);
  tools->addAction(saveAction);
  // The tool bar's name for "Close All Windows".
  QAction *clear = tools->addAction(QStringLiteral("Clear All Windows"));
  connect(clear, &QAction::triggered, closeAllAction, &QAction::trigger);
  tools->addSeparator();
  tools->addAction(tileAction);
  tools->addAction(cascadeAction);
  tools->addAction(largeAction);
  tools->addAction(smallAction);
  // The commands on the settings go on a second row: on one row the tool
  // bar is wider than the list's usual size and hides some behind its
  // extension button.
  addToolBarBreak();
  settingsTools = addToolBar(QStringLiteral("Settings"));
  settingsTools->setMovable(false);
  settingsTools->setToolButtonStyle(Qt::ToolButtonTextOnly);
  settingsTools->addAction(addAllAction);
  settingsTools->addAction(editCurrentAction);
  settingsTools->addAction(printSamplesAction);
  // The tool bar's short names, so that every tool fits.
  const std::pair<QAction *, const char *> shortNames[] = {
      {openAction, "Open"},       {saveAction, "Save"},   {tileAction, "Tile"},
      {cascadeAction, "Cascade"}, {largeAction, "Large"}, {smallAction, "Small"}};
  for (const auto &[a, name] : shortNames) a->setIconText(QString::fromLatin1(name));

  itemsLabel = new QLabel(this);
  itemsLabel->setMinimumWidth(90);
  pickedLabel = new QLabel(this);
  statusBar()->addWidget(itemsLabel);
  statusBar()->addWidget(pickedLabel, 1);

  // The area starts at the model's size (adjustSize would hold the window
  // to a part of the screen).
  ensurePolished();
  // Never so narrow that a tool bar row hides a command.
  setMinimumWidth(std::max(tools->sizeHint().width(), settingsTools->sizeHint().width()));
  resize(std::max(minimumWidth(), model.AreaWidth()),
         model.AreaHeight() + menuBar()->sizeHint().height() + tools->sizeHint().height() +
             settingsTools->sizeHint().height() + statusBar()->sizeHint().height());
  refresh();
}

GmaWindowsWindow::~GmaWindowsWindow() = default;

QAction *GmaWindowsWindow::command(const QString &text, GmaListCommand c) {
  auto *a = new QAction(text, this);
  connect(a, &QAction::triggered, this, [this, c] { act([&] { model_.Run(c); }); });
  return a;
}

std::vector<GmaPanel *> GmaWindowsWindow::panels() const {
  std::vector<GmaPanel *> out;
  const std::vector<GmaWindowView> views = model_.Windows();
  for (const GmaWindowView &v : views) {
    auto it = panels_.find(v.id);
    if (it != panels_.end()) out.push_back(it->second);
  }
  return out;
}

void GmaWindowsWindow::refresh() {
  const std::vector<GmaWindowView> views = model_.Windows();
  // Panels of windows that are gone or closed go once control is back in
  // the event loop: the click that closed one may still be running in it.
  for (auto it = panels_.begin(); it != panels_.end();) {
    const bool keep = std::any_of(views.begin(), views.end(), [&](const GmaWindowView &v) {
      return v.id == it->first && v.visible;
    });
    if (keep) {
      ++it;
      continue;
    }
    it->second->hide();
    it->second->deleteLater();
    it = panels_.erase(it);
  }
  for (std::size_t i = 0; i < views.size(); ++i) {
    const GmaWindowView &v = views[i];
    if (!v.visible) continue;
    GmaPanel *&panel = panels_[v.id];
    if (panel == nullptr) panel = new GmaPanel(*this, v.id, area);
    panel->showView(static_cast<int>(i), v);
  }
  for (const int index : model_.Stacking()) {
    auto it = panels_.find(views[static_cast<std::size_t>(index)].id);
    if (it != panels_.end()) it->second->raise();
  }
  itemsLabel->setText(QString::fromStdString(model_.ItemsText()));
  pickedLabel->setText(QString::fromStdString(model_.PickedText()));
}

void GmaWindowsWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // The soft-proof window that owns the list runs modally: as its
  // companion the list must not be blocked by it.
  QWidget *modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == this) return;
  if (modal->windowHandle() != nullptr && windowHandle() != nullptr)
    windowHandle()->setTransientParent(modal->windowHandle());
  // The first time, beside it (to its right while that stays on the screen).
  if (placed_) return;
  placed_ = true;
  const QRect owner = modal->frameGeometry();
  QPoint at(owner.right() + 1 + kBesideGap, owner.top());
  if (const QScreen *screen = modal->screen()) {
    const QRect free = screen->availableGeometry();
    if (at.x() > free.right() - kMinVisible)
      at.setX(std::max(free.left(), free.right() + 1 - frameGeometry().width()));
    at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - kMinVisible)));
  }
  move(at);
}

void GmaWindowsWindow::resizeEvent(QResizeEvent *event) {
  QMainWindow::resizeEvent(event);
  // A resize by the user tiles the windows again (the layout has already
  // given the area its new size); the window system's first placing of the
  // window is no resize.
  if (event->spontaneous() && isVisible() && event->oldSize().isValid() &&
      event->oldSize() != event->size())
    act([this] { model_.Run(GmaListCommand::Tile); });
}

void GmaWindowsWindow::closeEvent(QCloseEvent *event) {
  QMainWindow::closeEvent(event);
  if (closed_) return;
  closed_ = true;
  model_.ListClosed();
  DisposeLater(this);
}

namespace {

std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<GmaWindowsWindow>(static_cast<GmaWindowsModel &>(model));
}

const Registration registration(kGmaWindowsWindowName, Make);

}  // namespace
}  // namespace kv::ui::qt

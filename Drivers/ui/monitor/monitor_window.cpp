/*
 * Shows a MonitorToolModel as a dialog and passes what the user does back to it. The constructor
 * builds the widgets and wires them; a handler hands its edit to the model and, as a rule, calls
 * refresh(), which copies the model's state into the widgets again. The model therefore holds the
 * values and the widgets only mirror them. While refresh() writes, filling_ is true, so the
 * signals it sets off are not taken for user input. The window registers its factory under
 * "monitor" during static initialisation.
 */
#include "Drivers/ui/monitor/monitor_window.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kv::ui::qt {
namespace {

// The QImage only borrows the picture's bytes, so copy() gives the pixmap pixels of its own. The
// line length is passed because rows are packed: a picture 170 wide has 510 bytes a row, where
// QImage would otherwise assume lines padded to 4 bytes, here 512. An empty picture gives a null
// pixmap.
QPixmap PictureToPixmap(const Picture &p) {
  if (p.Empty()) return {};
  QImage img(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888);
  return QPixmap::fromImage(img.copy());
}

// Lines of the full primary and black alternating: half the light, as the
// eye averages it from a distance.
QPixmap Stripes(QColor primary) {
  QImage img(60, 40, QImage::Format_RGB888);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixelColor(x, y, y % 2 ? Qt::black : primary);
  return QPixmap::fromImage(img);
}

QPixmap Solid(QColor colour) {
  QPixmap p(60, 40);
  p.fill(colour);
  return p;
}

// A colour with one channel lit, 0 for red, 1 for green and 2 for blue: Level(1, 186) is (0, 186,
// 0).
QColor Level(int channel, int level) {
  return QColor(channel == 0 ? level : 0, channel == 1 ? level : 0, channel == 2 ? level : 0);
}

}  // namespace

// Each slot of fields and each widget that refresh() touches must exist before the refresh() that
// ends this constructor.
MonitorWindow::MonitorWindow(MonitorToolModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("Monitor Calibration Tool"));
  auto *top = new QVBoxLayout(this);
  auto *columns = new QHBoxLayout;
  top->addLayout(columns);

  // Primaries, white and flare: X, Y, Z (and gamma for the primaries).
  auto *left = new QVBoxLayout;
  columns->addLayout(left);
  auto *primaries = new QGroupBox(QStringLiteral("Monitor Phosphors"), this);
  auto *grid = new QGridLayout(primaries);
  const char *heads[] = {"X", "Y", "Z", "Gamma"};
  for (int c = 0; c < 4; ++c)
    grid->addWidget(new QLabel(QString::fromLatin1(heads[c]), this), 0, c + 1, Qt::AlignHCenter);
  const char *rows[] = {"Red", "Green", "Blue", "White", "Flare"};
  // Filled by index rather than in order: the grid sets the first 18 slots, the slider rows and
  // the palette line set theirs further down. A slot left null would break the connect loop and
  // refresh().
  fields.resize(kMonitorFields, nullptr);
  for (int r = 0; r < 5; ++r) {
    grid->addWidget(new QLabel(QString::fromLatin1(rows[r]), this), r + 1, 0);
    const int columnsHere = r < 3 ? 4 : 3;
    for (int c = 0; c < columnsHere; ++c) {
      // The three primaries take four slots each, then white and flare take three each. Green's
      // gamma (r 1, c 3) is 7, white's Y (r 3, c 1) is 13 and flare's Z (r 4, c 2) is 17.
      const int index = r < 3 ? r * 4 + c : 12 + (r - 3) * 3 + c;
      auto *edit = new QLineEdit(this);
      edit->setFixedWidth(84);
      grid->addWidget(edit, r + 1, c + 1);
      fields[static_cast<std::size_t>(index)] = edit;
    }
  }
  grid->addWidget(new QLabel(QStringLiteral("Sum"), this), 6, 0);
  for (int c = 0; c < 3; ++c) {
    whiteLabels[static_cast<std::size_t>(c)] = new QLabel(this);
    grid->addWidget(whiteLabels[static_cast<std::size_t>(c)], 6, c + 1, Qt::AlignHCenter);
  }
  left->addWidget(primaries);

  auto *viewing = new QGroupBox(QStringLiteral("Viewing Conditions"), this);
  auto *vgrid = new QGridLayout(viewing);
  // Builds one row: field, minus button, slider, plus button. The slider pointer comes in by
  // reference so that the member itself is set. The connected lambdas copy move and nudge, because
  // these parameters are gone by the time a signal arrives.
  auto sliderRow = [&](int row, const QString &label, int index, QSlider *&slider, int lo, int hi,
                       const QString &minus, const QString &plus, auto move, auto nudge) {
    vgrid->addWidget(new QLabel(label, this), row, 0);
    auto *edit = new QLineEdit(this);
    edit->setFixedWidth(84);
    fields[static_cast<std::size_t>(index)] = edit;
    vgrid->addWidget(edit, row, 1);
    auto *down = new QPushButton(minus, this);
    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(lo, hi);
    auto *up = new QPushButton(plus, this);
    vgrid->addWidget(down, row, 2);
    vgrid->addWidget(slider, row, 3);
    vgrid->addWidget(up, row, 4);
    connect(slider, &QSlider::valueChanged, this, [this, move](int v) {
      // refresh() sets the slider too, and without this test its setValue() would go back to the
      // model as a move and start another refresh().
      if (filling_) return;
      move(v);
      refresh();
    });
    connect(down, &QPushButton::clicked, this, [this, nudge] {
      QApplication::beep();
      // The model does the step, and refresh() then brings the slider along with filling_ set, so
      // move is not called on top of nudge.
      nudge(-2);
      refresh();
    });
    connect(up, &QPushButton::clicked, this, [this, nudge] {
      QApplication::beep();
      nudge(2);
      refresh();
    });
  };
  sliderRow(
      0, QStringLiteral("Field Brightness"), kMonitorFieldBrightness, brightnessSlider, 1, 100,
      QStringLiteral("Contrast -"), QStringLiteral("Contrast +"),
      [this](int v) { model_.MoveBrightness(v); }, [this](int d) { model_.NudgeBrightness(d); });
  sliderRow(
      1, QStringLiteral("Flare Ratio"), kMonitorFieldFlareRatio, flareSlider, 0, 50,
      QStringLiteral("Saturation -"), QStringLiteral("Saturation +"),
      [this](int v) { model_.MoveFlare(v); }, [this](int d) { model_.NudgeFlare(d); });
  vgrid->addWidget(new QLabel(QStringLiteral("Display Palette (# of Colors)"), this), 2, 0);
  paletteChoice = new QComboBox(this);
  for (const std::string &c : model_.PaletteChoices())
    paletteChoice->addItem(QString::fromStdString(c));
  vgrid->addWidget(paletteChoice, 2, 3);
  auto *palette = new QLineEdit(this);
  palette->setFixedWidth(84);
  fields[kMonitorFieldPalette] = palette;
  vgrid->addWidget(palette, 2, 1);
  // The activated signal comes only from a choice by the user, not from the setCurrentIndex()
  // calls in refresh().
  connect(paletteChoice, &QComboBox::activated, this, [this](int i) {
    model_.ChoosePalette(i);
    refresh();
  });
  left->addWidget(viewing);

  // The position in fields is also the number EditField() takes, so each line edit carries its own
  // index.
  for (int i = 0; i < kMonitorFields; ++i)
    connect(fields[static_cast<std::size_t>(i)], &QLineEdit::editingFinished, this,
            [this, i] { fieldLeft(i); });

  // The preview and the standard monitors.
  auto *right = new QVBoxLayout;
  columns->addLayout(right);
  previewPicture = new QLabel(this);
  previewPicture->setFrameShape(QFrame::Box);
  previewPicture->setAlignment(Qt::AlignCenter);
  previewPicture->setMinimumSize(170, 170);
  right->addWidget(previewPicture, 1);
  right->addWidget(new QLabel(QStringLiteral("Standard Monitors"), this));
  monitorList = new QComboBox(this);
  right->addWidget(monitorList);
  connect(monitorList, &QComboBox::activated, this, [this](int i) {
    model_.ChooseMonitor(i);
    refresh();
  });
  addButton = new QPushButton(QStringLiteral("Add Current to List"), this);
  editListButton = new QPushButton(QStringLiteral("Edit Current List"), this);
  right->addWidget(addButton);
  right->addWidget(editListButton);
  connect(addButton, &QPushButton::clicked, this, [this] {
    model_.AddCurrentToList();
    refresh();
  });
  connect(editListButton, &QPushButton::clicked, this, [this] { model_.EditList(); });

  // Gamma matching, shown on "Gamma".
  gammaPanel = new QGroupBox(QStringLiteral("Gamma Matching"), this);
  auto *ggrid = new QGridLayout(gammaPanel);
  const QColor primariesColours[3] = {Qt::red, Qt::green, Qt::blue};
  for (int c = 0; c < 3; ++c) {
    auto *stripes = new QLabel(this);
    stripes->setPixmap(Stripes(primariesColours[c]));
    auto *solid = new QLabel(this);
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(1, 254);
    gammaSliders[static_cast<std::size_t>(c)] = slider;
    ggrid->addWidget(stripes, 0, c * 2);
    ggrid->addWidget(solid, 0, c * 2 + 1);
    ggrid->addWidget(slider, 1, c * 2, 1, 2);
    // No filling_ test here: the solid patch has to follow the slider when refresh() moves it as
    // well.
    connect(slider, &QSlider::valueChanged, solid,
            [solid, c](int v) { solid->setPixmap(Solid(Level(c, v))); });
    // During a drag only the patch changes. The model gets the level once the slider is let go,
    // and refresh() then shows whatever follows from it.
    connect(slider, &QSlider::sliderReleased, this, [this, slider, c] {
      model_.ReleaseGammaSlider(c, slider->value());
      refresh();
    });
    // Gives the patch a picture, and so a size, before the first valueChanged.
    solid->setPixmap(Solid(Level(c, 186)));
  }
  gammaPanel->setVisible(false);
  top->addWidget(gammaPanel);

  auto *buttons = new QHBoxLayout;
  gammaButton = new QPushButton(QStringLiteral("Gamma"), this);
  gammaButton->setCheckable(true);
  previewButton = new QPushButton(QStringLiteral("Preview"), this);
  applyButton = new QPushButton(QStringLiteral("Apply"), this);
  resetButton = new QPushButton(QStringLiteral("Reset"), this);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(gammaButton);
  buttons->addStretch(1);
  for (QPushButton *b : {previewButton, applyButton, resetButton, cancelButton})
    buttons->addWidget(b);
  top->addLayout(buttons);
  statusText = new QLabel(this);
  statusText->setFrameShape(QFrame::StyledPanel);
  top->addWidget(statusText);

  // adjustSize() lets the dialog grow for the panel and shrink again when it is hidden.
  connect(gammaButton, &QPushButton::toggled, this, [this](bool on) {
    gammaPanel->setVisible(on);
    adjustSize();
  });
  connect(previewButton, &QPushButton::clicked, this, [this] { previewAndShow(); });
  connect(applyButton, &QPushButton::clicked, this, [this] {
    // The dialog closes only when Apply() returns true; otherwise it stays open with the fields as
    // they are.
    if (model_.Apply()) accept();
  });
  connect(resetButton, &QPushButton::clicked, this, [this] {
    model_.Reset();
    refresh();
  });
  connect(cancelButton, &QPushButton::clicked, this, [this] {
    model_.Cancel();
    reject();
  });
  refresh();
}

// A field losing the focus while the widgets go away would call back into
// the half-destroyed window.
MonitorWindow::~MonitorWindow() {
  // This has to happen in the destructor's body: the child widgets are deleted later, by the
  // QWidget base, when fields and model_ can no longer be used.
  for (QLineEdit *f : fields) f->disconnect(this);
}

// Passes one field to the model, then redraws everything, since one value can change others, such
// as the sums or the preview.
void MonitorWindow::fieldLeft(int index) {
  if (filling_) return;
  model_.EditField(index, fields[static_cast<std::size_t>(index)]->text().toStdString());
  refresh();
}

// Sends all the fields first, so the preview uses what is on screen. refresh() must wait until the
// loop is over, because it would overwrite the fields not yet sent.
void MonitorWindow::previewAndShow() {
  for (int i = 0; i < kMonitorFields; ++i)
    model_.EditField(i, fields[static_cast<std::size_t>(i)]->text().toStdString());
  model_.Preview();
  refresh();
}

// Copies the model into the widgets. The fields come before the palette list, which is matched
// against the text of the palette field. filling_ is cleared at the very end, so an early return
// added here would leave the sliders and fields deaf.
void MonitorWindow::refresh() {
  filling_ = true;
  const std::vector<std::string> values = model_.Fields();
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
    fields[i]->setText(QString::fromStdString(values[i]));
  const std::vector<std::string> white = model_.PrimariesWhite();
  for (std::size_t i = 0; i < 3 && i < white.size(); ++i)
    whiteLabels[i]->setText(QString::fromStdString(white[i]));
  brightnessSlider->setValue(model_.BrightnessPosition());
  flareSlider->setValue(model_.FlarePosition());
  for (int c = 0; c < 3; ++c)
    gammaSliders[static_cast<std::size_t>(c)]->setValue(model_.GammaLevel(c));
  {
    // The list is rebuilt each time because adding a monitor can change it; the blocker hides the
    // passing selections made by clear() and addItem().
    const QSignalBlocker block(monitorList);
    monitorList->clear();
    for (const std::string &m : model_.Monitors()) monitorList->addItem(QString::fromStdString(m));
    monitorList->setCurrentIndex(model_.SelectedMonitor());
  }
  {
    // The choice that gives the palette size shown, if one does.
    const QSignalBlocker block(paletteChoice);
    // Starts from no selection, so a size that none of the choices gives leaves the box blank.
    paletteChoice->setCurrentIndex(-1);
    // A field of "256" looks for an item ending in "(256)". The opening bracket keeps "56" from
    // matching that item.
    const QString colours = QStringLiteral("(%1)").arg(fields[kMonitorFieldPalette]->text());
    for (int i = 0; i < paletteChoice->count(); ++i)
      if (paletteChoice->itemText(i).endsWith(colours)) {
        paletteChoice->setCurrentIndex(i);
        break;
      }
  }
  // Whole, within the space the window gives it (the host's picture is up
  // to 320 pixels on a side).
  const QPixmap shown = PictureToPixmap(model_.PreviewPicture());
  // Fits the picture into 200 by 230 with its shape kept: 320 by 320 becomes 200 by 200, and a
  // smaller one is enlarged. A null pixmap is passed on unscaled, which empties the label.
  previewPicture->setPixmap(shown.isNull() ? shown
                                           : shown.scaled(QSize(200, 230), Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation));
  statusText->setText(QString::fromStdString(model_.StatusText()));
  filling_ = false;
}

// Checking the button sends toggled, and that handler shows the panel; if it is already checked,
// nothing changes. Page names other than "gamma" are refused.
bool MonitorWindow::showPage(const QString &page) {
  if (page != QStringLiteral("gamma")) return false;
  gammaButton->setChecked(true);
  return true;
}

namespace {

// The cast is not checked at run time, so "monitor" must be opened with a MonitorToolModel.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<MonitorWindow>(static_cast<MonitorToolModel &>(model));
}

const Registration registration("monitor", Make);

}  // namespace
}  // namespace kv::ui::qt

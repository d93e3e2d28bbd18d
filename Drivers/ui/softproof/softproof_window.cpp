/*
 * Builds the soft proof dialog and the colour graph window as Qt views over their models, and
 * registers a factory for each under a string key. In the dialog, a control passes its change to
 * the model, then Refresh takes one fresh view from the model and fills the widgets from it.
 * Filling sliders and spin boxes fires the same signals a user's change does, so filling_ tells
 * their handlers to ignore those. The model can also start a refresh through the listener set in
 * the constructor. The graph window asks its model for a new picture at its current size whenever
 * it is resized.
 */
#include "Drivers/ui/softproof/softproof_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {
namespace {

// Decodes UTF-8 from the model. Going through c_str() means the text ends at the first NUL byte,
// even if the string is longer.
QString Text(const std::string &s) {
  return QString::fromUtf8(s.c_str());
}

// The position in this table is cast to ImageSlider when the page is built, so the captions must
// stay in the order of that enum.
constexpr const char *kSliderCaptions[kImageSliders] = {"Clipping", "Contrast", "Saturation",
                                                        "Brightness", "Gamma"};
// The index of a caption is the number handed to QuickButton() and the position read from
// quickEnabled, so reordering captions alone would attach them to other actions.
constexpr const char *kQuickCaptions[kQuickButtons] = {"Select Default GMA", "Select Accurate GMA",
                                                       "Select Saturation GMA", "Select Photo GMA"};
// Tabs, page buttons and the keys in pages() share this order; index 2 is also the page Refresh
// falls back to when tuning is off.
constexpr const char *kPageNames[3] = {"Image", "ColorTUNE", "Options"};
constexpr int kSliderMinimumWidth = 150;

// Push buttons in a QDialog are auto-default, so Enter in another control could press one of them.
// Turning that off leaves Enter without a button to trigger.
QPushButton *Button(const char *text, QWidget *parent = nullptr) {
  auto *b = new QPushButton(QString::fromUtf8(text), parent);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

// With the picture at the top left, a mouse position in the label is also a position in the
// picture. A user of this class that changes the alignment must subtract the offset itself, as the
// preview does.
PictureLabel::PictureLabel() {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The callback is optional, and only the left button reports. Positions are relative to the label
// and lose their fraction, so 10.7 is reported as 10.
void PictureLabel::mousePressEvent(QMouseEvent *event) {
  if (clicked && event->button() == Qt::LeftButton)
    clicked(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}

// Qt sends moves without a pressed button only when mouse tracking is on, so setting hovered is
// not enough: the hue bar also calls setMouseTracking(true).
void PictureLabel::mouseMoveEvent(QMouseEvent *event) {
  if (hovered)
    hovered(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}

// Keeps a reference to the model, which must therefore outlive the window. The left column and the
// three pages have to exist before the first Refresh, because Refresh writes to their widgets
// without null checks.
SoftProofWindow::SoftProofWindow(SoftProofModel &model) : model_(model) {
  // The caller waits for the window, but the window list and the colour
  // graph beside it stay usable: a window-modal dialog without a parent
  // blocks no other window.
  setWindowModality(Qt::WindowModal);
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 4);
  auto *row = row_ = new QHBoxLayout;
  row->addWidget(MakeLeft(), 0, Qt::AlignTop);
  pages_ = new QTabWidget;
  imagePage = MakeImagePage();
  tunePage = MakeTunePage();
  optionsPage = MakeOptionsPage();
  pages_->addTab(imagePage, kPageNames[0]);
  pages_->addTab(tunePage, kPageNames[1]);
  pages_->addTab(optionsPage, kPageNames[2]);
  row->addWidget(pages_, 1);
  outer->addLayout(row, 1);
  auto *status = new QHBoxLayout;
  intentStatus = new QLabel;
  intentStatus->setFrameShape(QFrame::StyledPanel);
  intentStatus->setMinimumWidth(130);
  pickStatus = new QLabel;
  pickStatus->setFrameShape(QFrame::StyledPanel);
  status->addWidget(intentStatus);
  status->addWidget(pickStatus, 1);
  outer->addLayout(status);
  // The listener captures this, so it may stay set only as long as the window lives; the
  // destructor takes it away. The flag lets the model bring the window to the front along with the
  // refresh.
  model_.SetChangeListener([this](bool raiseWindow) {
    Refresh();
    if (raiseWindow) {
      raise();
      activateWindow();
    }
  });
  Refresh();
}

// The model lives on after the window, and a listener left behind would call Refresh on a
// destroyed object.
SoftProofWindow::~SoftProofWindow() {
  model_.SetChangeListener(nullptr);
}

QWidget *SoftProofWindow::MakeLeft() {
  auto *left = new QWidget;
  // A fixed width also sets the minimum width, which SetForm reads back through
  // caption->parentWidget() to work out the wide form. Of the 16 pixels taken off, the outer
  // layout's side margins use 12.
  left->setFixedWidth(kSoftProofNarrowWidth - 16);
  auto *v = new QVBoxLayout(left);
  v->setContentsMargins(0, 0, 0, 0);
  caption = new QLabel;
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  v->addWidget(caption);
  printModes = new QComboBox;
  // activated fires only when the user picks an entry, not when Refresh clears and refills the
  // list, so this handler needs no filling_ check.
  connect(printModes, &QComboBox::activated, this, [this](int i) {
    model_.ChoosePrintMode(i);
    Refresh();
  });
  v->addWidget(printModes);
  auto *quick = new QGridLayout;
  for (int i = 0; i < kQuickButtons; ++i) {
    quickButtons[i] = Button(kQuickCaptions[i]);
    connect(quickButtons[i], &QPushButton::clicked, this, [this, i] {
      model_.QuickButton(i);
      Refresh();
    });
    // Two buttons to a row: button 2 goes to row 1, column 0 and button 3 to row 1, column 1.
    quick->addWidget(quickButtons[i], i / 2, i % 2);
  }
  v->addLayout(quick);
  preview = new PictureLabel;
  preview->setFixedSize(322, 322);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::Panel);
  preview->setFrameShadow(QFrame::Sunken);
  preview->setCursor(Qt::CrossCursor);
  preview->clicked = [this](int x, int y) {
    // The picture sits centred in the frame.
    const QPixmap p = preview->pixmap();
    // Turns a position in the label into one in the picture. For a 300 by 200 picture in the 322
    // by 322 frame the offsets are 11 and 61, so a click at (100, 100) becomes (89, 39). A click
    // on the border around the picture gives a negative or too large coordinate, which is passed
    // on unchanged.
    model_.Pick(PickSource::Preview, x - (preview->width() - p.width()) / 2,
                y - (preview->height() - p.height()) / 2);
    Refresh();
  };
  v->addWidget(preview, 0, Qt::AlignHCenter);
  auto *windows = new QHBoxLayout;
  addButton = Button("Add");
  originalButton = Button("Original");
  addAllButton = Button("Add All");
  auto *list = Button("GMA Window List");
  connect(addButton, &QPushButton::clicked, this, [this] { Run(SoftProofCommand::Add); });
  connect(originalButton, &QPushButton::clicked, this, [this] { Run(SoftProofCommand::Original); });
  connect(addAllButton, &QPushButton::clicked, this, [this] { Run(SoftProofCommand::AddAll); });
  connect(list, &QPushButton::clicked, this, [this] { Run(SoftProofCommand::ShowList); });
  for (QPushButton *b : {addButton, originalButton, addAllButton, list}) windows->addWidget(b);
  v->addLayout(windows);
  auto *pageRow = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    pageButtons[i] = Button(kPageNames[i]);
    connect(pageButtons[i], &QPushButton::clicked, this, [this, i] { OpenPage(i); });
    pageRow->addWidget(pageButtons[i]);
  }
  hideButton = Button("Hide");
  connect(hideButton, &QPushButton::clicked, this, [this] {
    model_.SetWide(false);
    Refresh();
  });
  pageRow->addWidget(hideButton);
  v->addLayout(pageRow);
  auto *closeRow = new QHBoxLayout;
  closeRow->addStretch();
  acceptButton = Button("Accept");
  acceptButton->setObjectName("accept");
  cancelButton = Button("Cancel");
  cancelButton->setObjectName("cancel");
  connect(acceptButton, &QPushButton::clicked, this, &SoftProofWindow::accept);
  connect(cancelButton, &QPushButton::clicked, this, &SoftProofWindow::reject);
  closeRow->addWidget(acceptButton);
  closeRow->addWidget(cancelButton);
  v->addLayout(closeRow);
  v->addStretch();
  return left;
}

// Each slider takes two grid rows, the caption with its value above and the controls below, so r
// advances twice per turn of the loop. The nudge slider continues from the row where the loop
// ends.
QWidget *SoftProofWindow::MakeImagePage() {
  auto *page = new QWidget;
  auto *grid = new QGridLayout(page);
  grid->setVerticalSpacing(2);
  int r = 0;
  for (int i = 0; i < kImageSliders; ++i) {
    const auto which = static_cast<ImageSlider>(i);
    grid->addWidget(new QLabel(kSliderCaptions[i]), r, 0, 1, 2);
    sliderLabels[i] = new QLabel;
    sliderLabels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(sliderLabels[i], r, 2, 1, 2);
    ++r;
    auto *less = Button("Less");
    auto *more = Button("More");
    auto *reset = Button("Reset to Default");
    less->setFixedWidth(42);
    more->setFixedWidth(42);
    sliders[i] = new QSlider(Qt::Horizontal);
    sliders[i]->setRange(0, 100);
    // Long enough to move by one per cent with the mouse.
    sliders[i]->setMinimumWidth(kSliderMinimumWidth);
    connect(sliders[i], &QSlider::valueChanged, this, [this, which, i](int value) {
      // Refresh sets the sliders too. Without this check, each setValue would write back to the
      // model and start another Refresh inside the running one.
      if (filling_) return;
      model_.MoveSlider(which, value);
      // A drag sends many values and ends with sliderReleased, which calls ReleaseSlider. A change
      // by key, wheel or a click in the groove has no such end, so it is released at once.
      if (!sliders[i]->isSliderDown()) model_.ReleaseSlider();
      Refresh();
    });
    connect(sliders[i], &QSlider::sliderReleased, this, [this] {
      model_.ReleaseSlider();
      Refresh();
    });
    connect(less, &QPushButton::clicked, this, [this, which] {
      // Nudge answers false when it has not taken the step, and the user hears a beep. Refresh
      // runs in both cases.
      if (!model_.Nudge(which, false)) QApplication::beep();
      Refresh();
    });
    connect(more, &QPushButton::clicked, this, [this, which] {
      if (!model_.Nudge(which, true)) QApplication::beep();
      Refresh();
    });
    connect(reset, &QPushButton::clicked, this, [this, which] {
      model_.ResetSlider(which);
      Refresh();
    });
    grid->addWidget(less, r, 0);
    grid->addWidget(sliders[i], r, 1);
    grid->addWidget(more, r, 2);
    grid->addWidget(reset, r, 3);
    ++r;
  }
  grid->addWidget(new QLabel("Nudge %"), r, 0, 1, 2);
  nudgeLabel = new QLabel;
  nudgeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(nudgeLabel, r, 2, 1, 2);
  ++r;
  nudge = new QSlider(Qt::Horizontal);
  // The range is set before the signal is connected. Raising the minimum moves the slider from 0
  // to 1 and emits valueChanged while filling_ is still false; connected earlier, that would
  // overwrite the model's nudge during construction.
  nudge->setRange(1, 10);
  connect(nudge, &QSlider::valueChanged, this, [this](int value) {
    if (filling_) return;
    model_.SetNudge(value);
    Refresh();
  });
  grid->addWidget(nudge, r, 0, 1, 4);
  // The empty row below the last control takes the spare height, which keeps the sliders packed at
  // the top.
  grid->setRowStretch(r + 1, 1);
  return page;
}

QWidget *SoftProofWindow::MakeTunePage() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  v->setSpacing(3);
  auto *entry = new QHBoxLayout;
  hueName = new QLabel;
  hueSwatch = new QLabel;
  entry->addWidget(new QLabel("Colour:"));
  entry->addWidget(hueSwatch);
  entry->addWidget(hueName, 1);
  v->addLayout(entry);

  auto *shiftRow = new QHBoxLayout;
  shiftRow->addWidget(new QLabel("Hue +/-"));
  hueShift = new QSlider(Qt::Horizontal);
  hueShift->setRange(-100, 100);
  hueShift->setPageStep(5);
  auto *down = Button("<");
  auto *up = Button(">");
  down->setFixedWidth(24);
  up->setFixedWidth(24);
  hueShiftLabel = new QLabel;
  hueShiftLabel->setMinimumWidth(36);
  shiftRow->addWidget(down);
  shiftRow->addWidget(hueShift, 1);
  shiftRow->addWidget(up);
  shiftRow->addWidget(hueShiftLabel);
  v->addLayout(shiftRow);
  hueShiftMarker = new QLabel;
  hueShiftMarker->setAlignment(Qt::AlignHCenter);
  v->addWidget(hueShiftMarker);
  connect(hueShift, &QSlider::valueChanged, this, [this](int value) {
    if (filling_) return;
    model_.MoveHueShift(value);
    Refresh();
  });
  connect(down, &QPushButton::clicked, this, [this] {
    model_.HueArrow(false);
    Refresh();
  });
  connect(up, &QPushButton::clicked, this, [this] {
    model_.HueArrow(true);
    Refresh();
  });

  auto *darkRow = new QHBoxLayout;
  darkRow->addWidget(new QLabel("Darkness"));
  darkness = new QSlider(Qt::Horizontal);
  darkness->setRange(-100, 100);
  darkness->setPageStep(5);
  darknessLabel = new QLabel;
  darknessLabel->setMinimumWidth(36);
  darkRow->addWidget(darkness, 1);
  darkRow->addWidget(darknessLabel);
  auto *reset = Button("Reset");
  darkRow->addWidget(reset);
  v->addLayout(darkRow);
  connect(darkness, &QSlider::valueChanged, this, [this](int value) {
    if (filling_) return;
    model_.MoveDarkness(value);
    Refresh();
  });
  connect(reset, &QPushButton::clicked, this, [this] {
    model_.ResetHue();
    Refresh();
  });
  hueStrip = new QLabel;
  v->addWidget(hueStrip, 0, Qt::AlignHCenter);

  auto *countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel("How many patches to show"));
  patchCount = new QSpinBox;
  // As with the nudge slider, this must come before the connect: the minimum of 2 lifts the
  // initial 0, and that change must not reach the model as a choice of patches.
  patchCount->setRange(2, 15);
  countRow->addWidget(patchCount);
  countRow->addStretch();
  v->addLayout(countRow);
  connect(patchCount, &QSpinBox::valueChanged, this, [this](int n) {
    if (filling_) return;
    model_.SetPatchCount(n);
    Refresh();
  });
  auto *patches = new QGridLayout;
  patches->setHorizontalSpacing(4);
  patches->addWidget(new QLabel("RGB Originals"), 0, 0);
  patches->addWidget(new QLabel("Reproduction"), 0, 1);
  originals = new PictureLabel;
  reproduction = new PictureLabel;
  // Unlike the preview, these pictures keep the top left alignment of PictureLabel, so the click
  // needs no offset.
  originals->clicked = [this](int x, int y) {
    model_.Pick(PickSource::Originals, x, y);
    Refresh();
  };
  reproduction->clicked = [this](int x, int y) {
    model_.Pick(PickSource::Reproduction, x, y);
    Refresh();
  };
  patches->addWidget(originals, 1, 0);
  patches->addWidget(reproduction, 1, 1);
  v->addLayout(patches);
  hueBar = new PictureLabel;
  hueBar->setMouseTracking(true);
  hueBar->clicked = [this](int x, int y) {
    model_.Pick(PickSource::HueBar, x, y);
    Refresh();
  };
  // Hovering only asks the model for a hint, so there is no Refresh. Showing the tip directly
  // makes it follow the mouse without Qt's usual delay; while the bar is hidden just the stored
  // tip changes.
  hueBar->hovered = [this](int x, int) {
    const QString hint = Text(model_.HueBarHint(x));
    hueBar->setToolTip(hint);
    if (hueBar->isVisible()) QToolTip::showText(QCursor::pos(), hint, hueBar);
  };
  v->addWidget(hueBar, 0, Qt::AlignHCenter);
  reproducedBar = new QLabel;
  v->addWidget(reproducedBar, 0, Qt::AlignHCenter);
  auto *graphButton = Button("Show Graph of current Settings");
  connect(graphButton, &QPushButton::clicked, this, [this] { Run(SoftProofCommand::ShowGraph); });
  v->addWidget(graphButton);
  v->addStretch();
  return page;
}

QWidget *SoftProofWindow::MakeOptionsPage() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  v->setSpacing(4);
  section = new QLabel;
  v->addWidget(section, 0, Qt::AlignHCenter);
  sectionCaption = new QLabel;
  sectionCaption->setAlignment(Qt::AlignHCenter);
  v->addWidget(sectionCaption);
  auto *legendRow = new QHBoxLayout;
  for (auto &l : legend) {
    l = new QLabel;
    legendRow->addWidget(l);
  }
  v->addLayout(legendRow);
  auto *grid = new QGridLayout;
  const std::pair<const char *, SoftProofCommand> commands[] = {
      {"Open GMA", SoftProofCommand::OpenGma},         {"Save GMA", SoftProofCommand::SaveGma},
      {"Make Default", SoftProofCommand::MakeDefault}, {"Advanced", SoftProofCommand::Advanced},
      {"Calibration", SoftProofCommand::Calibration},  {"UCR / GCR", SoftProofCommand::UcrGcr},
      {"Samples", SoftProofCommand::Samples},          {"Thumbnail", SoftProofCommand::Thumbnail}};
  int i = 0;
  for (const auto &[text, command] : commands) {
    auto *b = Button(text);
    if (command == SoftProofCommand::Thumbnail) b->setToolTip("Print Thumbnail Preview");
    // command is a structured binding that refers to the local table, which is gone once the page
    // is built. The handler needs its own copy.
    const SoftProofCommand c = command;
    connect(b, &QPushButton::clicked, this, [this, c] { Run(c); });
    grid->addWidget(b, i / 2, i % 2);
    ++i;
  }
  v->addLayout(grid);
  v->addStretch();
  return page;
}

void SoftProofWindow::Run(SoftProofCommand command) {
  model_.Command(command);
  Refresh();
}

// These keys are matched exactly and differ from the tab captions. Their positions are used as tab
// indexes, so the order must follow the addTab calls.
QStringList SoftProofWindow::pages() const {
  return {QStringLiteral("image"), QStringLiteral("colortune"), QStringLiteral("options")};
}

// False means the key is unknown, and then nothing changes. True means only that the key was
// found, as OpenPage keeps the current tab when the wanted one is disabled.
bool SoftProofWindow::showPage(const QString &page) {
  const int index = static_cast<int>(pages().indexOf(page));
  if (index < 0) return false;
  OpenPage(index);
  return true;
}

// The wide form goes through the model, since the next Refresh would otherwise set the window back
// to the model's form. Refreshing first also brings the tabs' enabled state up to date before it
// is tested.
void SoftProofWindow::OpenPage(int index) {
  model_.SetWide(true);
  Refresh();
  if (pages_->isTabEnabled(index)) pages_->setCurrentIndex(index);
}

void SoftProofWindow::SetForm(bool wide) {
  // The wide form is at least its usual width, wider where the pages'
  // captions in this font need more beside the left column.
  int width = kSoftProofNarrowWidth;
  if (wide) {
    const QMargins m = layout()->contentsMargins();
    // Adds up what the row needs: both margins, the fixed left column, the gap and the narrowest
    // the pages can be. With margins of 6 and 6 that is kSoftProofNarrowWidth - 4 plus the gap and
    // the pages.
    width = std::max(kSoftProofWideWidth, m.left() + caption->parentWidget()->minimumWidth() +
                                              row_->spacing() + pages_->minimumSizeHint().width() +
                                              m.right());
  }
  // Refresh calls this after nearly any action. Without the early return, a window the user has
  // moved would jump back to the middle of the screen each time.
  if (this->width() == width && pages_->isVisible() == wide) return;
  pages_->setVisible(wide);
  hideButton->setEnabled(wide);
  setFixedWidth(width);
  if (isVisible()) {
    if (const QScreen *s = screen()) {
      const QRect area = s->availableGeometry();
      // Centres the new width on the screen and keeps the height position. On an area 1920 wide
      // starting at 0 the centre is 959, so a window 800 wide goes to x 559.
      move(area.center().x() - width / 2, y());
    }
  }
}

// Shows one snapshot of the model's view. filling_ stays true until the last widget is set, so the
// valueChanged handlers treat these values as display and not as input.
void SoftProofWindow::Refresh() {
  filling_ = true;
  const SoftProofView v = model_.View();
  setWindowTitle(Text(v.title));
  caption->setText(Text(v.caption));
  // The list is rebuilt each time, which drops the user's selection; the box then shows the first
  // entry the model gives. With an empty list nothing is selected.
  printModes->clear();
  for (const auto &m : v.printModes) printModes->addItem(Text(m));
  printModes->setCurrentIndex(0);
  for (int i = 0; i < kQuickButtons; ++i) quickButtons[i]->setEnabled(v.quickEnabled[i]);
  preview->setPixmap(ToPixmap(v.preview));
  addButton->setEnabled(v.addEnabled);
  intentStatus->setText(Text(v.intentStatus));
  pickStatus->setText(Text(v.pickStatus));
  // A method that shows colours unmapped has nothing to tune.
  for (int i = 0; i < 2; ++i) {
    pages_->setTabEnabled(i, v.tuningPages);
    pages_->setTabVisible(i, v.tuningPages);
    pageButtons[i]->setVisible(v.tuningPages);
  }
  // The loop above hides the first two tabs, so Options is the one page left to show.
  if (!v.tuningPages) pages_->setCurrentIndex(2);

  for (int i = 0; i < kImageSliders; ++i) {
    sliders[i]->setValue(v.sliders[i]);
    sliderLabels[i]->setText(Text(v.sliderLabels[i]));
  }
  nudge->setValue(v.nudge);
  nudgeLabel->setText(QString::number(v.nudge) + " %");

  hueName->setText(Text(v.hueName));
  hueSwatch->setPixmap(ToPixmap(v.hueSwatch));
  hueShift->setValue(v.hueShift);
  hueShiftLabel->setText(Text(v.hueShiftLabel));
  hueShiftMarker->setText(Text(v.hueShiftMarker));
  darkness->setValue(v.darkness);
  darknessLabel->setText(Text(v.darknessLabel));
  hueStrip->setPixmap(ToPixmap(v.hueStrip));
  patchCount->setValue(v.patchCount);
  originals->setPixmap(ToPixmap(v.originals));
  reproduction->setPixmap(ToPixmap(v.reproduction));
  hueBar->setPixmap(ToPixmap(v.hueBar));
  reproducedBar->setPixmap(ToPixmap(v.reproducedBar));

  section->setPixmap(ToPixmap(v.section));
  sectionCaption->setText(Text(v.sectionCaption));
  for (std::size_t i = 0; i < legend.size(); ++i) {
    // There are two labels, whatever the model sends: a missing entry clears its label, so no text
    // from an earlier view remains, and entries beyond the second are not shown.
    if (i >= v.sectionLegend.size()) {
      legend[i]->clear();
      continue;
    }
    const auto &l = v.sectionLegend[i];
    // The label shows rich text, so the entry is escaped to keep characters such as < and &
    // literal. It is also inserted last, because a %1 inside it would otherwise be replaced by a
    // later arg().
    legend[i]->setText(QStringLiteral("<span style=\"background-color:rgb(%1,%2,%3)\">"
                                      "&nbsp;&nbsp;&nbsp;&nbsp;</span> %4")
                           .arg(l.r)
                           .arg(l.g)
                           .arg(l.b)
                           .arg(Text(l.text).toHtmlEscaped()));
  }
  // Comes after the texts and pictures because the wide form is measured from the pages' minimum
  // size, which depends on them.
  SetForm(v.wide);
  filling_ = false;
}

// The model takes over the settings first, while the dialog is still open; the base call then
// closes it with the accepted result.
void SoftProofWindow::accept() {
  model_.Accept();
  QDialog::accept();
}

// QDialog also calls this for Escape and for the title bar's close button, so leaving in those
// ways cancels in the model just as the Cancel button does.
void SoftProofWindow::reject() {
  model_.Cancel();
  QDialog::reject();
}

ColourGraphWindow::ColourGraphWindow(ColourGraphModel &model) : model_(model) {
  auto *v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  graph = new QLabel;
  graph->setMinimumSize(120, 80);
  // The label ignores its picture's size, so the window decides how large the graph is and the
  // graph never pushes the window's size.
  graph->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  v->addWidget(graph);
  resize(480, 300);
  refresh();
}

void ColourGraphWindow::refresh() {
  setWindowTitle(Text(model_.Title()));
  // The picture is drawn for the label's present size rather than scaled. The lower limit of 1
  // keeps a collapsed label from asking for an empty picture.
  graph->setPixmap(
      ToPixmap(model_.Graph(std::max(graph->width(), 1), std::max(graph->height(), 1))));
}

void ColourGraphWindow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  refresh();
}

// This is a plain QWidget, which has no Escape handling like that of QDialog, so the key is
// handled here; other keys go on to the base class.
void ColourGraphWindow::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ColourGraphWindow::closeEvent(QCloseEvent *event) {
  QWidget::closeEvent(event);
  // Closing a QWidget only hides it by default, so disposal is requested here. This covers Escape
  // as well, since that key goes through close().
  DisposeLater(this);
}

namespace {

std::unique_ptr<Window> MakeSoftProof(WindowModel &model) {
  // The cast is unchecked: the model passed for this key must really be a SoftProofModel. The
  // window keeps a reference to it and does not own it.
  return std::make_unique<SoftProofWindow>(static_cast<SoftProofModel &>(model));
}

std::unique_ptr<Window> MakeGraph(WindowModel &model) {
  return std::make_unique<ColourGraphWindow>(static_cast<ColourGraphModel &>(model));
}

// These objects are constructed when the program's static data is set up, before any window can be
// asked for by key. Each key must stay paired with the factory that casts to the matching model
// type.
const Registration softProof("softproof", MakeSoftProof);
const Registration colourGraph("colour-graph", MakeGraph);

}  // namespace
}  // namespace kv::ui::qt

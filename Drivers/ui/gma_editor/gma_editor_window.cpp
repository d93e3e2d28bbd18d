/*
 * Lays out the gamut mapping editor and keeps it in step with its model. The constructor builds
 * the widgets once and connects each to a model call; the handlers hold no record data of their
 * own. After nearly every action refresh takes one new view from the model and rewrites the
 * widgets from it, so a change in one place shows everywhere. filling_ is set during that rewrite,
 * because many Qt setters emit the same signals as a user's edit. Commands from menus and buttons
 * meet in Run. The window registers itself under a name through a factory at the end.
 */
#include "Drivers/ui/gma_editor/gma_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Drivers/ui/gma_editor/gma_picture_label.h"
#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {
namespace {

using C = GmaEditorCommand;

// Model strings are in the local 8-bit encoding; edits are converted back with toLocal8Bit, so
// both directions must stay matched.
QString Text(const std::string &s) {
  return QString::fromLocal8Bit(s.c_str());
}

// Draws the texts over the converted picture. A text's y is its top edge while drawText expects
// the baseline, so the ascent is added: y 20 with an ascent of 12 draws at 32. A null pixmap is
// returned early because QPainter cannot paint on one.
QPixmap WithTexts(const Picture &p, const std::vector<GmaPictureText> &texts) {
  QPixmap pixmap = ToPixmap(p);
  if (pixmap.isNull() || texts.empty()) return pixmap;
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  const QFontMetrics metrics(painter.font());
  for (const auto &t : texts) painter.drawText(QPoint(t.x, t.y + metrics.ascent()), Text(t.text));
  return pixmap;
}

// A swatch that is not shown takes the window's own background, so it reads as an empty frame and
// not as black or white.
void ShowSwatch(QLabel *label, const GmaSwatch &s) {
  if (!s.shown) {
    label->setStyleSheet(QStringLiteral("background: palette(window); border: 1px solid grey;"));
    return;
  }
  label->setStyleSheet(QStringLiteral("background: rgb(%1,%2,%3); border: 1px solid grey;")
                           .arg(s.r)
                           .arg(s.g)
                           .arg(s.b));
}

}  // namespace

// The view taken here supplies only what stays fixed for the window's life: parameter names,
// slider captions and the entries of the method, intent and section lists. Values that change are
// left to refresh, which must come last because it dereferences every widget created above it.
GmaEditorWindow::GmaEditorWindow(GmaEditorModel &model) : model_(model) {
  const GmaEditorView view = model_.View();
  auto *outer = new QVBoxLayout(this);
  auto *menus = new QMenuBar;
  outer->setMenuBar(menus);
  const auto entries = [this](QMenu *menu, std::initializer_list<std::pair<const char *, C>> list) {
    for (const auto &[text, command] : list) {
      // Copied to a plain variable because a C++17 lambda cannot capture a structured binding.
      const C c = command;
      menu->addAction(QString::fromLatin1(text), this, [this, c] { Run(c); });
    }
  };
  entries(menus->addMenu(QStringLiteral("&File")), {{"Open Profile...", C::OpenProfile},
                                                    {"Save GBD...", C::SaveGbd},
                                                    {"Save GBD in Profile", C::SaveGbdInProfile},
                                                    {"Edit Current", C::EditCurrent}});
  // Starts empty; the parameter loop below adds one entry per parameter button.
  editMenu = menus->addMenu(QStringLiteral("&Edit"));
  entries(menus->addMenu(QStringLiteral("&Gamut")), {{"Smooth Ha", C::SmoothHa},
                                                     {"Smooth La", C::SmoothLa},
                                                     {"Smooth Ink", C::SmoothInk},
                                                     {"Set Min Angle...", C::SetMinAngle},
                                                     {"Recalc Polar", C::RecalcPolar},
                                                     {"CRT", C::Crt},
                                                     {"Set View", C::SetView},
                                                     {"Set BP crt...", C::SetBlackPointCrt},
                                                     {"Clear Black Locus", C::ClearBlackLocus}});
  entries(menus->addMenu(QStringLiteral("&Preview")),
          {{"Set Preview...", C::SetPreview},
           {"Get Preview BM", C::GetPreviewBm},
           {"Preview from Clipboard", C::PreviewFromClipboard}});

  profileButton = new QPushButton;
  profileButton->setFlat(true);
  profileButton->setStyleSheet(QStringLiteral("text-align: left; color: palette(link);"));
  connect(profileButton, &QPushButton::clicked, this, [this] { Run(C::OpenProfile); });
  outer->addWidget(profileButton);

  auto *columns = new QHBoxLayout;
  outer->addLayout(columns);

  // The left column: hue graph, section, bars.
  auto *left = new QVBoxLayout;
  columns->addLayout(left);
  auto *params = new QHBoxLayout;
  params->setSpacing(2);
  for (int i = 0; i < static_cast<int>(view.parameters.size()); ++i) {
    auto *b = new QPushButton(Text(view.parameters[static_cast<std::size_t>(i)]));
    b->setCheckable(true);
    // Exclusive among sibling buttons, so checking one parameter releases the one before it.
    b->setAutoExclusive(true);
    b->setStyleSheet(QStringLiteral("padding: 2px 4px;"));
    // clicked comes from the user or from click(), not from setChecked, so this handler needs no
    // filling_ guard.
    connect(b, &QPushButton::clicked, this, [this, i] {
      model_.ChooseParameter(i);
      refresh();
    });
    // The menu entry clicks the button instead of calling the model, so both routes share one
    // handler. The first six entries get keys: i = 0 gives F1 and i = 5 gives F6; later ones have
    // no shortcut.
    QAction *entry = editMenu->addAction(b->text(), b, &QPushButton::click);
    if (i < 6) entry->setShortcut(QKeySequence(Qt::Key_F1 + i));
    parameterButtons.push_back(b);
    params->addWidget(b);
  }
  params->addStretch();
  left->addLayout(params);

  auto *graphRow = new QHBoxLayout;
  // Translates label events into the model's mouse kinds. Leave is handled apart, without reading
  // e, and reports -1, -1 as its position. The Ctrl state goes along with the other kinds.
  hueGraph = new GmaPictureLabel([this](GmaPictureLabel::What what, QMouseEvent *e) {
    using W = GmaPictureLabel::What;
    if (what == W::Leave) {
      model_.HueGraphMouse(GmaMouse::Leave, -1, -1, false);
    } else {
      const int x = static_cast<int>(e->position().x()), y = static_cast<int>(e->position().y());
      const bool ctrl = e->modifiers() & Qt::ControlModifier;
      GmaMouse m = GmaMouse::Move;
      if (what == W::Press) m = GmaMouse::Press;
      if (what == W::Release) m = GmaMouse::Release;
      // A move with the left button down becomes Drag; with no button, or only the right one, it
      // stays Move.
      if (what == W::Move && (e->buttons() & Qt::LeftButton)) m = GmaMouse::Drag;
      model_.HueGraphMouse(m, x, y, ctrl);
    }
    if (what == W::Move && !(e->buttons() & Qt::LeftButton)) {
      refresh();  // the hover mark only
    } else {
      Changed();
    }
  });
  hueGraph->setObjectName(QStringLiteral("hueGraph"));
  hueGraph->setFixedSize(kGmaHueGraphWidth, kGmaHueGraphHeight);
  graphRow->addWidget(hueGraph);
  auto *graphButtons = new QVBoxLayout;
  graphButtons->setSpacing(2);
  auto *up = CommandButton("\u25B2", C::StepUp);
  auto *down = CommandButton("\u25BC", C::StepDown);
  for (auto *b : {up, down}) b->setFixedWidth(36);
  graphButtons->addWidget(up);
  graphButtons->addWidget(down);
  for (auto [text, command] :
       std::initializer_list<std::pair<const char *, C>>{{"CLR", C::Clear},
                                                         {"H1", C::ChromaCurves},
                                                         {"Hue", C::Hue},
                                                         {"H", C::ChromaPeaks},
                                                         {"LT", C::Targets},
                                                         {"LS", C::Spreads},
                                                         {"?", C::Windows}}) {
    auto *b = CommandButton(text, command);
    b->setFixedWidth(36);
    graphButtons->addWidget(b);
  }
  graphButtons->addStretch();
  graphRow->addLayout(graphButtons);
  auto *hueBox = new QVBoxLayout;
  hueBox->addWidget(new QLabel(QStringLiteral("Hue")));
  hueSpin = new QSpinBox;
  // The range is set before connecting, and wrapping makes a step up from 359 land on 0.
  hueSpin->setRange(0, 359);
  hueSpin->setWrapping(true);
  connect(hueSpin, &QSpinBox::valueChanged, this, [this](int v) {
    // valueChanged also fires when refresh sets the hue; without this check the model would be
    // written from its own view and refresh would re-enter itself.
    if (filling_) return;
    model_.SetHue(v);
    refresh();
  });
  hueBox->addWidget(hueSpin);
  hueBox->addStretch();
  graphRow->addLayout(hueBox);
  graphRow->addStretch();
  left->addLayout(graphRow);

  section = new GmaPictureLabel([this](GmaPictureLabel::What what, QMouseEvent *e) {
    // Only presses matter here; moves, releases and leaving are dropped before e is read.
    if (what != GmaPictureLabel::What::Press) return;
    model_.SectionClick(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
    refresh();
  });
  section->setFixedSize(kGmaSectionWidth, kGmaSectionHeight);
  auto *sectionRow = new QHBoxLayout;
  sectionRow->addWidget(section);
  auto *sectionButtons = new QVBoxLayout;
  sectionButtons->addWidget(CommandButton("DrawRGB", C::DrawRgb));
  toggles[static_cast<int>(GmaEditorToggle::Mapped)] = new QCheckBox(QStringLiteral("Mapped"));
  sectionButtons->addWidget(toggles[static_cast<int>(GmaEditorToggle::Mapped)]);
  sectionButtons->addStretch();
  sectionRow->addLayout(sectionButtons);
  sectionRow->addStretch();
  left->addLayout(sectionRow);

  auto *barsRow = new QHBoxLayout;
  bars = new GmaPictureLabel([this](GmaPictureLabel::What what, QMouseEvent *e) {
    if (what != GmaPictureLabel::What::Press) return;
    model_.BarsClick(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()));
    Changed();
  });
  bars->setFixedSize(kGmaBarsWidth, kGmaBarsHeight);
  barsRow->addWidget(bars);
  barsRow->addWidget(new QLabel(QStringLiteral("No. Bars")));
  barCount = new QSpinBox;
  // Must precede the connect: a minimum of 1 lifts the initial 0 to 1 and emits valueChanged,
  // which would set the model's bar count to 1 while the window is still being built.
  barCount->setRange(1, 90);
  connect(barCount, &QSpinBox::valueChanged, this, [this](int v) {
    if (filling_) return;
    model_.SetBarCount(v);
    refresh();
  });
  barsRow->addWidget(barCount);
  barsRow->addStretch();
  left->addLayout(barsRow);
  left->addStretch();

  // The middle column: the record's values and the record commands.
  auto *middle = new QVBoxLayout;
  columns->addLayout(middle);
  auto *values = new QGroupBox(QStringLiteral("Global"));
  auto *grid = new QGridLayout(values);
  // Row i ties together caption i, slider i, its value label and the index passed to SetSlider, so
  // these must keep one order.
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(new QLabel(Text(view.sliderCaptions[static_cast<std::size_t>(i)])), i, 0);
    auto *s = new QSlider(Qt::Horizontal);
    s->setRange(0, 100);
    s->setMinimumWidth(140);
    connect(s, &QSlider::valueChanged, this, [this, i](int v) {
      if (filling_) return;
      model_.SetSlider(i, v);
      Changed();
    });
    sliders[static_cast<std::size_t>(i)] = s;
    grid->addWidget(s, i, 1);
    sliderLabels[static_cast<std::size_t>(i)] = new QLabel;
    sliderLabels[static_cast<std::size_t>(i)]->setMinimumWidth(24);
    grid->addWidget(sliderLabels[static_cast<std::size_t>(i)], i, 2);
  }
  middle->addWidget(values);

  auto *form = new QGridLayout;
  methodList = new QComboBox;
  for (const auto &m : view.methods) methodList->addItem(Text(m));
  // activated reports user choices only, so setCurrentIndex in refresh does not reach this handler
  // and no guard is needed. The intent list below relies on the same rule.
  connect(methodList, &QComboBox::activated, this, [this](int i) {
    model_.SetMethod(i);
    Changed();
  });
  intentList = new QComboBox;
  for (const auto &m : view.intents) intentList->addItem(Text(m));
  connect(intentList, &QComboBox::activated, this, [this](int i) {
    model_.SetIntent(i);
    refresh();
  });
  sectionList = new QComboBox;
  sectionList->setEditable(true);
  for (const auto &s : view.sections) sectionList->addItem(Text(s));
  // Connected after the items are added, since the first item added to an empty list changes the
  // current text and would be stored as the section. The signal fires for typing as well as
  // choosing, so the model follows each keystroke; no refresh follows, which leaves the text being
  // typed alone.
  connect(sectionList, &QComboBox::currentTextChanged, this, [this](const QString &t) {
    if (filling_) return;
    model_.SetSection(t.toLocal8Bit().toStdString());
  });
  description = new QLineEdit;
  // The limit counts QString characters, before the text is converted to local 8-bit.
  description->setMaxLength(40);
  // textEdited fires for user input only, so setText in refresh is not sent back to the model.
  connect(description, &QLineEdit::textEdited, this,
          [this](const QString &t) { model_.SetDescription(t.toLocal8Bit().toStdString()); });
  form->addWidget(new QLabel(QStringLiteral("Method")), 0, 0);
  form->addWidget(methodList, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("Intent")), 1, 0);
  form->addWidget(intentList, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("Section")), 2, 0);
  form->addWidget(sectionList, 2, 1);
  form->addWidget(new QLabel(QStringLiteral("Description")), 3, 0);
  form->addWidget(description, 3, 1);
  middle->addLayout(form);

  auto *recordButtons = new QGridLayout;
  recordButtons->addWidget(CommandButton("Write to Profile", C::WriteToProfile), 0, 0);
  recordButtons->addWidget(CommandButton("Read from Profile", C::ReadFromProfile), 0, 1);
  recordButtons->addWidget(CommandButton("Copy to Clipboard", C::CopyToClipboard), 1, 0);
  recordButtons->addWidget(CommandButton("Reset", C::Reset), 1, 1);
  middle->addLayout(recordButtons);

  auto *presets = new QHBoxLayout;
  const char *intentNames[4] = {"Df", "Ac", "St", "Ph"};
  for (int i = 0; i < 4; ++i) {
    auto *b = new GmaButton(QString::fromLatin1(intentNames[i]));
    b->setToolTip(QStringLiteral("Click: build and write the preset; right click: read it"));
    b->setFixedWidth(36);
    // A plain click passes false; the clickedWith handler below passes true whatever button it is
    // told about.
    connect(b, &QPushButton::clicked, this, [this, i] {
      model_.IntentButton(i, false);
      Changed();
    });
    b->clickedWith = [this, i](Qt::MouseButton) {
      model_.IntentButton(i, true);
      Changed();
    };
    intentButtons[static_cast<std::size_t>(i)] = b;
    presets->addWidget(b);
  }
  presets->addSpacing(12);
  for (int i = 0; i < 2; ++i) {
    auto *b = new GmaButton(QString::number(i + 1));
    b->setToolTip(QStringLiteral("Right click: store the record; click: recall it"));
    b->setFixedWidth(30);
    connect(b, &QPushButton::clicked, this, [this, i] {
      model_.MemoryButton(i, false);
      Changed();
    });
    b->clickedWith = [this, i](Qt::MouseButton button) {
      // Unlike the intent buttons, this one looks at the button: right passes true, and any other
      // passes false just as a plain click does.
      model_.MemoryButton(i, button == Qt::RightButton);
      Changed();
    };
    memoryButtons[static_cast<std::size_t>(i)] = b;
    presets->addWidget(b);
  }
  auto *keep = CommandButton("Keep", C::Keep);
  auto *back = CommandButton("Back", C::BringBack);
  keep->setToolTip(QStringLiteral("Keep a copy of the record"));
  back->setToolTip(QStringLiteral("Bring the kept copy back"));
  presets->addWidget(keep);
  presets->addWidget(back);
  presets->addStretch();
  middle->addLayout(presets);

  auto *gamutBox = new QGroupBox(QStringLiteral("Gamut"));
  auto *gamutGrid = new QGridLayout(gamutBox);
  const std::pair<const char *, C> gamutCommands[] = {{"Save GBD", C::SaveGbd},
                                                      {"Save GBD in Profile", C::SaveGbdInProfile},
                                                      {"Smooth Ha", C::SmoothHa},
                                                      {"Smooth La", C::SmoothLa},
                                                      {"Smooth Ink", C::SmoothInk},
                                                      {"Set Min Angle", C::SetMinAngle},
                                                      {"Recalc Polar", C::RecalcPolar},
                                                      {"CRT", C::Crt},
                                                      {"Set View", C::SetView},
                                                      {"Set BP crt", C::SetBlackPointCrt},
                                                      {"Clear Black Locus", C::ClearBlackLocus},
                                                      {"Edit Current", C::EditCurrent}};
  // Fills two columns row by row: entry 4, Smooth Ink, goes to row 2, column 0, and entry 5 beside
  // it in column 1.
  int n = 0;
  for (const auto &[text, command] : gamutCommands) {
    gamutGrid->addWidget(CommandButton(text, command), n / 2, n % 2);
    ++n;
  }
  minAngleText = new QLabel;
  // n / 2 + 1 stays below the last command row for an even or odd count. Here n is 12, the
  // commands fill rows 0 to 5, and the text spans both columns of row 7.
  gamutGrid->addWidget(minAngleText, n / 2 + 1, 0, 1, 2);
  middle->addWidget(gamutBox);
  middle->addStretch();

  // The right column: preview, swatches, inspection.
  auto *right = new QVBoxLayout;
  columns->addLayout(right);
  preview = new GmaPictureLabel([this](GmaPictureLabel::What what, QMouseEvent *e) {
    if (what != GmaPictureLabel::What::Press) return;
    model_.PreviewClick(static_cast<int>(e->position().x()), static_cast<int>(e->position().y()),
                        e->button() == Qt::RightButton);
    Changed();
  });
  preview->setMinimumSize(160, 120);
  preview->setToolTip(
      QStringLiteral("Click: pick a colour; right click: a new preview from the clipboard"));
  right->addWidget(preview);
  auto *previewButtons = new QGridLayout;
  previewButtons->addWidget(CommandButton("Set Preview", C::SetPreview), 0, 0);
  previewButtons->addWidget(CommandButton("Get Preview BM", C::GetPreviewBm), 0, 1);
  const std::pair<GmaEditorToggle, const char *> checks[] = {
      {GmaEditorToggle::QuickMap, "Quick map"},
      {GmaEditorToggle::DrawPreview, "DrawPreview"},
      {GmaEditorToggle::LcMap, "LC Map"},
      {GmaEditorToggle::Mon, "Mon"},
      {GmaEditorToggle::Gm, "GM"},
      {GmaEditorToggle::Lut, "LUT"}};
  // Starts at 2 because the two buttons above occupy row 0; Quick map lands in row 1, column 0,
  // and LUT, at k = 7, in row 3, column 1.
  int k = 2;
  for (const auto &[which, text] : checks) {
    toggles[static_cast<int>(which)] = new QCheckBox(QString::fromLatin1(text));
    previewButtons->addWidget(toggles[static_cast<int>(which)], k / 2, k % 2);
    ++k;
  }
  // Runs once all the boxes exist: Mapped comes from the section row and the others from checks. A
  // new toggle needs its box created before this loop, or its slot is still null here and in
  // refresh.
  for (int t = 0; t < kGmaToggleCount; ++t) {
    connect(toggles[static_cast<std::size_t>(t)], &QCheckBox::toggled, this, [this, t](bool on) {
      if (filling_) return;
      model_.SetToggle(static_cast<GmaEditorToggle>(t), on);
      Changed();
    });
  }
  right->addLayout(previewButtons);

  auto *swatches = new QHBoxLayout;
  pickedSwatch = new QLabel;
  reproducedSwatch = new QLabel;
  for (auto *s : {pickedSwatch, reproducedSwatch}) s->setFixedSize(48, 32);
  auto *pick = new QPushButton(QStringLiteral("Colour..."));
  connect(pick, &QPushButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(Qt::white, this, QStringLiteral("Pick a Colour"));
    // Cancelling the colour dialog returns an invalid colour; the model is then left untouched.
    if (!c.isValid()) return;
    model_.PickColour(c.red(), c.green(), c.blue());
    Changed();
  });
  swatches->addWidget(pickedSwatch);
  swatches->addWidget(reproducedSwatch);
  swatches->addWidget(pick);
  swatches->addStretch();
  right->addLayout(swatches);

  auto *inspectRow = new QHBoxLayout;
  inspectRow->addWidget(CommandButton("INSPECT", C::Inspect));
  inspectRow->addWidget(CommandButton("Load", C::Load));
  inspectRow->addStretch();
  right->addLayout(inspectRow);
  inspection = new QPlainTextEdit;
  inspection->setReadOnly(true);
  inspection->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  inspection->setMinimumSize(340, 236);
  inspection->setLineWrapMode(QPlainTextEdit::NoWrap);
  right->addWidget(inspection);
  auto *inks = new QGridLayout;
  for (int i = 0; i < kGmaInkCount; ++i) {
    auto *bar = new QProgressBar;
    bar->setRange(0, 255);
    bar->setTextVisible(false);
    bar->setOrientation(Qt::Vertical);
    bar->setFixedSize(18, 70);
    inkBars[static_cast<std::size_t>(i)] = bar;
    inkLabels[static_cast<std::size_t>(i)] = new QLabel;
    inks->addWidget(bar, 0, i, Qt::AlignHCenter);
    inks->addWidget(inkLabels[static_cast<std::size_t>(i)], 1, i, Qt::AlignHCenter);
  }
  right->addLayout(inks);
  right->addStretch();

  auto *bottom = new QHBoxLayout;
  statusText = new QLabel;
  statusText->setFrameShape(QFrame::StyledPanel);
  bottom->addWidget(statusText, 1);
  auto *close = new QPushButton(QStringLiteral("Close"));
  close->setObjectName(QStringLiteral("close"));
  // Closing is an accept, as in reject: there is no pending state to throw away.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  bottom->addWidget(close);
  outer->addLayout(bottom);

  // First fill: until here the labels, pictures and values are still blank or at Qt's defaults.
  refresh();
}

GmaEditorWindow::~GmaEditorWindow() = default;

// The editor works on the record in place: however it is closed, it is done.
void GmaEditorWindow::reject() {
  // Escape and the title bar's close button arrive here, so the dialog's result is Accepted for
  // them too.
  QDialog::accept();
}

// Makes a button that runs the command and records it for Button to find. The text is read as
// UTF-8, which the arrow captions need. The caller must put the button into a layout, which gives
// it its parent and so its owner.
QPushButton *GmaEditorWindow::CommandButton(const char *text, GmaEditorCommand command) {
  auto *b = new QPushButton(QString::fromUtf8(text));
  connect(b, &QPushButton::clicked, this, [this, command] { Run(command); });
  commandButtons.emplace_back(command, b);
  return b;
}

// Returns the first button recorded for the command. Menu entries and profileButton are not made
// by CommandButton, so OpenProfile and PreviewFromClipboard give nullptr.
QPushButton *GmaEditorWindow::Button(GmaEditorCommand command) const {
  for (const auto &[c, b] : commandButtons)
    if (c == command) return b;
  return nullptr;
}

// The model acts first and the window is redrawn afterwards, so the view read by refresh already
// holds the command's result.
void GmaEditorWindow::Run(GmaEditorCommand command) {
  model_.Run(command);
  Changed();
}

// Follows actions such as commands, slider moves and toggles; hovering, the hue and the bar count
// call refresh directly. Both routes redraw the whole window.
void GmaEditorWindow::Changed() {
  refresh();
}

// Copies the model's state into the widgets. Everything comes from the single view v, so the
// widgets agree with one another. filling_ must be raised before the first setter and lowered
// after the last; a return in between would leave it set, and the guarded widgets would then
// ignore the user.
void GmaEditorWindow::refresh() {
  const GmaEditorView v = model_.View();
  filling_ = true;
  setWindowTitle(Text(v.title));
  profileButton->setText(Text(v.profileLabel));
  for (int i = 0; i < 5; ++i) {
    // When the value differs this emits valueChanged, and the filling_ check in the handler stops
    // it from returning to SetSlider. QSlider clamps to 0 to 100, so the picture may be clamped
    // while the model keeps its value.
    sliders[static_cast<std::size_t>(i)]->setValue(v.sliders[static_cast<std::size_t>(i)]);
    sliderLabels[static_cast<std::size_t>(i)]->setText(
        Text(v.sliderLabels[static_cast<std::size_t>(i)]));
  }
  methodList->setCurrentIndex(v.method);
  intentList->setCurrentIndex(v.intent);
  // Written only when different, because setEditText would move the cursor on every refresh while
  // the user types.
  if (sectionList->currentText() != Text(v.section)) sectionList->setEditText(Text(v.section));
  // A focused field keeps its text so that typing is not disturbed; it is brought up to date by
  // the first refresh after the focus has moved on.
  if (!description->hasFocus()) description->setText(Text(v.description));
  // Qt does not uncheck the checked member of an exclusive group directly; checking the new one
  // releases it. An index that matches no button therefore leaves the former one checked.
  for (int i = 0; i < static_cast<int>(parameterButtons.size()); ++i)
    parameterButtons[static_cast<std::size_t>(i)]->setChecked(i == v.parameter);
  hueSpin->setValue(v.hue);
  barCount->setValue(v.barCount);
  hueGraph->setPixmap(WithTexts(v.hueGraph, v.hueGraphTexts));
  section->setPixmap(ToPixmap(v.gamutSection));
  bars->setPixmap(ToPixmap(v.bars));
  if (v.preview.Empty()) {
    preview->setText(QStringLiteral("No preview"));
  } else {
    preview->setPixmap(ToPixmap(v.preview));
  }
  // setChecked emits toggled on a change, which the filling_ check in the handler swallows.
  for (int t = 0; t < kGmaToggleCount; ++t)
    toggles[static_cast<std::size_t>(t)]->setChecked(v.toggles[static_cast<std::size_t>(t)]);
  for (int s = 0; s < 2; ++s)
    memoryButtons[static_cast<std::size_t>(s)]->setStyleSheet(
        v.slotFilled[static_cast<std::size_t>(s)] ? QStringLiteral("font-weight: bold;")
                                                  : QString());
  ShowSwatch(pickedSwatch, v.picked);
  ShowSwatch(reproducedSwatch, v.reproduced);
  minAngleText->setText(QStringLiteral("Min Angle: %1").arg(Text(v.minAngle)));
  QStringList lines;
  for (const auto &l : v.inspection) lines << Text(l);
  // setPlainText resets the cursor, selection and scrolling, so unchanged text is left in place
  // and can still be read or selected across refreshes.
  if (inspection->toPlainText() != lines.join('\n')) inspection->setPlainText(lines.join('\n'));
  for (int i = 0; i < kGmaInkCount; ++i) {
    // QProgressBar ignores values outside its range, so an ink outside 0 to 255 would leave the
    // bar at its former level.
    inkBars[static_cast<std::size_t>(i)]->setValue(v.inks[static_cast<std::size_t>(i)]);
    inkLabels[static_cast<std::size_t>(i)]->setText(Text(v.inkLabels[static_cast<std::size_t>(i)]));
  }
  statusText->setText(Text(v.status));
  // v.beeps is a running total and beeps_ the number already sounded. With beeps_ at 2 and a total
  // of 4, two beeps sound and beeps_ becomes 4, so the next refresh is silent unless the total
  // grows.
  for (; beeps_ < v.beeps; ++beeps_) QApplication::beep();
  filling_ = false;
}

namespace {

// The cast is unchecked: the model passed in must be a GmaEditorModel, and since the window keeps
// a reference to it, it must outlive the window.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<GmaEditorWindow>(static_cast<GmaEditorModel &>(model));
}

// Built during static initialisation, which ties the name to Make without any call from the window
// code.
const Registration registration("gma-editor", Make);

}  // namespace
}  // namespace kv::ui::qt

/*
 * Builds the tabbed printer settings dialog and keeps it in step with a SettingsModel, which holds
 * the values. User input typically runs from a widget signal through Press, Choose, Text or Flag
 * into the model, and Refresh then rewrites the widgets from a new view. The refreshing_ flag
 * stops those rewrites from being taken for user input. The page builders create the widgets that
 * Refresh dereferences, so they have to run before the first Refresh. OK closes the dialog only if
 * the model accepts; Cancel tells the model first and then closes.
 */
#include "Drivers/ui/settings/settings_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {

using kv::ui::SettingsButton;
using kv::ui::SettingsChoice;
using kv::ui::SettingsFlag;
using kv::ui::SettingsText;

namespace {

// Model strings are bytes in the local 8-bit encoding. Passing the size keeps embedded zero bytes
// and needs no terminator.
QString Q(const std::string &s) {
  return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}

// The way back from Q. Characters that the local encoding cannot represent do not survive this
// conversion.
std::string S(const QString &s) {
  const QByteArray b = s.toLocal8Bit();
  return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// The label has no parent yet; adding it to a page's layout gives it one, and with it an owner.
QLabel *Wrapped(const QString &text) {
  auto *l = new QLabel(text);
  l->setWordWrap(true);
  return l;
}

// A line edit that reports its text when editing ends (Enter or focus out)
// and puts the model's text back on Escape.
QLineEdit *Edit(QWidget *owner, std::function<void(const QString &)> done) {
  // The owner is the first parent and also the context of the connection; a layout moves the edit
  // to its page later.
  auto *e = new QLineEdit(owner);
  QObject::connect(e, &QLineEdit::editingFinished, owner, [e, done] {
    // isModified() is true only after typing, since setText clears the flag. Tabbing through an
    // untouched field therefore reports nothing, and text written by Refresh does not come back as
    // input.
    if (e->isModified()) {
      // Cleared before the callback, because editingFinished can come twice for one edit, on Enter
      // and again when focus leaves. The second signal then finds nothing to report.
      e->setModified(false);
      done(e->text());
    }
  });
  return e;
}

// Draws the error sign in code: a red disc with a white exclamation mark on a transparent 24 by 24
// square. Refresh uses it for the first tab, the constructor's GeneralPage for the status box.
QPixmap ErrorIcon() {
  QImage img(24, 24, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so the corners outside the disc must be cleared first.
  img.fill(Qt::transparent);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const int dx = x - 12, dy = y - 12;
      // The radius is 11, as 11 * 11 = 121. Pixel (1, 12) gives dx = -11 and 121, so it is red;
      // pixel (0, 12) gives 144 and stays transparent.
      if (dx * dx + dy * dy <= 121) img.setPixel(x, y, qRgb(200, 30, 30));
      // The bar covers rows 5 to 14 and the dot rows 17 and 18, both in columns 11 and 12. This
      // test comes after the disc so that white replaces red.
      if ((x >= 11 && x <= 12 && y >= 5 && y <= 14) || (x >= 11 && x <= 12 && y >= 17 && y <= 18))
        img.setPixel(x, y, qRgb(255, 255, 255));
    }
  return QPixmap::fromImage(img);
}

}  // namespace

// Builds the frame and the pages, fills them with one Refresh and then opens the start page. The
// model pointer is used unchecked from here on, so it must not be null, and it must stay valid
// while the dialog can still call it.
SettingsWindow::SettingsWindow(kv::ui::SettingsModel *model, QWidget *parent)
    : QDialog(parent), model_(model) {
  auto *layout = new QVBoxLayout(this);
  auto *head = new QHBoxLayout;
  version_ = new QLabel;
  QFont bold = version_->font();
  bold.setBold(true);
  version_->setFont(bold);
  signature_ = new QLabel;
  head->addWidget(version_);
  head->addStretch();
  head->addWidget(signature_);
  layout->addLayout(head);
  tabs_ = new QTabWidget;
  // The order of the tabs matters: startPage is used as a tab index below, and Refresh puts the
  // error icon on tab 0. The titles matter too, since SelectPage finds a page by its title.
  tabs_->addTab(GeneralPage(), "General");
  tabs_->addTab(OutputPage(), "Output");
  tabs_->addTab(ProfilesPage(), "Profiles");
  tabs_->addTab(DitherPage(), "Dither");
  tabs_->addTab(GcrPage(), "GCR");
  tabs_->addTab(PropertiesPage(), "Properties");
  tabs_->addTab(PageSizePage(), "Page Size");
  layout->addWidget(tabs_);
  auto *buttons = new QHBoxLayout;
  auto *reset = new QPushButton("Reset Default");
  connect(reset, &QPushButton::clicked, this, [this] { Press(SettingsButton::Reset); });
  auto *help = new QPushButton("Help");
  connect(help, &QPushButton::clicked, this, [this] { Press(SettingsButton::Help); });
  auto *ok = new QPushButton("OK");
  ok->setObjectName("ok");
  // Makes Enter in a text box press OK. Focus stays in the box then, which is why accept()
  // collects its text itself.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &SettingsWindow::accept);
  auto *cancel = new QPushButton("Cancel");
  cancel->setObjectName("cancel");
  connect(cancel, &QPushButton::clicked, this, &SettingsWindow::reject);
  buttons->addWidget(reset);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  // Has to follow the page builders, because it writes to widgets that they create.
  Refresh();
  tabs_->setCurrentIndex(static_cast<int>(model_->View().startPage));
}

// Makes a button whose click goes through Press, so the model acts first and the widgets are
// reread afterwards. The button gets its parent when the caller puts it in a layout.
QPushButton *SettingsWindow::Button(const QString &text, SettingsButton b, const QString &hint) {
  auto *button = new QPushButton(text);
  if (!hint.isEmpty()) button->setToolTip(hint);
  connect(button, &QPushButton::clicked, this, [this, b] { Press(b); });
  return button;
}

// The lambda keeps the topic as a bare pointer, so the text must outlive the button. The page
// builders pass string literals, which do.
QPushButton *SettingsWindow::MoreInfo(const char *topic) {
  auto *button = new QPushButton("More Info...");
  connect(button, &QPushButton::clicked, this, [this, button, topic] {
    // The top right corner of the button in screen coordinates, worked out at click time because
    // the window may have moved since it was built.
    const QPoint at = button->mapToGlobal(QPoint(button->width(), 0));
    model_->MoreInfo(topic, at.x(), at.y());
  });
  // Refresh enables or disables this list as a group from helpEnabled. A help button left out of
  // it would not follow that state.
  helpButtons_.push_back(button);
  return button;
}

// Adds a menu entry that goes through Press and joins sheetActions_, so Refresh greys it when
// sheetsEnabled is false. Entries that should stay usable without that state are added with
// addAction directly.
QAction *SettingsWindow::SheetAction(QMenu *menu, const char *text, SettingsButton b) {
  QAction *a = menu->addAction(text);
  connect(a, &QAction::triggered, this, [this, b] { Press(b); });
  sheetActions_.push_back(a);
  return a;
}

// The shared route for commands. Refresh runs whatever the command did, so a checkable menu entry
// that Qt has just toggled ends up showing the model's state and not the click's.
void SettingsWindow::Press(SettingsButton b) {
  if (refreshing_) return;
  model_->Press(b);
  Refresh();
}

// Carries an index or a number, whose meaning depends on c. Without the guard, the setValue and
// setCurrentRow calls in Refresh would come back here and start another Refresh.
void SettingsWindow::Choose(SettingsChoice c, int v) {
  if (refreshing_) return;
  model_->Choose(c, v);
  Refresh();
}

// Called from the text boxes made by Edit, once editing ends. The Refresh afterwards replaces the
// typed text with the model's version of it, so a value the model changed or turned down shows at
// once.
void SettingsWindow::Text(SettingsText t, const QString &text) {
  if (refreshing_) return;
  model_->SetText(t, S(text));
  Refresh();
}

// The check boxes arrive here from toggled, which also fires on setChecked. The guard is what
// keeps Refresh from looping through them.
void SettingsWindow::Flag(SettingsFlag f, bool on) {
  if (refreshing_) return;
  model_->SetFlag(f, on);
  Refresh();
}

// Returns a page without a parent; addTab takes it over. Widgets that Refresh has to reach are
// kept in members, the others belong to the layout's page.
QWidget *SettingsWindow::GeneralPage() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  auto *top = new QHBoxLayout;
  top->addStretch();
  auto *manual = Button("?", SettingsButton::PdfHelp, "Help");
  manual->setFixedWidth(32);
  // This button is not made by MoreInfo, so it has to be put in the list by hand to be greyed
  // together with the others.
  helpButtons_.push_back(manual);
  top->addWidget(MoreInfo("Printer Info"));
  top->addWidget(manual);
  v->addLayout(top);
  auto *presetBox = new QGroupBox("Preset Settings");
  auto *ph = new QHBoxLayout(presetBox);
  presets_ = new QComboBox;
  presets_->setObjectName("presets");
  presets_->setMinimumWidth(240);
  // Shows while the current index is -1, which is how Refresh displays a view with no chosen
  // preset.
  presets_->setPlaceholderText("Choose stored settings");
  // activated comes from the user alone and also fires when the current entry is picked again, so
  // the same preset can be applied a second time. currentIndexChanged would miss that and would
  // fire during Refresh.
  connect(presets_, &QComboBox::activated, this,
          [this](int i) { Choose(SettingsChoice::Preset, i); });
  ph->addWidget(presets_, 1);
  ph->addWidget(Button("Store", SettingsButton::StorePreset, "Store Current Settings"));
  ph->addWidget(
      Button("Remove", SettingsButton::RemovePreset, "Remove Current Settings from list."));
  v->addWidget(presetBox);

  auto *modeBox = new QGroupBox("Print Mode");
  auto *mh = new QHBoxLayout(modeBox);
  printModes_ = new QButtonGroup(this);
  const char *names[] = {"Draft Mode", "Normal Mode", "Hi-Res Mode"};
  const char *ids[] = {"draft", "normal", "hires"};
  for (int i = 0; i < 3; ++i) {
    auto *r = new QRadioButton(names[i]);
    r->setObjectName(ids[i]);
    r->setToolTip("Set appropriate settings for preset mode.");
    // The id is the number sent as the print mode, and Refresh looks the button up by the same
    // number: 0 draft, 1 normal, 2 hi-res. Reordering the names would change what each number
    // means.
    printModes_->addButton(r, i);
    mh->addWidget(r);
  }
  customMode_ = new QRadioButton("Custom Mode");
  // An exclusive group cannot drop its last checked button. Checking this hidden one, id 3, is how
  // Refresh leaves the three visible modes unchecked.
  customMode_->setVisible(false);
  printModes_->addButton(customMode_, 3);
  connect(printModes_, &QButtonGroup::idClicked, this,
          [this](int id) { Choose(SettingsChoice::PrintMode, id); });
  mh->addStretch();
  mh->addWidget(MoreInfo("Printer mode"));
  v->addWidget(modeBox);

  auto *profileBox = new QGroupBox("Profile");
  auto *pv = new QVBoxLayout(profileBox);
  profileName_ = Edit(this, [this](const QString &t) { Text(SettingsText::ProfileName, t); });
  pv->addWidget(profileName_);
  v->addWidget(profileBox);

  auto *statusBox = new QGroupBox("Printer Status");
  auto *sg = new QGridLayout(statusBox);
  profileLabel_ = new QLabel;
  currentLabel_ = new QLabel;
  inkSetLabel_ = new QLabel;
  statusText_ = Wrapped("");
  errorPicture_ = new QLabel;
  errorPicture_->setPixmap(ErrorIcon());
  sg->addWidget(profileLabel_, 0, 0);
  sg->addWidget(currentLabel_, 1, 0);
  sg->addWidget(inkSetLabel_, 2, 0);
  sg->addWidget(errorPicture_, 0, 1, 3, 1, Qt::AlignTop | Qt::AlignRight);
  sg->addWidget(statusText_, 3, 0, 1, 2);
  v->addWidget(statusBox);
  v->addStretch();
  return page;
}

// Builds the page with the queue list, the file output and the test prints. The file name and its
// "..." button are usable only while "Rip to file" is on; Refresh sets that from the view.
QWidget *SettingsWindow::OutputPage() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  auto *queueBox = new QGroupBox("Use the following Print Queue");
  auto *qg = new QGridLayout(queueBox);
  queues_ = new QListWidget;
  queues_->setObjectName("queues");
  // Reacts to mouse and keyboard alike. Emptying and refilling the list in Refresh also changes
  // the current row, which the guard in Choose ignores.
  connect(queues_, &QListWidget::currentRowChanged, this,
          [this](int row) { Choose(SettingsChoice::Queue, row); });
  qg->addWidget(queues_, 0, 0, 4, 1);
  qg->addWidget(Button("Queue", SettingsButton::QueueWindow, "Activate Print Queue"), 0, 1);
  qg->addWidget(
      Button("Properties", SettingsButton::QueueProperties, "Edit Print Queue Printer Properties"),
      1, 1);
  qg->addWidget(Button("Add", SettingsButton::AddQueue, "How to install a Printer"), 2, 1);
  qg->addWidget(MoreInfo("Printer Que"), 3, 1, Qt::AlignBottom);
  queueNote_ = Wrapped("");
  qg->addWidget(queueNote_, 4, 0, 1, 2);
  v->addWidget(queueBox);
  setPaths_ = Button("Set Paths...", SettingsButton::SetPaths);
  v->addWidget(setPaths_, 0, Qt::AlignLeft);

  auto *fileBox = new QGroupBox("Output");
  auto *fg = new QGridLayout(fileBox);
  ripToFile_ = new QCheckBox("Rip to file");
  ripToFile_->setObjectName("riptofile");
  // toggled fires for setChecked as well as for clicks, so this depends on the guard in Flag.
  connect(ripToFile_, &QCheckBox::toggled, this,
          [this](bool on) { Flag(SettingsFlag::RipToFile, on); });
  outputFile_ = Edit(this, [this](const QString &t) { Text(SettingsText::OutputFile, t); });
  chooseOutput_ = Button("...", SettingsButton::ChooseOutputFile);
  fg->addWidget(ripToFile_, 0, 0, 1, 2);
  fg->addWidget(outputFile_, 1, 0);
  fg->addWidget(chooseOutput_, 1, 1);
  fg->addWidget(MoreInfo("RIP to File"), 0, 1);
  v->addWidget(fileBox);
  auto *h = new QHBoxLayout;
  h->addWidget(Button("Send File", SettingsButton::SendFile));
  testPage_ = Button("Test Page", SettingsButton::TestPage);
  h->addWidget(testPage_);
  h->addStretch();
  v->addLayout(h);
  v->addStretch();
  return page;
}

// Builds the profile page and its Advanced menu. Entries made with SheetAction follow
// sheetsEnabled; the others are connected one by one because they are checkable, have their own
// enabled state or stay enabled.
QWidget *SettingsWindow::ProfilesPage() {
  auto *page = new QWidget;
  auto *g = new QGridLayout(page);
  profileCurves_ = new QLabel;
  profileCurves_->setFixedSize(150, 150);
  profileInfo_ = new QLabel;
  // Refresh writes an HTML table here, so the text it puts in must be escaped.
  profileInfo_->setTextFormat(Qt::RichText);
  profileInfo_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  g->addWidget(profileCurves_, 0, 0, Qt::AlignTop);
  g->addWidget(profileInfo_, 0, 1);
  g->addWidget(Wrapped("Create Profiles: Kelvastor makes profiles for your media and ribbons "
                       "from a printed chart; print the profile sheets and send them in."),
               1, 0, 1, 2);
  auto *h = new QHBoxLayout;
  h->addWidget(Button("Select Profile", SettingsButton::SelectProfile));
  auto *print = Button("Print Profile", SettingsButton::PrintProfile);
  // A button cannot go through SheetAction, so it is listed here to follow sheetsEnabled like the
  // menu entries.
  sheetButtons_.push_back(print);
  h->addWidget(print);
  h->addWidget(Button("Find Closest..", SettingsButton::FindClosest));
  advancedButton_ = new QToolButton;
  advancedButton_->setText("Advanced");
  advancedButton_->setPopupMode(QToolButton::InstantPopup);
  advanced_ = new QMenu(this);
  useDefaultProfile_ = advanced_->addAction("Use Default Profile");
  useDefaultProfile_->setCheckable(true);
  // triggered fires on a click but not on setChecked, so the tick that Refresh sets does not press
  // the command again.
  connect(useDefaultProfile_, &QAction::triggered, this,
          [this] { Press(SettingsButton::UseDefaultProfile); });
  advanced_->addSeparator();
  SheetAction(advanced_, "Custom Profile (Part 1.)", SettingsButton::CustomProfilePart1);
  SheetAction(advanced_, "Custom Profile (Part 2.)", SettingsButton::CustomProfilePart2);
  SheetAction(advanced_, "Print Swatches", SettingsButton::PrintSwatches);
  SheetAction(advanced_, "Color Patches (5x5x5)", SettingsButton::Patches5);
  SheetAction(advanced_, "Color Patches (6x6x6)", SettingsButton::Patches6);
  QMenu *primaries = advanced_->addMenu("Primary Combinations");
  SheetAction(primaries, "CMYK", SettingsButton::CombinationsCmyk);
  SheetAction(primaries, "CMYKOrGr", SettingsButton::CombinationsCmykOrGr);
  SheetAction(primaries, "CMYKOrGrRdBl", SettingsButton::Combinations8);
  QMenu *tests = advanced_->addMenu("Test Print");
  SheetAction(tests, "Linear Curve Test", SettingsButton::LinearCurveTest);
  SheetAction(tests, "Single Ramp", SettingsButton::SingleRamp);
  SheetAction(tests, "Color Patches", SettingsButton::ColourPatches);
  QMenu *system = advanced_->addMenu("System");
  // Kept as a member because ShowAdvancedMenuInside copies this submenu's actions and looks up its
  // entry in the parent menu.
  system_ = system;
  SheetAction(system, "Calc Ink Mixture", SettingsButton::CalcInkMixture);
  SheetAction(system, "Print Saved Patches", SettingsButton::PrintSavedPatches);
  system->addSeparator();
  disableGma_ = system->addAction("Disable GMA");
  disableGma_->setCheckable(true);
  connect(disableGma_, &QAction::triggered, this, [this] { Press(SettingsButton::DisableGma); });
  disableLut_ = system->addAction("Disable Cached LUT");
  disableLut_->setCheckable(true);
  connect(disableLut_, &QAction::triggered, this,
          [this] { Press(SettingsButton::DisableCachedLut); });
  system->addSeparator();
  connect(system->addAction("Write GMA to Profile"), &QAction::triggered, this,
          [this] { Press(SettingsButton::WriteGmaToProfile); });
  editGma_ = system->addAction("Edit GMA Window");
  connect(editGma_, &QAction::triggered, this, [this] { Press(SettingsButton::EditGmaWindow); });
  connect(system->addAction("Set DebugPrintMode"), &QAction::triggered, this,
          [this] { Press(SettingsButton::SetDebugPrintMode); });
  connect(system->addAction("Flush Cache"), &QAction::triggered, this,
          [this] { Press(SettingsButton::FlushCache); });
  advancedButton_->setMenu(advanced_);
  h->addWidget(advancedButton_);
  h->addStretch();
  h->addWidget(MoreInfo("Profiles"));
  g->addLayout(h, 2, 0, 1, 2);
  g->setRowStretch(3, 1);
  return page;
}

// Builds the dither page. The method buttons and the channel names are read from one view here and
// are not rebuilt later; Refresh only changes which of them is selected.
QWidget *SettingsWindow::DitherPage() {
  auto *page = new QWidget;
  auto *g = new QGridLayout(page);
  auto *methodBox = new QGroupBox("Dither Method");
  auto *mv = new QVBoxLayout(methodBox);
  methods_ = new QButtonGroup(this);
  const auto view = model_->View();
  for (int i = 0; i < static_cast<int>(view.ditherButtons.size()); ++i) {
    auto *r = new QRadioButton(Q(view.ditherButtons[static_cast<std::size_t>(i)]));
    r->setObjectName(QString("method%1").arg(i));
    // The index in ditherButtons is the button's id, the value passed to Choose and the value
    // Refresh expects in ditherMethod.
    methods_->addButton(r, i);
    mv->addWidget(r);
  }
  connect(methods_, &QButtonGroup::idClicked, this,
          [this](int id) { Choose(SettingsChoice::DitherMethod, id); });
  g->addWidget(methodBox, 0, 0);

  auto *about = new QGroupBox;
  auto *av = new QVBoxLayout(about);
  methodName_ = new QLabel;
  QFont bold = methodName_->font();
  bold.setBold(true);
  methodName_->setFont(bold);
  methodText_ = Wrapped("");
  methodText_->setMinimumWidth(260);
  av->addWidget(methodName_);
  av->addWidget(methodText_);
  av->addStretch();
  av->addWidget(MoreInfo("Dither"), 0, Qt::AlignRight);
  g->addWidget(about, 0, 1);

  auto *noiseBox = new QGroupBox("Random Noise");
  auto *nv = new QVBoxLayout(noiseBox);
  noise_ = new QSpinBox;
  // Set before the signal is connected, so that building the page sends nothing to the model.
  noise_->setRange(0, 128);
  connect(noise_, &QSpinBox::valueChanged, this,
          [this](int n) { Choose(SettingsChoice::Noise, n); });
  nv->addWidget(noise_);
  noiseNote_ = Wrapped("");
  nv->addWidget(noiseNote_);
  g->addWidget(noiseBox, 1, 0);

  anglePanel_ = new QGroupBox("Screen Angle");
  auto *ag = new QGridLayout(anglePanel_);
  channels_ = new QListWidget;
  channels_->setMinimumHeight(150);
  // Filled before the connection below, and in the view's order, since the row number is what the
  // model receives as the channel.
  for (const auto &c : view.channels) channels_->addItem(Q(c));
  connect(channels_, &QListWidget::currentRowChanged, this,
          [this](int row) { Choose(SettingsChoice::Channel, row); });
  angle_ = new QDoubleSpinBox;
  angle_->setRange(0.0, 90.0);
  angle_->setSingleStep(0.1);
  angle_->setDecimals(1);
  // The angle has its own model call because Choose carries an int and would lose the decimal. The
  // guard and the Refresh that the other routes share are therefore repeated here.
  connect(angle_, &QDoubleSpinBox::valueChanged, this, [this](double a) {
    if (refreshing_) return;
    model_->SetAngle(a);
    Refresh();
  });
  ag->addWidget(channels_, 0, 0, 3, 1);
  ag->addWidget(angle_, 0, 1);
  ag->addWidget(Button("Default (45,15,75,90)", SettingsButton::DefaultAngles), 1, 1);
  ag->addWidget(Button("Reset Angles", SettingsButton::ResetAngles), 2, 1);
  g->addWidget(anglePanel_, 1, 1);

  auto *previewBox = new QGroupBox("Preview");
  auto *pg = new QGridLayout(previewBox);
  sample_ = new QLabel;
  halftoned_ = new QLabel;
  pg->addWidget(sample_, 0, 0);
  pg->addWidget(halftoned_, 0, 1);
  auto *solid = new QPushButton("Solid");
  connect(solid, &QPushButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(Qt::gray, this, "Solid");
    // Cancelling the colour dialog returns an invalid colour; the model and the preview then stay
    // as they were.
    if (!c.isValid()) return;
    model_->SetSolidSample(c.red(), c.green(), c.blue());
    Refresh();
  });
  auto *h = new QHBoxLayout;
  h->addWidget(solid);
  h->addWidget(Button("Gradient", SettingsButton::GradientSample));
  singleChannel_ = new QCheckBox("Show Single Channel Only.");
  connect(singleChannel_, &QCheckBox::toggled, this,
          [this](bool on) { Flag(SettingsFlag::SingleChannel, on); });
  h->addWidget(singleChannel_);
  h->addStretch();
  pg->addLayout(h, 1, 0, 1, 2);
  g->addWidget(previewBox, 2, 0, 1, 2);
  return page;
}

// Builds the gray component replacement page. The ink substitution buttons are disabled and have
// no handler: they show the model's mode and cannot change it.
QWidget *SettingsWindow::GcrPage() {
  auto *page = new QWidget;
  auto *g = new QGridLayout(page);
  auto *head = new QLabel("Gray Component Replacement");
  QFont bold = head->font();
  bold.setBold(true);
  head->setFont(bold);
  g->addWidget(head, 0, 0, 1, 2);
  g->addWidget(Wrapped("Gray component replacement prints the neutral part of a colour with black "
                       "ink instead of cyan, magenta and yellow: less ink, crisper greys and a "
                       "total ink limit the media can take."),
               1, 0, 1, 2);
  gcrGraph_ = new QLabel;
  gcrGraph_->setFixedSize(200, 150);
  g->addWidget(gcrGraph_, 2, 0, 2, 1, Qt::AlignTop);
  auto *presetBox = new QGroupBox("Preset Modes");
  auto *pv = new QVBoxLayout(presetBox);
  gcrPresets_ = new QButtonGroup(this);
  int id = 0;
  for (const char *name : {"None", "Standard", "Light", "Total"}) {
    auto *r = new QRadioButton(name);
    // Ids run from 0 in the order of the names: None 0, Standard 1, Light 2, Total 3. Refresh
    // counts on exactly these four when it calls button(i) without a null check.
    gcrPresets_->addButton(r, id++);
    pv->addWidget(r);
  }
  gcrPresets_->setExclusive(false);  // none checked when the curve is custom
  // In a group that is not exclusive, clicking a checked button unchecks it. Choose ends in
  // Refresh, which sets the four marks from the model again, so the display still follows the
  // chosen preset.
  connect(gcrPresets_, &QButtonGroup::idClicked, this,
          [this](int i) { Choose(SettingsChoice::GcrPreset, i); });
  g->addWidget(presetBox, 2, 1);
  auto *h = new QHBoxLayout;
  h->addWidget(Button("Custom GCR", SettingsButton::CustomGcr));
  h->addWidget(Button("Default GCR", SettingsButton::DefaultGcr));
  auto *test = new QPushButton("Test Print");
  test->setEnabled(false);
  h->addWidget(test);
  h->addWidget(MoreInfo("UCR Settings"));
  g->addLayout(h, 3, 1);
  auto *modeBox = new QGroupBox("Ink Substitution Mode");
  auto *mv = new QVBoxLayout(modeBox);
  ucr_ = new QRadioButton("Under Color Removal");
  bg_ = new QRadioButton("Black Generation");
  ucr_->setEnabled(false);
  bg_->setEnabled(false);
  mv->addWidget(ucr_);
  mv->addWidget(bg_);
  mv->addWidget(
      Wrapped("Note: Different profiles require a particular setting, which will be set "
              "when the profile is selected.\n\nIf you alter this setting, you will get "
              "unexpected results."));
  g->addWidget(modeBox, 4, 0, 1, 2);
  g->setRowStretch(5, 1);
  return page;
}

// Builds the printer properties page. Numbers such as passes and resolution are passed on as plain
// text without a check here, so judging them is left to the model.
QWidget *SettingsWindow::PropertiesPage() {
  auto *page = new QWidget;
  auto *v = new QVBoxLayout(page);
  auto *head = new QLabel("Custom Properties");
  QFont bold = head->font();
  bold.setBold(true);
  head->setFont(bold);
  v->addWidget(head);
  v->addWidget(new QLabel("Vantor TX40 Driver V2.1 (wax overide)"));
  auto *box = new QGroupBox("Advanced Settings");
  auto *f = new QGridLayout(box);
  wax_ = new QCheckBox("Wax Cartridges");
  connect(wax_, &QCheckBox::toggled, this, [this](bool on) { Flag(SettingsFlag::UseWax, on); });
  f->addWidget(wax_, 0, 0, 1, 2);
  f->addWidget(new QLabel("Ink Set"), 1, 0);
  inkSet_ = Edit(this, [this](const QString &t) { Text(SettingsText::InkSet, t); });
  inkSet_->setObjectName("inkset");
  inkSet_->setMaximumWidth(60);
  f->addWidget(inkSet_, 1, 1);
  inkSetList_ = new QComboBox;
  // Filled once. Refresh sets just the current index, so the order here must match the numbers in
  // the view's inkSetList.
  for (const auto &t : model_->View().inkSetTexts) inkSetList_->addItem(Q(t));
  connect(inkSetList_, &QComboBox::activated, this,
          [this](int i) { Choose(SettingsChoice::InkSetList, i); });
  f->addWidget(inkSetList_, 1, 2);
  inkSetPicture_ = new QLabel;
  f->addWidget(inkSetPicture_, 2, 2);
  f->addWidget(new QLabel("Dot Style"), 3, 0);
  dotStyle_ = new QComboBox;
  // As with the ink sets, the position in this list is the value exchanged with the model.
  for (const auto &t : model_->View().dotStyles) dotStyle_->addItem(Q(t));
  connect(dotStyle_, &QComboBox::activated, this,
          [this](int i) { Choose(SettingsChoice::DotStyle, i); });
  f->addWidget(dotStyle_, 3, 1, 1, 2);
  f->addWidget(new QLabel("Passes"), 4, 0);
  passes_ = Edit(this, [this](const QString &t) { Text(SettingsText::Passes, t); });
  passes_->setMaximumWidth(60);
  f->addWidget(passes_, 4, 1);
  f->addWidget(new QLabel("Hor. DPI"), 5, 0);
  resX_ = Edit(this, [this](const QString &t) { Text(SettingsText::ResolutionX, t); });
  resX_->setMaximumWidth(60);
  f->addWidget(resX_, 5, 1);
  f->addWidget(new QLabel("Vert. DPI"), 6, 0);
  resY_ = Edit(this, [this](const QString &t) { Text(SettingsText::ResolutionY, t); });
  resY_->setMaximumWidth(60);
  f->addWidget(resY_, 6, 1);
  f->addWidget(new QLabel("Header"), 7, 0);
  header_ = Edit(this, [this](const QString &t) { Text(SettingsText::Header, t); });
  // The limit also cuts text set by code. A longer header from the model shows its first 40
  // characters, and the cut version goes back only if the user edits the field.
  header_->setMaxLength(40);
  f->addWidget(header_, 7, 1, 1, 2);
  f->addWidget(new QLabel("Footer"), 8, 0);
  footer_ = Edit(this, [this](const QString &t) { Text(SettingsText::Footer, t); });
  footer_->setMaxLength(40);
  f->addWidget(footer_, 8, 1, 1, 2);
  f->setColumnStretch(2, 1);
  v->addWidget(box);
  auto *presetBox = new QGroupBox("Preset");
  auto *h = new QHBoxLayout(presetBox);
  h->addWidget(Button("Update", SettingsButton::Update));
  h->addStretch();
  h->addWidget(Button("&Draft", SettingsButton::PropertiesDraft));
  h->addWidget(Button("&Normal", SettingsButton::PropertiesNormal));
  h->addWidget(Button("&Hi-Res", SettingsButton::PropertiesHiRes));
  v->addWidget(presetBox);
  v->addWidget(MoreInfo("Printer Settings"), 0, Qt::AlignRight);
  v->addStretch();
  return page;
}

// Builds the page for paper size, media, orientation and pen options. The list of standard sizes
// is filled here once, and Refresh does not touch its selection.
QWidget *SettingsWindow::PageSizePage() {
  auto *page = new QWidget;
  auto *g = new QGridLayout(page);
  g->addWidget(new QLabel("Standard Sizes:"), 0, 0, 1, 2);
  sizes_ = new QListWidget;
  sizes_->setViewMode(QListView::IconMode);
  sizes_->setIconSize(QSize(48, 48));
  sizes_->setGridSize(QSize(64, 64));
  sizes_->setMovement(QListView::Static);
  sizes_->setResizeMode(QListView::Adjust);
  sizes_->setWrapping(true);
  // Room for six columns: 6 * 64 = 384 pixels of cells, plus 24 for the frame and a scroll bar,
  // makes 408. The minimum height below shows three rows, 3 * 64 + 4 = 196.
  sizes_->setFixedWidth(6 * 64 + 24);
  sizes_->setMinimumHeight(3 * 64 + 4);
  const auto view = model_->View();
  // paperPictures is read with the index of standardSizes, so it needs at least as many entries. A
  // picture that is empty or too short for its size becomes a null pixmap and leaves an item with
  // text alone.
  for (std::size_t i = 0; i < view.standardSizes.size(); ++i) {
    auto *item =
        new QListWidgetItem(QIcon(ToPixmap(view.paperPictures[i])), Q(view.standardSizes[i]));
    item->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    sizes_->addItem(item);
  }
  // A click on the size already selected counts too, so the user can return to it after typing
  // other measures. The row equals the index in standardSizes because items are added in that
  // order and not sorted.
  connect(sizes_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
    Choose(SettingsChoice::StandardSize, sizes_->row(item));
  });
  g->addWidget(sizes_, 1, 0, 3, 1);

  auto *paper = new QGroupBox("Paper Size");
  auto *pg = new QGridLayout(paper);
  pg->addWidget(new QLabel("Page Width"), 0, 0);
  pageWidth_ = Edit(this, [this](const QString &t) { Text(SettingsText::PageWidth, t); });
  pg->addWidget(pageWidth_, 0, 1);
  pg->addWidget(new QLabel("Page Height"), 1, 0);
  pageHeight_ = Edit(this, [this](const QString &t) { Text(SettingsText::PageHeight, t); });
  pg->addWidget(pageHeight_, 1, 1);
  mmButton_ = new QToolButton;
  mmButton_->setText("mm");
  mmButton_->setCheckable(true);
  inchButton_ = new QToolButton;
  inchButton_->setText("in");
  inchButton_->setCheckable(true);
  // The two unit buttons are checkable but not exclusive, so clicking the active one would switch
  // it off. Flag sends the fixed value of the button, and Refresh then checks exactly one of them.
  connect(mmButton_, &QToolButton::clicked, this, [this] { Flag(SettingsFlag::Inches, false); });
  connect(inchButton_, &QToolButton::clicked, this, [this] { Flag(SettingsFlag::Inches, true); });
  auto *units = new QHBoxLayout;
  units->addWidget(mmButton_);
  units->addWidget(inchButton_);
  units->addStretch();
  pg->addLayout(units, 2, 1);
  g->addWidget(paper, 1, 1);

  auto *media = new QGroupBox("Media");
  auto *mh = new QHBoxLayout(media);
  roll_ = new QRadioButton("Roll");
  sheet_ = new QRadioButton("Sheet");
  // Uses clicked and not toggled: choosing one button also toggles its partner, which would send a
  // second, opposite flag.
  connect(roll_, &QRadioButton::clicked, this, [this] { Flag(SettingsFlag::Roll, true); });
  connect(sheet_, &QRadioButton::clicked, this, [this] { Flag(SettingsFlag::Roll, false); });
  mh->addWidget(roll_);
  mh->addWidget(sheet_);
  auto *orient = new QGroupBox("Orientation");
  auto *oh = new QHBoxLayout(orient);
  portrait_ = new QRadioButton("Portriat");
  landscape_ = new QRadioButton("&Landscape");
  connect(portrait_, &QRadioButton::clicked, this,
          [this] { Flag(SettingsFlag::Landscape, false); });
  connect(landscape_, &QRadioButton::clicked, this,
          [this] { Flag(SettingsFlag::Landscape, true); });
  oh->addWidget(portrait_);
  oh->addWidget(landscape_);
  auto *mo = new QVBoxLayout;
  mo->addWidget(media);
  mo->addWidget(orient);
  g->addLayout(mo, 2, 1);

  auto *options = new QGroupBox("Options");
  auto *og = new QGridLayout(options);
  cutMedia_ = new QCheckBox("Cut Media");
  // Display only: Refresh sets the tick, the user cannot.
  cutMedia_->setEnabled(false);
  penMode_ = new QCheckBox("Pen mode");
  connect(penMode_, &QCheckBox::toggled, this,
          [this](bool on) { Flag(SettingsFlag::PenMode, on); });
  og->addWidget(cutMedia_, 0, 0);
  og->addWidget(penMode_, 0, 1);
  velocityCaption_ = new QLabel("Velocity:");
  velocity_ = new QSlider(Qt::Horizontal);
  // Set before valueChanged is connected. A new slider stands at 0, so this range moves it to 10;
  // with the connection already made, that move would go to the model as a choice and start a
  // Refresh on a half-built page.
  velocity_->setRange(10, 40);
  velocity_->setTickInterval(2);
  velocity_->setTickPosition(QSlider::TicksBelow);
  velocityLabel_ = new QLabel;
  connect(velocity_, &QSlider::valueChanged, this,
          [this](int p) { Choose(SettingsChoice::Velocity, p); });
  forceCaption_ = new QLabel("Force:");
  force_ = new QSlider(Qt::Horizontal);
  // Same order as for the velocity: the value jumps from 0 to 30 here, before anyone listens.
  force_->setRange(30, 200);
  force_->setTickInterval(10);
  force_->setTickPosition(QSlider::TicksBelow);
  forceLabel_ = new QLabel;
  connect(force_, &QSlider::valueChanged, this,
          [this](int p) { Choose(SettingsChoice::Force, p); });
  og->addWidget(velocityCaption_, 1, 0);
  og->addWidget(velocity_, 1, 1);
  og->addWidget(velocityLabel_, 1, 2);
  og->addWidget(forceCaption_, 2, 0);
  og->addWidget(force_, 2, 1);
  og->addWidget(forceLabel_, 2, 2);
  g->addWidget(options, 3, 1);
  g->addWidget(MoreInfo("Page Size"), 4, 1, Qt::AlignRight | Qt::AlignTop);
  g->setRowStretch(5, 1);
  return page;
}

// Rewrites the widgets from one view of the model. It is called after user actions, by the
// constructor and through the window's handle, and it must not write to the model. A new widget
// with a state of its own needs a line here, between the two assignments to refreshing_.
void SettingsWindow::Refresh() {
  // Setting values below fires toggled, valueChanged and currentRowChanged. While this is true the
  // handlers return at once, so a half-updated window is not sent back to the model.
  refreshing_ = true;
  // Taken once, so the lines below work from a single reading of the model.
  const kv::ui::SettingsView v = model_->View();
  setWindowTitle(Q(v.title));
  version_->setText(Q(v.versionLabel));
  signature_->setText(Q(v.signatureLabel));

  // The list can change with Store and Remove, so it is rebuilt and the index set afterwards. An
  // index of -1 selects nothing.
  presets_->clear();
  for (const auto &p : v.presets) presets_->addItem(Q(p));
  presets_->setCurrentIndex(v.preset);
  // button() returns null for a number without a button, and the old mark then stays. Mode 3
  // checks the hidden button and so clears the visible three.
  if (auto *b = printModes_->button(v.printMode)) b->setChecked(true);
  profileName_->setText(Q(v.profileName));
  profileLabel_->setText(Q(v.profileLabel));
  currentLabel_->setText(Q(v.currentLabel));
  inkSetLabel_->setText(Q(v.inkSetLabel));
  statusText_->setText(Q(v.statusText));
  statusText_->setStyleSheet(v.profileProblem ? "color: #b00000; font-weight: bold;" : "");
  errorPicture_->setVisible(v.profileProblem);
  errorPicture_->setToolTip(Q(v.statusText));
  // Tab 0 is the General page, so a profile problem can be seen from any other tab. An empty QIcon
  // removes the mark again.
  tabs_->setTabIcon(0, v.profileProblem ? QIcon(ErrorIcon()) : QIcon());

  queues_->clear();
  for (const auto &q : v.queues) queues_->addItem(Q(q));
  // Comes after the refill, because clear() drops the current row.
  queues_->setCurrentRow(v.queue);
  queueNote_->setText(Q(v.queueNote));
  ripToFile_->setChecked(v.ripToFile);
  outputFile_->setText(Q(v.outputFile));
  outputFile_->setEnabled(v.ripToFile);
  chooseOutput_->setEnabled(v.ripToFile);
  testPage_->setEnabled(v.testPageEnabled);
  setPaths_->setEnabled(v.pathsEnabled);
  for (QWidget *w : sheetButtons_) w->setEnabled(v.sheetsEnabled);
  for (QAction *a : sheetActions_) a->setEnabled(v.sheetsEnabled);
  for (QWidget *w : helpButtons_) w->setEnabled(v.helpEnabled);

  // Each line is a label and a value split at the first tab. For "Ink\tCMYK" the tab is at 3, so
  // the label is substr(0, 3) = "Ink" and the value substr(4) = "CMYK". Without a tab, find gives
  // npos, the whole line becomes the label and the value stays empty.
  QString info = "<table>";
  for (const auto &line : v.profileInfo) {
    const auto tab = line.find('\t');
    // The label shows rich text, so a name containing < or & would otherwise be read as markup.
    const QString label = Q(line.substr(0, tab)).toHtmlEscaped();
    const QString value =
        tab == std::string::npos ? QString() : Q(line.substr(tab + 1)).toHtmlEscaped();
    info += "<tr><td><b>" + label + "</b>&nbsp;</td><td>" + value + "</td></tr>";
  }
  info += "</table>";
  profileInfo_->setText(v.profileInfo.empty() ? QString("No profile selected.") : info);
  profileCurves_->setPixmap(ToPixmap(v.profileCurves));
  useDefaultProfile_->setChecked(v.useDefaultProfile);
  disableGma_->setChecked(v.gmaDisabled);
  disableLut_->setChecked(v.cachedLutDisabled);
  editGma_->setEnabled(v.editGmaEnabled);

  // A method without a button of its own must leave none checked. With five buttons, ids 0 to 4, a
  // method of 7 finds null and goes to the branch below.
  if (auto *b = methods_->button(v.ditherMethod)) {
    b->setChecked(true);
  } else if (auto *checked = methods_->checkedButton()) {
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for that
    // one call and restored for later clicks.
    methods_->setExclusive(false);
    checked->setChecked(false);
    methods_->setExclusive(true);
  }
  methodName_->setText(Q(v.ditherName));
  methodText_->setText(Q(v.ditherDescription));
  // A value outside 0 to 128 is shown clamped, for example 200 as 128. Because of refreshing_ the
  // clamped number does not overwrite the model's.
  noise_->setValue(v.noise);
  noiseNote_->setText(Q(v.noiseNote));
  noiseNote_->setVisible(v.noiseNoteVisible);
  // The screen angles and the noise note exclude each other: one flag shows the note and hides the
  // angle panel, or the reverse.
  anglePanel_->setVisible(!v.noiseNoteVisible);
  channels_->setCurrentRow(v.channel);
  angle_->setEnabled(v.angleEnabled);
  // The box rounds to one decimal and keeps to 0 to 90, so 33.47 shows as 33.5. The guard keeps
  // the rounded value out of the model.
  angle_->setValue(v.angle);
  sample_->setPixmap(ToPixmap(v.sample));
  halftoned_->setPixmap(ToPixmap(v.halftoned));
  singleChannel_->setChecked(v.singleChannel);

  gcrGraph_->setPixmap(ToPixmap(v.gcrGraph));
  gcrGraph_->setToolTip(Q(v.gcrHint));
  // A preset number outside 0 to 3 matches no button and clears all four, which works because the
  // group is not exclusive.
  for (int i = 0; i < 4; ++i) gcrPresets_->button(i)->setChecked(i == v.gcrPreset);
  ucr_->setChecked(v.inkMode == 0);
  bg_->setChecked(v.inkMode == 1);

  wax_->setChecked(v.useWax);
  // setText also clears the modified flag, so this and the other text boxes count as untouched
  // afterwards. Typing that has not been reported by then is replaced.
  inkSet_->setText(Q(v.inkSet));
  inkSetList_->setCurrentIndex(v.inkSetList);
  inkSetPicture_->setPixmap(ToPixmap(v.inkSetPicture));
  dotStyle_->setCurrentIndex(v.dotStyle);
  passes_->setText(Q(v.passes));
  resX_->setText(Q(v.resolutionX));
  resY_->setText(Q(v.resolutionY));
  header_->setText(Q(v.header));
  footer_->setText(Q(v.footer));

  // Both calls are needed. Going from roll to sheet, unchecking the roll button has no effect,
  // since radio buttons in one box are exclusive; checking the sheet button then clears it.
  roll_->setChecked(v.roll);
  sheet_->setChecked(!v.roll);
  pageWidth_->setText(Q(v.pageWidth.text));
  pageWidth_->setToolTip(Q(v.pageWidth.hint));
  pageHeight_->setText(Q(v.pageHeight.text));
  pageHeight_->setToolTip(Q(v.pageHeight.hint));
  // A roll has no height: the field is greyed but keeps its value.
  QPalette pal = pageHeight_->palette();
  // Only the background colour changes; the field is not disabled. On a sheet the window's own
  // Base colour is put back, which undoes the grey from an earlier roll.
  pal.setColor(QPalette::Base,
               v.roll ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
  pageHeight_->setPalette(pal);
  // These buttons do not exclude each other, so both states are set from the one flag to keep them
  // opposite.
  mmButton_->setChecked(!v.inches);
  inchButton_->setChecked(v.inches);
  portrait_->setChecked(!v.landscape);
  landscape_->setChecked(v.landscape);
  cutMedia_->setChecked(v.cutMedia);
  penMode_->setChecked(v.penMode);
  // The sliders clamp to their ranges, 10 to 40 here and 30 to 200 for the force. The labels below
  // take their text from the view and not from the slider position.
  velocity_->setValue(v.velocity);
  force_->setValue(v.force);
  velocityLabel_->setText(Q(v.velocityLabel));
  forceLabel_->setText(Q(v.forceLabel));
  for (QWidget *w : std::initializer_list<QWidget *>{velocity_, force_, velocityLabel_, forceLabel_,
                                                     velocityCaption_, forceCaption_})
    w->setEnabled(!v.penMode);
  // Cleared last, after the final change that could fire a signal; from here on widget signals
  // count as user input again.
  refreshing_ = false;
}

// Finds a tab by title, ignoring case, so "page size" opens "Page Size". Returns false and leaves
// the current tab alone when no title matches.
bool SettingsWindow::SelectPage(const QString &name) {
  for (int i = 0; i < tabs_->count(); ++i) {
    if (tabs_->tabText(i).compare(name, Qt::CaseInsensitive) == 0) {
      tabs_->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

// Shows the Advanced menu with its System submenu already open, drawn inside the Profiles page
// below the Advanced button. Returns false if that page cannot be found.
bool SettingsWindow::ShowAdvancedMenuInside() {
  if (!SelectPage("Profiles")) return false;
  QWidget *page = tabs_->currentWidget();
  // The page may not have been laid out yet. This computes the positions now, so that the button's
  // place and the page height used below are real.
  page->layout()->activate();
  // Menus are popups of their own; copies as plain child widgets let the
  // window's picture show them open.
  auto *menu = new QMenu(page);
  menu->setWindowFlags(Qt::Widget);
  // The copies share the original actions, so ticks and greyed entries match the real menu, and
  // the page owns the two new menus.
  menu->addActions(advanced_->actions());
  auto *sub = new QMenu(page);
  sub->setWindowFlags(Qt::Widget);
  sub->addActions(system_->actions());
  menu->adjustSize();
  sub->adjustSize();
  const QPoint at = advancedButton_->mapTo(page, QPoint(0, advancedButton_->height()));
  // Moves the menu up when it would run past the bottom, but not above the top. With a page of
  // 400, a menu of 300 and the button ending at 350, top is min(350, 100) = 100. A menu of 500
  // gives -100, which becomes 0.
  const int top = std::max(0, std::min(at.y(), page->height() - menu->height()));
  menu->move(at.x(), top);
  QAction *systemEntry = system_->menuAction();
  // Highlights the System entry, as if the pointer had opened its submenu.
  menu->setActiveAction(systemEntry);
  const QRect entry = menu->actionGeometry(systemEntry);
  // The submenu overlaps the menu's right edge by 4 pixels and starts level with its entry. With
  // top 100, the entry at 200, a page of 400 and a submenu of 180, it starts at min(300, 220) =
  // 220.
  sub->move(menu->x() + menu->width() - 4,
            std::max(0, std::min(top + entry.y(), page->height() - sub->height())));
  menu->show();
  sub->show();
  // The submenu is raised last so that it lies over the menu where they overlap.
  menu->raise();
  sub->raise();
  return true;
}

// Replaces QDialog's accept, so OK and Enter both pass through the model before the dialog may
// close.
void SettingsWindow::accept() {
  // A text box being edited hands its text over first.
  if (QWidget *focus = focusWidget())
    if (auto *edit = qobject_cast<QLineEdit *>(focus)) emit edit->editingFinished();
  // On refusal the widgets are reread, as the model may have changed values while checking them.
  if (!model_->Accept()) {
    Refresh();
    return;  // the model told the user why; the dialog stays open
  }
  QDialog::accept();
}

// QDialog also calls this for Escape and for the window's close button, so those cancel in the
// model just as the Cancel button does.
void SettingsWindow::reject() {
  model_->Cancel();
  QDialog::reject();
}

}  // namespace kv::ui::qt

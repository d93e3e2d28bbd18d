/*
 * Runs a five-page wizard in which the model holds the settings and the widgets only mirror them.
 * An edit or choice is sent to the model, and refresh() then writes the model's values back to all
 * pages, with filling_ set so that these writes don't count as input. goTo() changes the page and
 * updateButtons() derives the buttons from the page and from printing_. While Print() runs,
 * printing_ also blocks reject(), and a successful print closes the wizard.
 */
#include "Drivers/ui/samples/sample_wizard_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "Drivers/ui/samples/model_picture.h"
#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {
namespace {

// Reads the bytes as Latin-1, one character a byte, and turns carriage returns into the line feeds
// Qt breaks lines at: "a\rb" shows as two lines.
QString Q(const std::string &s) {
  QString text = QString::fromLatin1(s.data(), static_cast<int>(s.size()));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QLabel *Wrapped(const QString &text, QWidget *parent) {
  auto *label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

SampleWizardWindow::SampleWizardWindow(SampleWizardModel &model) : model_(model) {
  setWindowTitle(Q(model_.Caption()));
  auto *layout = new QVBoxLayout(this);
  stack = new QStackedWidget(this);
  layout->addWidget(stack, 1);
  const std::vector<std::string> titles = model_.Pages();
  // Adds a page headed by its title and returns the layout to fill. index only picks the title;
  // the page's place in the stack comes from the order of the calls, so the blocks below must stay
  // in page order.
  auto page = [&](std::size_t index) {
    auto *w = new QWidget(stack);
    auto *v = new QVBoxLayout(w);
    // The title sits inside markup, so it is escaped; otherwise a "<" or "&" in it would be read
    // as HTML.
    v->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(Q(titles[index]).toHtmlEscaped()), w));
    stack->addWidget(w);
    return v;
  };

  {  // Introduction
    auto *v = page(0);
    v->addWidget(Wrapped(Q(model_.PageText(0)), this));
    chartsButton = new QPushButton(QStringLiteral("Color Charts"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(chartsButton);
    row->addStretch(1);
    v->addLayout(row);
    v->addStretch(1);
    connect(chartsButton, &QPushButton::clicked, this, [this] { model_.OpenColourCharts(); });
  }
  {  // Sample Size
    auto *v = page(1);
    auto *box = new QGroupBox(QStringLiteral("Tile Size"), this);
    auto *col = new QVBoxLayout(box);
    auto *group = new QButtonGroup(this);
    const std::vector<std::string> choices = model_.TileChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
      auto *r = new QRadioButton(Q(choices[i]), box);
      group->addButton(r, static_cast<int>(i));
      tileChoices.push_back(r);
      col->addWidget(r);
      // A change of choice toggles two buttons, the old one off and the new one on. Dropping the
      // off signal tells the model once.
      connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
        if (filling_ || !on) return;
        model_.ChooseTile(static_cast<int>(i));
        refresh();
      });
    }
    v->addWidget(box);
    auto *form = new QFormLayout;
    tileEdit = new QLineEdit(this);
    gapEdit = new QLineEdit(this);
    tileEdit->setMaximumWidth(140);
    gapEdit->setMaximumWidth(140);
    form->addRow(QStringLiteral("Tile size:"), tileEdit);
    form->addRow(QStringLiteral("Gap between tiles:"), gapEdit);
    v->addLayout(form);
    v->addWidget(new QLabel(Q(model_.LengthHint()), this));
    sizeLayoutLabel = new QLabel(this);
    v->addWidget(sizeLayoutLabel);
    v->addStretch(1);
    // Comes on Enter and on loss of focus, not on each key. refresh() then replaces what was typed
    // with the model's own text for the value, so half-typed input is never rewritten.
    connect(tileEdit, &QLineEdit::editingFinished, this, [this] {
      if (filling_) return;
      model_.EnterTile(tileEdit->text().toStdString());
      refresh();
    });
    connect(gapEdit, &QLineEdit::editingFinished, this, [this] {
      if (filling_) return;
      model_.EnterGap(gapEdit->text().toStdString());
      refresh();
    });
  }
  {  // Company Information
    auto *v = page(2);
    includeHeader = new QCheckBox(QStringLiteral("Include Header"), this);
    v->addWidget(includeHeader);
    auto *row = new QHBoxLayout;
    headerPicture = new QLabel(this);
    // The 240 x 120 header picture plus a frame of one pixel on each side.
    headerPicture->setFixedSize(242, 122);
    headerPicture->setFrameShape(QFrame::Box);
    headerPicture->setAlignment(Qt::AlignCenter);
    row->addWidget(headerPicture, 0, Qt::AlignTop);
    auto *buttons = new QVBoxLayout;
    pasteButton = new QPushButton(QStringLiteral("Paste"), this);
    loadButton = new QPushButton(QStringLiteral("Load..."), this);
    copyButton = new QPushButton(QStringLiteral("Copy"), this);
    editButton = new QPushButton(QStringLiteral("Edit"), this);
    for (QPushButton *b : {pasteButton, loadButton, copyButton, editButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    row->addLayout(buttons);
    row->addStretch(1);
    v->addLayout(row);
    v->addWidget(Wrapped(QStringLiteral("The header picture (240 x 120 pixels) is printed above "
                                        "each sample, for example a company logo and address."),
                         this));
    v->addStretch(1);
    // toggled also fires when code sets the box, so filling_ is tested here as in the other
    // inputs.
    connect(includeHeader, &QCheckBox::toggled, this, [this](bool on) {
      if (filling_) return;
      model_.SetIncludeHeader(on);
      refresh();
    });
    connect(pasteButton, &QPushButton::clicked, this, [this] {
      model_.PasteHeader();
      refresh();
    });
    connect(loadButton, &QPushButton::clicked, this, [this] {
      model_.LoadHeader();
      refresh();
    });
    connect(copyButton, &QPushButton::clicked, this, [this] { model_.CopyHeader(); });
    connect(editButton, &QPushButton::clicked, this, [this] {
      model_.EditHeader();
      refresh();
    });
  }
  {  // Printer Layout
    auto *v = page(3);
    auto *row = new QHBoxLayout;
    auto *box = new QGroupBox(QStringLiteral("Page"), this);
    auto *col = new QVBoxLayout(box);
    auto *group = new QButtonGroup(this);
    const std::vector<std::string> choices = model_.PageChoices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
      auto *r = new QRadioButton(Q(choices[i]), box);
      group->addButton(r, static_cast<int>(i));
      pageChoices.push_back(r);
      col->addWidget(r);
      connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
        if (filling_ || !on) return;
        model_.ChoosePage(static_cast<int>(i));
        refresh();
      });
    }
    row->addWidget(box);
    auto *form = new QFormLayout;
    pageWidth = new QLabel(this);
    layoutLabel = new QLabel(this);
    totalWidth = new QLineEdit(this);
    totalHeight = new QLineEdit(this);
    // These two only show results: refresh() fills them from the model, and no signal of theirs is
    // connected.
    totalWidth->setReadOnly(true);
    totalHeight->setReadOnly(true);
    form->addRow(QStringLiteral("Page width:"), pageWidth);
    form->addRow(QStringLiteral("Layout:"), layoutLabel);
    form->addRow(QStringLiteral("Total width:"), totalWidth);
    form->addRow(QStringLiteral("Total height:"), totalHeight);
    row->addLayout(form, 1);
    v->addLayout(row);
    // The drawing is fetched anew at each paint and nothing is kept here, so update() in refresh()
    // is enough to show a new layout.
    layoutDrawing =
        new ModelPicture([this](int w, int h) { return model_.LayoutDrawing(w, h); }, this);
    layoutDrawing->setMinimumSize(300, 180);
    v->addWidget(layoutDrawing, 1);
  }
  {  // Finish
    auto *v = page(titles.size() - 1);
    finishText = Wrapped(QString(), this);
    v->addWidget(finishText);
    progressText = new QLabel(this);
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->setValue(0);
    v->addWidget(progressText);
    v->addWidget(progress);
    v->addStretch(1);
  }

  auto *buttons = new QHBoxLayout;
  backButton = new QPushButton(QStringLiteral("< &Back"), this);
  nextButton = new QPushButton(QStringLiteral("Next >"), this);
  printButton = new QPushButton(QStringLiteral("  Print"), this);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch(1);
  for (QPushButton *b : {backButton, nextButton, printButton, cancelButton}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(backButton, &QPushButton::clicked, this, [this] { goTo(stack->currentIndex() - 1); });
  connect(nextButton, &QPushButton::clicked, this, [this] { goTo(stack->currentIndex() + 1); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(printButton, &QPushButton::clicked, this, [this] {
    // The sheet is drawn with events pumped for the progress, and the job's
    // own windows run while it prints: nothing may move or close the wizard
    // or start a second print until the whole print is over.
    setPrinting(true);
    // Print() holds this thread until it returns, so the label and the bar can only repaint when
    // the callback runs the event loop. percent is on the bar's scale of 0 to 100.
    const bool done = model_.Print([this](const std::string &text, int percent) {
      progressText->setText(Q(text));
      progress->setValue(percent);
      QApplication::processEvents();
    });
    // The lock is lifted whatever the result. After a false the wizard stays on this page with its
    // buttons working, and the user can print again or go back.
    setPrinting(false);
    if (done) accept();
  });
  setMinimumSize(560, 440);
  // Both calls need the finished window: refresh() writes to widgets on all the pages, and goTo()
  // sets the state of the buttons made just above.
  refresh();
  goTo(0);
}

// An edit that loses the focus as the window goes still reports it; the
// window's half is gone by then.
SampleWizardWindow::~SampleWizardWindow() {
  // The search is recursive, so it also reaches the edits nested in the stack's pages. The
  // children themselves are deleted later, by the base class.
  for (QObject *child : findChildren<QObject *>()) child->blockSignals(true);
}

void SampleWizardWindow::refresh() {
  // Set for the whole refill, since a handler that got through would send a half-updated state to
  // the model and call refresh() again.
  filling_ = true;
  const int tile = model_.TileChoice();
  for (std::size_t i = 0; i < tileChoices.size(); ++i) {
    const QSignalBlocker block(tileChoices[i]);
    tileChoices[i]->setAutoExclusive(false);
    tileChoices[i]->setChecked(static_cast<int>(i) == tile);
    tileChoices[i]->setAutoExclusive(true);
  }
  for (std::size_t i = 0; i < pageChoices.size(); ++i) {
    // This holds back only the button's own signals. If page 0 gets checked while 2 was on, the
    // group turns 2 off and its toggled does get out; filling_ stops it in the handler.
    const QSignalBlocker block(pageChoices[i]);
    pageChoices[i]->setChecked(static_cast<int>(i) == model_.PageChoice());
  }
  tileEdit->setText(Q(model_.TileText()));
  gapEdit->setText(Q(model_.GapText()));
  {
    const QSignalBlocker block(includeHeader);
    includeHeader->setChecked(model_.IncludeHeader());
  }
  headerPicture->setPixmap(ToPixmap(model_.HeaderPicture()));
  pageWidth->setText(Q(model_.PageWidthText()));
  const QString label = Q(model_.LayoutLabel());
  layoutLabel->setText(label);
  sizeLayoutLabel->setText(QStringLiteral("Layout: ") + label);
  totalWidth->setText(Q(model_.TotalWidthText()));
  totalHeight->setText(Q(model_.TotalHeightText()));
  layoutDrawing->update();
  // Read again each time, unlike the introduction's text, which is set once in the constructor.
  // The index is that of the last page, 4 of the five.
  finishText->setText(Q(model_.PageText(stack->count() - 1)));
  filling_ = false;
}

void SampleWizardWindow::goTo(int page) {
  // Any number is accepted: -1 gives page 0 and 7 gives page 4, the last. So the Back and Next
  // handlers needn't check their sums.
  page = std::clamp(page, 0, stack->count() - 1);
  stack->setCurrentIndex(page);
  updateButtons();
}

// Works out the button states afresh from the current page and printing_, so goTo() and
// setPrinting() can call it in any order. Print is hidden before the last page, whereas Back and
// Next are only greyed out at the ends.
void SampleWizardWindow::updateButtons() {
  const int page = stack->currentIndex();
  const bool last = page == stack->count() - 1;
  backButton->setEnabled(!printing_ && page > 0);
  nextButton->setEnabled(!printing_ && !last);
  printButton->setVisible(last);
  // chartsButton sits on the first page, but it is locked as well because its click would call
  // into the model during a print.
  for (QPushButton *b : {printButton, cancelButton, chartsButton}) b->setEnabled(!printing_);
}

// Calls come in pairs around Print(); a missing call with false would leave the buttons dead and
// reject() without effect.
void SampleWizardWindow::setPrinting(bool on) {
  printing_ = on;
  updateButtons();
}

// Escape and the title bar's close come here too.
void SampleWizardWindow::reject() {
  if (!printing_) QDialog::reject();
}

// The names are the model's titles passed through Q(), the same form showPage() compares with.
QStringList SampleWizardWindow::pages() const {
  QStringList names;
  for (const auto &p : model_.Pages()) names << Q(p);
  return names;
}

bool SampleWizardWindow::showPage(const QString &page) {
  // The match is exact, including case, and the first of two equal titles wins. An unknown name
  // gives -1, and the wizard stays where it is.
  const int at = static_cast<int>(pages().indexOf(page));
  if (at < 0) return false;
  goTo(at);
  return true;
}

namespace {

// The cast is unchecked, so the model given for this window must be a SampleWizardModel.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<SampleWizardWindow>(static_cast<SampleWizardModel &>(model));
}

// Constructed during static initialisation, so it must not rely on a QApplication or on globals
// set up in other source files.
const Registration registration("sample-wizard", Make);

}  // namespace
}  // namespace kv::ui::qt

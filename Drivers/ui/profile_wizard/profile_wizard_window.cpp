/*
 * Leads the user through six pages that edit one record of strings from a ProfileWizardModel. The
 * constructor fills the widgets from the record, and goTo() handles every page change. On reaching
 * the last page it collects the widgets with values() and has the model summarise them, which also
 * decides whether OK is enabled. OK collects the values again and passes them to Accept(); Cancel
 * leaves without calling the model. The page titles, the stack and showPage() share one order.
 */
#include "Drivers/ui/profile_wizard/profile_wizard_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kv::ui::qt {

namespace {

// Field numbers of the record, in its order.
using namespace wizard_field;

// Text crosses between the model and Qt as Latin-1, one byte to a character, so a limit of 40
// characters is also 40 bytes. S() below cannot keep characters outside Latin-1.
QString Q(const std::string &s) {
  return QString::fromLatin1(s.data(), static_cast<int>(s.size()));
}
std::string S(const QString &s) {
  return s.toLatin1().toStdString();
}

// The limit also cuts text that is already in the field, so a longer record value is shortened on
// opening.
QLineEdit *Edit(const std::string &text, QWidget *parent) {
  auto *e = new QLineEdit(Q(text), parent);
  e->setMaxLength(40);
  return e;
}

// Selects the current value if the list has it. If not, an editable box shows it as free text,
// while a fixed one falls back to its first item, and values() will then return that item instead
// of the record's value.
QComboBox *Combo(const std::vector<std::string> &items, const std::string &current, bool editable,
                 QWidget *parent) {
  auto *c = new QComboBox(parent);
  c->setEditable(editable);
  for (const auto &i : items) c->addItem(Q(i));
  const int at = c->findText(Q(current));
  if (at >= 0)
    c->setCurrentIndex(at);
  else if (editable)
    c->setEditText(Q(current));
  else
    c->setCurrentIndex(0);
  // A box that is not editable has no line edit, so lineEdit() would be null there. Coming after
  // setEditText(), the limit applies to the starting text too.
  if (editable) c->lineEdit()->setMaxLength(40);
  return c;
}

}  // namespace

ProfileWizardWindow::ProfileWizardWindow(ProfileWizardModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("Profile Maker Wizard"));
  const std::vector<std::string> f = model_.Fields();
  const WizardLists lists = model_.Lists();
  auto *layout = new QVBoxLayout(this);
  stack = new QStackedWidget(this);
  layout->addWidget(stack, 1);

  // Adds a page to the stack and returns its layout. Pages must be made in the order of the
  // model's titles, because showPage() uses a title's position as the stack index. The model must
  // supply at least six titles.
  auto page = [&](const QString &title) {
    auto *w = new QWidget(stack);
    auto *v = new QVBoxLayout(w);
    auto *heading = new QLabel(QStringLiteral("<b>%1</b>").arg(title), w);
    v->addWidget(heading);
    stack->addWidget(w);
    return v;
  };
  const std::vector<std::string> titles = model_.Pages();

  {  // Information
    auto *v = page(Q(titles[0]));
    QString text = Q(model_.Explanation());
    // The model's text may part lines with carriage returns, which are turned into newlines for
    // the label.
    text.replace('\r', '\n');
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    v->addWidget(label);
    v->addStretch(1);
  }
  {  // Your Details
    auto *v = page(Q(titles[1]));
    auto *form = new QFormLayout;
    const char *labels[8] = {"Business Name", "Contact",     "Street Address",
                             "Country, Zip ", "City, State", "Phone",
                             "Fax",           "Email"};
    for (int i = 0; i < 8; ++i) {
      details.push_back(Edit(f[static_cast<std::size_t>(i)], this));
      form->addRow(QString::fromLatin1(labels[i]), details.back());
    }
    v->addLayout(form);
    v->addStretch(1);
  }
  {  // Printer Model
    auto *v = page(Q(titles[2]));
    auto *form = new QFormLayout;
    printerModel = Combo(lists.printerModels, f[kPrinterModel], true, this);
    printerType = Edit(f[kPrinterType], this);
    form->addRow(QStringLiteral("Printer Model"), printerModel);
    form->addRow(QStringLiteral("Printer Type"), printerType);
    v->addLayout(form);
    auto *box = new QGroupBox(QStringLiteral("Resolution"), this);
    auto *row = new QHBoxLayout(box);
    const std::vector<std::string> choices = model_.Resolutions();
    for (std::size_t i = 0; i < choices.size(); ++i) {
      auto *r = new QRadioButton(Q(choices[i]), box);
      // Changing the choice toggles two buttons, one off and one on; only the one switched on
      // counts.
      connect(r, &QRadioButton::toggled, this, [this, i](bool on) {
        if (on) chooseResolution(static_cast<int>(i));
      });
      resolutions.push_back(r);
      row->addWidget(r);
    }
    v->addWidget(box);
    v->addStretch(1);
    // Starts from the record's own text, which stays in force if ResolutionChoice() gives no valid
    // index, such as -1. Otherwise setChecked() replaces it through chooseResolution(). That has
    // to follow the loop, since chooseResolution() may walk all the buttons.
    resolution_ = f[kResolution];
    const int chosen = model_.ResolutionChoice();
    if (chosen >= 0 && chosen < static_cast<int>(resolutions.size()))
      resolutions[static_cast<std::size_t>(chosen)]->setChecked(true);
  }
  {  // Ink/Ribbon
    auto *v = page(Q(titles[3]));
    auto *form = new QFormLayout;
    inkType = Combo(lists.inkTypes, f[kInkType], false, this);
    inkSet = Edit(f[kInkSet], this);
    inkMaker = Combo(lists.inkMakers, f[kInkMaker], true, this);
    inkBrand = Edit(f[kInkBrand], this);
    inkCode = Edit(f[kInkCode], this);
    form->addRow(QStringLiteral("Ink Type"), inkType);
    form->addRow(QStringLiteral("Ink Set"), inkSet);
    form->addRow(QStringLiteral("Ink Manufacturer"), inkMaker);
    form->addRow(QStringLiteral("Brand Name"), inkBrand);
    form->addRow(QStringLiteral("Code"), inkCode);
    v->addLayout(form);
    v->addStretch(1);
  }
  {  // Media
    auto *v = page(Q(titles[4]));
    auto *form = new QFormLayout;
    mediaType = Combo(lists.mediaTypes, f[kMediaType], false, this);
    mediaMaker = Combo(lists.mediaMakers, f[kMediaMaker], true, this);
    mediaDesc = Combo(lists.mediaDescriptions, f[kMediaDesc], true, this);
    mediaBrand = Edit(f[kMediaBrand], this);
    mediaCode = Edit(f[kMediaCode], this);
    form->addRow(QStringLiteral("Media Type"), mediaType);
    form->addRow(QStringLiteral("Manufacturer"), mediaMaker);
    form->addRow(QStringLiteral("Media Desc"), mediaDesc);
    form->addRow(QStringLiteral("Brand Name"), mediaBrand);
    form->addRow(QStringLiteral("Code"), mediaCode);
    v->addLayout(form);
    v->addStretch(1);
  }
  {  // Submit
    auto *v = page(Q(titles[5]));
    summary = new QPlainTextEdit(this);
    summary->setReadOnly(true);
    summary->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    // Makes a tab two characters wide; the font must be set first because the width is measured
    // from it.
    summary->setTabStopDistance(summary->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
    v->addWidget(summary, 1);
  }

  auto *buttons = new QHBoxLayout;
  backButton = new QPushButton(QStringLiteral("< Back"), this);
  nextButton = new QPushButton(QStringLiteral("Next >"), this);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  okButton = new QPushButton(QStringLiteral("OK"), this);
  buttons->addStretch(1);
  for (QPushButton *b : {backButton, nextButton, okButton, cancelButton}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(backButton, &QPushButton::clicked, this, [this] { goTo(stack->currentIndex() - 1); });
  connect(nextButton, &QPushButton::clicked, this, [this] { goTo(stack->currentIndex() + 1); });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(okButton, &QPushButton::clicked, this, [this] {
    model_.Accept(values());
    accept();
  });
  // Comes after the buttons are made, as goTo() ends by updating them.
  goTo(0);
  setMinimumSize(520, 420);
}

// Keeps the model's label for the choice, which is what values() returns, not the caption on the
// button. A record that opens on CUSTOM passes through here during construction, so it starts with
// the other buttons hidden.
void ProfileWizardWindow::chooseResolution(int choice) {
  resolution_ = model_.ResolutionLabel(choice);
  // Custom takes the other three away: the service makes one resolution.
  if (resolution_ == "CUSTOM")
    for (std::size_t i = 0; i < resolutions.size(); ++i)
      resolutions[i]->setVisible(static_cast<int>(i) == choice);
}

// Builds a record of full length, placing each value by its field number, so the order of these
// lines does not matter. It reads widgets from every page, whichever is shown. A field added to
// the record needs a line here, or it goes back to the model empty.
std::vector<std::string> ProfileWizardWindow::values() const {
  std::vector<std::string> v(kWizardFieldCount);
  for (int i = 0; i < 8; ++i)
    v[static_cast<std::size_t>(i)] = S(details[static_cast<std::size_t>(i)]->text());
  v[kPrinterModel] = S(printerModel->currentText());
  v[kPrinterType] = S(printerType->text());
  v[kResolution] = resolution_;
  v[kInkType] = S(inkType->currentText());
  v[kInkSet] = S(inkSet->text());
  v[kMediaType] = S(mediaType->currentText());
  v[kInkMaker] = S(inkMaker->currentText());
  v[kInkBrand] = S(inkBrand->text());
  v[kInkCode] = S(inkCode->text());
  v[kMediaMaker] = S(mediaMaker->currentText());
  v[kMediaDesc] = S(mediaDesc->currentText());
  v[kMediaBrand] = S(mediaBrand->text());
  v[kMediaCode] = S(mediaCode->text());
  return v;
}

// An index outside the stack is held to its ends: -1 becomes 0, and 6 becomes 5 with six pages.
void ProfileWizardWindow::goTo(int page) {
  page = std::clamp(page, 0, stack->count() - 1);
  stack->setCurrentIndex(page);
  // The summary is made anew on each arrival, because the user may have gone back and changed
  // something. This is also the only place that enables or disables OK, which is visible on this
  // page alone.
  if (page == stack->count() - 1) {
    const WizardSummary s = model_.Summarise(values());
    QStringList lines;
    for (const auto &l : s.lines) lines << Q(l);
    summary->setPlainText(lines.join('\n'));
    okButton->setEnabled(s.canAccept);
  }
  updateButtons();
}

// Works from the stack's current page, so it must run after setCurrentIndex().
void ProfileWizardWindow::updateButtons() {
  const int page = stack->currentIndex();
  const bool last = page == stack->count() - 1;
  backButton->setEnabled(page > 0);
  nextButton->setEnabled(!last);
  okButton->setVisible(last);
}

QStringList ProfileWizardWindow::pages() const {
  QStringList names;
  for (const auto &p : model_.Pages()) names << Q(p);
  return names;
}

// Finds the page by its exact title; an unknown one gives -1, and the window stays where it is.
// Going through goTo() means that showing the last page also fills the summary.
bool ProfileWizardWindow::showPage(const QString &page) {
  const int at = static_cast<int>(pages().indexOf(page));
  if (at < 0) return false;
  goTo(at);
  return true;
}

namespace {

// The cast is unchecked, so "profilewizard" must come with a ProfileWizardModel.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<ProfileWizardWindow>(static_cast<ProfileWizardModel &>(model));
}

const Registration registration("profilewizard", Make);

}  // namespace
}  // namespace kv::ui::qt

/*
 * Edits a list of folder paths from a PathEditorModel. The constructor makes one row per model
 * field, boxed by group, and fills the rows once from the current values. From then on the line
 * edits hold the working copy: browsing and Defaults change only their text, and the model hears
 * nothing until OK passes all the values to Accept(). A field's index is the same in the model's
 * list, in fields and in browseButtons.
 */
#include "Drivers/ui/paths/path_editor_window.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace kv::ui::qt {

PathEditorWindow::PathEditorWindow(PathEditorModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("System Path Editor"));
  auto *layout = new QVBoxLayout(this);
  std::map<std::string, QFormLayout *> groups;
  const std::vector<PathField> list = model_.Fields();
  // One label width for every group, so the fields line up.
  int labelWidth = 0;
  for (const PathField &f : list)
    labelWidth =
        std::max(labelWidth, fontMetrics().horizontalAdvance(QString::fromStdString(f.label)));
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The reference is to the map's own slot, null the first time a group is met, so setting form
    // also records it. Boxes appear in the order groups first occur, and a later field of a known
    // group joins its existing box.
    QFormLayout *&form = groups[list[i].group];
    if (form == nullptr) {
      auto *box = new QGroupBox(QString::fromStdString(list[i].group), this);
      form = new QFormLayout(box);
      form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
      layout->addWidget(box);
    }
    auto *edit = new QLineEdit(this);
    auto *browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Select Default Path"));
    // Captures i by value; it is the position this row's line edit gets in fields below, so each
    // pass must push exactly one.
    connect(browse, &QToolButton::clicked, this, [this, i] { this->browse(i); });
    // The hint follows the text, as the field's own tooltip.
    connect(edit, &QLineEdit::textChanged, edit, [edit](const QString &t) { edit->setToolTip(t); });
    auto *row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    auto *label = new QLabel(QString::fromStdString(list[i].label), this);
    label->setMinimumWidth(labelWidth + 4);
    form->addRow(label, row);
    fields.push_back(edit);
    browseButtons.push_back(browse);
  }
  auto *buttons = new QDialogButtonBox(this);
  defaultsButton = buttons->addButton(QStringLiteral("Defaults"), QDialogButtonBox::ResetRole);
  defaultsButton->setToolTip(QStringLiteral("Fill in the default folders"));
  okButton = buttons->addButton(QDialogButtonBox::Ok);
  okButton->setToolTip(QStringLiteral("Update Paths"));
  cancelButton = buttons->addButton(QDialogButtonBox::Cancel);
  cancelButton->setToolTip(QStringLiteral("Forget It"));
  layout->addWidget(buttons);
  // Only replaces the text on screen, so Cancel still drops the defaults.
  connect(defaultsButton, &QPushButton::clicked, this, [this] { fill(model_.Defaults()); });
  connect(okButton, &QPushButton::clicked, this, [this] {
    model_.Accept(values());
    accept();
  });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  // Once, here: filling again on every activation would throw away what the
  // user typed as soon as the browse dialog closes.
  fill(model_.Current());
  setMinimumWidth(520);
}

// Stops at the shorter of the two lists; fields beyond the given values keep their text.
void PathEditorWindow::fill(const std::vector<std::string> &values) {
  for (std::size_t i = 0; i < fields.size() && i < values.size(); ++i)
    fields[i]->setText(QString::fromStdString(values[i]));
}

std::vector<std::string> PathEditorWindow::values() const {
  std::vector<std::string> out;
  for (const QLineEdit *f : fields) out.push_back(f->text().toStdString());
  return out;
}

// Starts in the folder now in the field. A cancelled dialog returns an empty string and leaves the
// field alone. The path is stored with one closing slash: "/usr/share" becomes "/usr/share/",
// while "/" stays as it is.
void PathEditorWindow::browse(std::size_t index) {
  const QString chosen = QFileDialog::getExistingDirectory(
      this, QStringLiteral("Select Default Path"), fields[index]->text());
  if (!chosen.isEmpty()) fields[index]->setText(chosen.endsWith('/') ? chosen : chosen + '/');
}

namespace {

// The cast is unchecked: "paths" must be paired with a PathEditorModel.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<PathEditorWindow>(static_cast<PathEditorModel &>(model));
}

const Registration registration("paths", Make);

}  // namespace
}  // namespace kv::ui::qt

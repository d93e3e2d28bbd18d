/*
 * Builds a dialog that shows a profile tree beside five filter combos and the details of the
 * selected profile, with the data read from the model. A filter choice or a command wrapped by act
 * goes to the model and then to refresh(), which refills the combos, rebuilds the tree in
 * fillTree() and ends in showSelection(). Choosing a tree row takes a shorter path, SelectItem()
 * and then showSelection(), so the tree isn't rebuilt under the click. items ties tree rows to the
 * model's indices, and filling_ keeps a rebuild from passing for a user's choice.
 */
#include "Drivers/ui/profiles/profile_browser_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kv::ui::qt {
namespace {

QPixmap ToPixmap(const Picture &p) {
  // An empty picture becomes a null pixmap, which leaves the label blank.
  if (p.Empty()) return {};
  // The rows are packed at three bytes a pixel, so the stride must be given: 150 pixels take 450
  // bytes, while QImage would otherwise assume rows padded to a multiple of four, 452.
  QImage img(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888);
  // The QImage above only borrows p.rgb. copy() gives it pixels of its own, so nothing points into
  // the picture once the caller's temporary is gone.
  return QPixmap::fromImage(img.copy());
}

QLabel *PictureBox(QWidget *parent) {
  auto *l = new QLabel(parent);
  l->setFixedSize(150, 150);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

}  // namespace

ProfileBrowserWindow::ProfileBrowserWindow(ProfileBrowserModel &model) : model_(model) {
  setWindowTitle(QStringLiteral("Profile Manager V2.0"));
  auto *top = new QVBoxLayout(this);
  menu = new QMenuBar(this);
  top->setMenuBar(menu);
  QMenu *file = menu->addMenu(QStringLiteral("File"));
  QMenu *options = menu->addMenu(QStringLiteral("Options"));

  auto *columns = new QHBoxLayout;
  top->addLayout(columns, 1);
  auto *left = new QVBoxLayout;
  columns->addLayout(left, 1);
  auto *filterBox = new QGroupBox(QStringLiteral("Filters"), this);
  auto *form = new QFormLayout(filterBox);
  const std::vector<std::string> labels = model_.FilterLabels();
  // The model may give fewer labels than there are combos; with three labels the fourth and fifth
  // rows get an empty one.
  for (std::size_t i = 0; i < filters.size(); ++i) {
    filters[i] = new QComboBox(this);
    form->addRow(QString::fromStdString(i < labels.size() ? labels[i] : std::string()), filters[i]);
    // activated comes only from a user's choice, even when the same entry is picked again, so the
    // setCurrentIndex() in refresh() can't lead back here.
    connect(filters[i], &QComboBox::activated, this, [this, i](int choice) {
      model_.SelectFilter(static_cast<int>(i), choice);
      refresh();
    });
  }
  left->addWidget(filterBox);
  tree = new QTreeWidget(this);
  tree->setHeaderHidden(true);
  tree->setContextMenuPolicy(Qt::CustomContextMenu);
  tree->setMinimumSize(300, 260);
  left->addWidget(tree, 1);
  // Unlike activated, this signal also follows changes made by code, hence the test of filling_.
  connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
    if (filling_) return;
    // The row's position in items is the model's index for it. A null or unknown item isn't found
    // and is passed on as -1, no selection.
    const auto it = std::find(items.begin(), items.end(), item);
    model_.SelectItem(it == items.end() ? -1 : static_cast<int>(it - items.begin()));
    showSelection();
  });

  auto *right = new QVBoxLayout;
  columns->addLayout(right);
  right->addWidget(new QLabel(QStringLiteral("Profile Information"), this));
  info = new QPlainTextEdit(this);
  info->setReadOnly(true);
  info->setMinimumWidth(320);
  right->addWidget(info, 1);
  auto *pictures = new QGridLayout;
  pictures->addWidget(new QLabel(QStringLiteral("Gamut Diagram"), this), 0, 0);
  pictures->addWidget(new QLabel(QStringLiteral("Tone Reproduction Curves"), this), 0, 1);
  gamutPicture = PictureBox(this);
  curvesPicture = PictureBox(this);
  pictures->addWidget(gamutPicture, 1, 0);
  pictures->addWidget(curvesPicture, 1, 1);
  right->addLayout(pictures);
  auto *state = new QHBoxLayout;
  compiled = new QCheckBox(QStringLiteral("Compiled"), this);
  // Display only: showSelection() sets the tick, and the user can't.
  compiled->setEnabled(false);
  warning = new QLabel(QStringLiteral("Not compiled yet!"), this);
  QFont bold = warning->font();
  bold.setBold(true);
  warning->setFont(bold);
  warning->setStyleSheet(QStringLiteral("color: #b00000"));
  state->addWidget(compiled);
  state->addWidget(warning);
  state->addStretch(1);
  right->addLayout(state);
  fileName = new QLabel(this);
  fileName->setWordWrap(true);
  right->addWidget(fileName);

  auto *buttons = new QGridLayout;
  resetButton = new QPushButton(QStringLiteral("Reset"), this);
  expandButton = new QPushButton(QStringLiteral("Expand All"), this);
  collapseButton = new QPushButton(QStringLiteral("Collapse All"), this);
  introduceButton = new QPushButton(QStringLiteral("Introduce New Profile"), this);
  webButton = new QPushButton(QStringLiteral("Web Update"), this);
  compileButton = new QPushButton(QStringLiteral("Compile"), this);
  selectButton = new QPushButton(QStringLiteral("Select"), this);
  cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  QPushButton *all[] = {resetButton, expandButton,  collapseButton, introduceButton,
                        webButton,   compileButton, selectButton,   cancelButton};
  // Four buttons a row: compileButton, at index 5, lands in row 1, column 1.
  for (int i = 0; i < 8; ++i) buttons->addWidget(all[i], i / 4, i % 4);
  top->addLayout(buttons);
  auto *status = new QHBoxLayout;
  matching = new QLabel(this);
  pathText = new QLabel(this);
  for (QLabel *l : {matching, pathText}) {
    l->setFrameShape(QFrame::StyledPanel);
    status->addWidget(l, l == pathText ? 1 : 0);
  }
  top->addLayout(status);

  // Wraps a model call so that a refresh() follows it. fn is captured by value because act and its
  // argument are gone by the time a button is clicked.
  auto act = [this](auto fn) {
    return [this, fn] {
      fn();
      refresh();
    };
  };
  connect(resetButton, &QPushButton::clicked, this, act([this] { model_.ResetFilters(); }));
  connect(expandButton, &QPushButton::clicked, tree, &QTreeWidget::expandAll);
  connect(collapseButton, &QPushButton::clicked, tree, &QTreeWidget::collapseAll);
  connect(introduceButton, &QPushButton::clicked, this, act([this] { model_.Introduce(); }));
  connect(webButton, &QPushButton::clicked, this, [this] { model_.WebUpdate(); });
  connect(compileButton, &QPushButton::clicked, this, act([this] { model_.Compile(); }));
  // True from Select() closes the dialog as accepted. On false it stays open and only the details
  // are read again, so the tree keeps its expanded rows.
  connect(selectButton, &QPushButton::clicked, this, [this] {
    if (model_.Select())
      accept();
    else
      showSelection();
  });
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  file->addAction(QStringLiteral("Open Profile"), this, act([this] { model_.Introduce(); }));
  file->addAction(QStringLiteral("Web Update"), this, [this] { model_.WebUpdate(); });
  file->addAction(QStringLiteral("Compile Profile"), this, act([this] { model_.Compile(); }));
  file->addSeparator();
  file->addAction(QStringLiteral("Exit"), this, &QDialog::reject);
  options->addAction(QStringLiteral("Set Paths"), this, act([this] { model_.SetPaths(); }));
  options->addAction(QStringLiteral("Flush Cached Data"), this,
                     act([this] { model_.FlushCachedData(); }));
  connect(tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint &at) {
    // exec() blocks until the menu closes, so the popup can live on the stack.
    QMenu popup(this);
    popup.addAction(QStringLiteral("Expand All"), tree, &QTreeWidget::expandAll);
    popup.addAction(QStringLiteral("Collapse All"), tree, &QTreeWidget::collapseAll);
    QAction *open =
        popup.addAction(QStringLiteral("Open File"), this, [this] { model_.OpenFile(); });
    // Asked each time the menu opens, so it follows the current selection.
    open->setEnabled(model_.ProfileExists());
    // A scrolling view reports the point in its viewport's coordinates, so the viewport has to do
    // the mapping.
    popup.exec(tree->viewport()->mapToGlobal(at));
  });
  // Must stay last: refresh() writes to widgets created throughout this constructor.
  refresh();
}

void ProfileBrowserWindow::fillTree() {
  // Clearing the tree and setting the current item both emit currentItemChanged; unguarded, the
  // handler would overwrite the model's selection halfway through the rebuild.
  filling_ = true;
  tree->clear();
  // clear() has deleted the items, so these pointers must go with them.
  items.clear();
  for (const ProfileTreeItem &n : model_.Tree()) {
    // A parent has to come before its children in the model's list. With two items made, parent 1
    // hangs the new one under the second; -1, or an index not yet made, puts it at the top level.
    QTreeWidgetItem *item = n.parent >= 0 && n.parent < static_cast<int>(items.size())
                                ? new QTreeWidgetItem(items[static_cast<std::size_t>(n.parent)])
                                : new QTreeWidgetItem(tree);
    item->setText(0, QString::fromStdString(n.text));
    items.push_back(item);
  }
  // Runs on each rebuild, so branches the user collapsed open again after a refresh().
  tree->expandAll();
  const int selected = model_.SelectedItem();
  if (selected >= 0 && selected < static_cast<int>(items.size()))
    tree->setCurrentItem(items[static_cast<std::size_t>(selected)]);
  filling_ = false;
}

void ProfileBrowserWindow::showSelection() {
  info->setPlainText(QString::fromStdString(model_.InfoText()));
  gamutPicture->setPixmap(ToPixmap(model_.GamutDiagram()));
  curvesPicture->setPixmap(ToPixmap(model_.ToneCurves()));
  compiled->setChecked(model_.Compiled());
  // The warning needs a profile that exists but isn't compiled; with no existing profile it stays
  // hidden.
  warning->setVisible(model_.ProfileExists() && !model_.Compiled());
  fileName->setText(QString::fromStdString(model_.FileName()));
  matching->setText(QString::fromStdString(model_.MatchingText()));
  pathText->setText(QString::fromStdString(model_.PathText()));
}

void ProfileBrowserWindow::refresh() {
  const std::vector<std::vector<std::string>> choices = model_.FilterChoices();
  const std::vector<int> selection = model_.FilterSelection();
  for (std::size_t i = 0; i < filters.size(); ++i) {
    // Refilling changes the combo's current index several times; the blocker keeps those signals
    // in until this turn of the loop ends.
    const QSignalBlocker block(filters[i]);
    filters[i]->clear();
    if (i < choices.size())
      for (const std::string &c : choices[i]) filters[i]->addItem(QString::fromStdString(c));
    // Comes after the filling, because the first addItem() into an empty combo makes entry 0
    // current.
    if (i < selection.size()) filters[i]->setCurrentIndex(selection[i]);
  }
  fillTree();
  showSelection();
}

namespace {

// The cast is unchecked: the model passed under this name must be a ProfileBrowserModel.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<ProfileBrowserWindow>(static_cast<ProfileBrowserModel &>(model));
}

const Registration registration("profiles", Make);

}  // namespace
}  // namespace kv::ui::qt

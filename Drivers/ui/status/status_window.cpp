// "Printer Status...": the print status window. Everything it shows comes from
// the driver's StatusModel; the widgets forward the user's clicks to it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <memory>

#include "Drivers/platform/ui/models/status_model.h"
#include "Drivers/ui/module/window.h"
#include "Drivers/ui/status/status_widgets.h"

namespace kv::ui::qt {
namespace {

constexpr int kWidth = 440;
const QSize kPreviewFrame(222, 212);

// Makes a label for a value that changes; the parent owns it. The name may be empty, as in
// CoveragePage(), which sets its own afterwards.
QLabel *Value(const char *name, QWidget *parent) {
  auto *l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A new text repaints the label only: its size never moves the others.
  l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  return l;
}

// Builds its widgets once and then keeps them equal to the model. Handlers that change the model's
// state call Read() afterwards, which copies everything back, so the widgets show what the model
// accepted and not merely what was clicked.
class StatusDialog final : public QWidget {
 public:
  explicit StatusDialog(StatusModel &model) : model_(model) {
    setWindowTitle(QStringLiteral("Printer Status..."));
    setObjectName(QStringLiteral("status"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 4);
    outer->setSpacing(4);

    auto *top = new QHBoxLayout;
    animation_ = new Animation(this);
    stage_ = Value("stage", this);
    error_ = new ErrorPicture(this);
    top->addWidget(animation_);
    top->addWidget(stage_, 1);
    top->addWidget(error_);
    outer->addLayout(top);

    progress_ = new Meter(Qt::Horizontal, true, this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setFixedHeight(16);
    outer->addWidget(progress_);

    auto *buttons = new QHBoxLayout;
    abort_ = new QPushButton(QStringLiteral("Abort"), this);
    pause_ = new QPushButton(QStringLiteral("Pause"), this);
    pause_->setCheckable(true);
    details_ = new QPushButton(QStringLiteral("Details.."), this);
    details_->setCheckable(true);
    buttons->addWidget(abort_);
    buttons->addWidget(pause_);
    buttons->addStretch(1);
    buttons->addWidget(details_);
    outer->addLayout(buttons);

    tabs_ = new QTabWidget(this);
    // The page builders set the label, gauge and button pointers that Read() writes through, so
    // all four must run before the first Read(). The order of the tabs has to match longPages in
    // ShowPage(), which uses the position as the tab index.
    tabs_->addTab(JobPage(), QStringLiteral("Printjob Status"));
    tabs_->addTab(PreviewPage(), QStringLiteral("Print Preview"));
    tabs_->addTab(SeparationPage(), QStringLiteral("Separation"));
    tabs_->addTab(CoveragePage(), QStringLiteral("Ink Coverage"));
    outer->addWidget(tabs_, 1);
    // The short form keeps its rows at the top and the status bar at the
    // bottom.
    outer->addStretch(0);

    statusBar_ = Value("statusbar", this);
    statusBar_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar_->setFixedHeight(20);
    outer->addWidget(statusBar_);

    QObject::connect(abort_, &QPushButton::clicked, this, [this] {
      model_.AbortClicked();
      Read();
    });
    // toggled also fires when code changes the button. Read() therefore sets it under a
    // QSignalBlocker; otherwise it would call itself through this handler.
    QObject::connect(pause_, &QPushButton::toggled, this, [this](bool on) {
      model_.SetPaused(on);
      Read();
    });
    QObject::connect(details_, &QPushButton::toggled, this, [this](bool on) {
      // The model has to change first, because ApplyForm() takes the form from it and not from the
      // button. The height changes with the form, so the window is placed again.
      model_.SetDetailed(on);
      ApplyForm(true);
      Read();
    });
    // Sets the size but not the position. It also brings detailed_ in line with the model, so the
    // Read() that follows finds no change of form.
    ApplyForm(false);
    Read();
  }

  // Re-reads everything from the model.
  void Read() {
    const StatusLabels l = model_.Labels();
    stage_->setText(QString::fromStdString(l.stage));
    // The table holds pointers into l, which must stay alive until the loop ends. A new text row
    // needs an entry here as well as its label in JobPage().
    for (auto &[label, text] : std::initializer_list<std::pair<QLabel *, const std::string *>>{
             {jobName_, &l.jobName},
             {pageNumber_, &l.pageNumber},
             {elapsed_, &l.timeElapsed},
             {remaining_, &l.timeRemaining},
             {totalTime_, &l.totalTime},
             {bytesSent_, &l.bytesSent},
             {totalSize_, &l.totalSize},
             {resolution_, &l.resolution},
             {jobSize_, &l.jobSize},
             {scanline_, &l.scanline},
             {performance_, &l.performance},
             {throughput_, &l.throughput},
             {statusBar_, &l.statusBar}})
      label->setText(QString::fromStdString(*text));
    progress_->setValue(l.progress);
    jobGauge_->setValue(l.progress);
    previewGauge_->setValue(l.progress);
    error_->setVisible(l.showError);
    animation_->setRunning(model_.Animating());
    {
      // Both buttons act on toggled, so without the blockers these calls would write the values
      // back to the model and enter Read() again.
      const QSignalBlocker b1(pause_), b2(details_);
      pause_->setChecked(model_.Paused());
      details_->setChecked(model_.Detailed());
    }
    // The model can change form without a click on Details. A visible window is then placed again,
    // while a hidden one only gets its new size. ApplyForm() updates detailed_, so the next Read()
    // does not repeat this.
    if (model_.Detailed() != detailed_) ApplyForm(isVisible());

    // An empty picture from the model clears its frame, since ToImage() turns it into a null
    // image.
    thumbnail_->setImage(ToImage(model_.Thumbnail()));
    separation_->setImage(ToImage(model_.Separation()));
    graph_->setImage(ToImage(model_.UsageGraph()));
    const auto coverage = model_.Coverage();
    const int chosen = model_.ChosenInk();
    // The coverage data and the three widget arrays are indexed by ink number, not by place on the
    // screen.
    for (int i = 0; i < kStatusInks; ++i) {
      const auto &c = coverage[static_cast<std::size_t>(i)];
      const QSignalBlocker b(inkButtons_[static_cast<std::size_t>(i)]);
      inkButtons_[static_cast<std::size_t>(i)]->setEnabled(c.enabled);
      // Qt does not let the checked button of an exclusive group be unchecked directly, so the old
      // choice goes out only when the new one is checked. Going from ink 2 to ink 5, step 2
      // changes nothing and step 5 clears button 2.
      inkButtons_[static_cast<std::size_t>(i)]->setChecked(i == chosen);
      gauges_[static_cast<std::size_t>(i)]->setValue(c.gauge);
      percents_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(c.percent));
    }
    separationTotal_->setText(QString::fromStdString(model_.SeparationTotal()));
    {
      const QSignalBlocker b1(grayscale_), b2(includePaper_);
      grayscale_->setChecked(model_.Grayscale());
      includePaper_->setChecked(model_.IncludePaper());
    }
  }

  // Switches to the page of that name and returns true. An unknown name returns false and changes
  // neither the model nor the window. The position in longPages is the tab index, so "separation"
  // opens tab 2.
  bool ShowPage(const QString &page) {
    static const QStringList longPages = {QStringLiteral("status"), QStringLiteral("preview"),
                                          QStringLiteral("separation"), QStringLiteral("coverage")};
    if (page == QStringLiteral("short")) {
      model_.SetDetailed(false);
    } else if (const int i = static_cast<int>(longPages.indexOf(page)); i >= 0) {
      model_.SetDetailed(true);
      tabs_->setCurrentIndex(i);
    } else {
      return false;
    }
    // Must come before Read(): once detailed_ matches the model, Read() has no reason to move the
    // window to the corner.
    ApplyForm(false);
    Read();
    return true;
  }

 protected:
  // The window is never closed by the user: the request becomes the abort
  // question.
  void closeEvent(QCloseEvent *event) override {
    // The close is refused unless the model answers true. Read() then shows whatever the request
    // changed in the model.
    event->ignore();
    if (model_.CloseRequested()) event->accept();
    Read();
  }

 private:
  // The short form (131 high) or the long one (530), placed at the right edge
  // of the screen just above the bottom of the work area.
  void ApplyForm(bool place) {
    // Remembers the form now in place, which Read() compares with the model.
    detailed_ = model_.Detailed();
    tabs_->setVisible(detailed_);
    setFixedSize(kWidth, detailed_ ? kStatusLongHeight : kStatusShortHeight);
    if (!place) return;
    if (QScreen *s = screen()) {
      const QRect area = s->availableGeometry();
      // The frame includes the title bar and borders, so these too stay inside the work area.
      const QRect frame = frameGeometry();
      // QRect's right() and bottom() lie one pixel inside the edge, hence the + 1. In a work area
      // of 1920 by 1040 at the origin, a frame of 440 by 560 goes to x = 1919 - 440 + 1 = 1480 and
      // y = 1039 - 560 - 8 + 1 = 472, flush right with 8 pixels free below.
      move(area.right() - frame.width() + 1, area.bottom() - frame.height() - 8 + 1);
    }
  }

  QWidget *JobPage() {
    // Created without a parent; addTab() in the constructor hands it to the tab widget, which then
    // owns it. The other pages do the same.
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    int row = 0;
    // The label pointer is taken by reference, so each call fills a member that Read() uses later.
    // The order of the calls is the order of the rows.
    auto add = [&](const char *caption, QLabel *&value, const char *name) {
      grid->addWidget(new QLabel(QString::fromLatin1(caption), page), row, 0);
      value = Value(name, page);
      grid->addWidget(value, row++, 1);
    };
    add("Job Name", jobName_, "jobname");
    add("Page Number", pageNumber_, "pagenumber");
    add("Time Elapsed", elapsed_, "elapsed");
    add("Time Remaining", remaining_, "remaining");
    add("Total Estimated:", totalTime_, "totaltime");
    add("Bytes Sent", bytesSent_, "bytessent");
    add("Total Estimated", totalSize_, "totalsize");
    add("Resolution", resolution_, "resolution");
    add("Job Size", jobSize_, "jobsize");
    add("Scanline", scanline_, "scanline");
    add("Performance", performance_, "performance");
    add("Throughput", throughput_, "throughput");
    grid->setColumnStretch(1, 1);

    auto *printer = new QGroupBox(page);
    auto *pl = new QHBoxLayout(printer);
    jobGauge_ = new NeedleGauge(printer);
    auto *names = new QVBoxLayout;
    // The printer model and the description are read once, here. Read() does not touch them, so a
    // later change in the model would not show.
    auto *modelLabel = new QLabel(QString::fromStdString(model_.PrinterModel()), printer);
    QFont bold = modelLabel->font();
    bold.setBold(true);
    modelLabel->setFont(bold);
    auto *description = new QLabel(QString::fromStdString(model_.Description()), printer);
    description->setWordWrap(true);
    auto *queue = new QPushButton(QStringLiteral("Queue"), printer);
    QObject::connect(queue, &QPushButton::clicked, this, [this] { model_.QueueClicked(); });
    names->addWidget(modelLabel);
    names->addWidget(description);
    names->addStretch(1);
    names->addWidget(queue, 0, Qt::AlignLeft);
    pl->addWidget(jobGauge_, 0, Qt::AlignTop);
    pl->addLayout(names, 1);
    // After twelve calls of add the row is 12, the first free one. The box spans both columns, and
    // the empty row below it takes the spare height so that the text rows stay close together.
    grid->addWidget(printer, row, 0, 1, 2);
    grid->setRowStretch(row + 1, 1);
    return page;
  }

  QWidget *PreviewPage() {
    auto *page = new QWidget;
    auto *l = new QHBoxLayout(page);
    thumbnail_ = new PictureFrame(kPreviewFrame, true, page);
    // Shows the same job progress as the bar at the top, without a figure. The stretches on both
    // sides keep picture and gauge centred.
    previewGauge_ = new Meter(Qt::Vertical, false, page);
    previewGauge_->setObjectName(QStringLiteral("previewgauge"));
    previewGauge_->setFixedWidth(22);
    l->addStretch(1);
    l->addWidget(thumbnail_);
    l->addSpacing(12);
    l->addWidget(previewGauge_);
    l->addStretch(1);
    return page;
  }

  QWidget *SeparationPage() {
    auto *page = new QWidget;
    auto *l = new QHBoxLayout(page);
    separation_ = new PictureFrame(kPreviewFrame, true, page);
    l->addWidget(separation_, 0, Qt::AlignTop);
    auto *box = new QGroupBox(QStringLiteral("Separation:"), page);
    auto *bl = new QVBoxLayout(box);
    auto *group = new QButtonGroup(box);
    // The buttons in the order a user expects them, each naming its ink.
    for (int ink : {1, 2, 3, 0, 4, 5, 6, 7}) {
      auto *b = new QRadioButton(
          QString::fromLatin1(kStatusInkNames[static_cast<std::size_t>(ink)]), box);
      inkButtons_[static_cast<std::size_t>(ink)] = b;
      // The ink number serves as the button's id, so a click reports the ink and not the position:
      // the first button on the page has id 1 and the fourth id 0.
      group->addButton(b, ink);
      bl->addWidget(b);
    }
    // idClicked comes from the user's clicks and not from setChecked(), so Read() can set the
    // buttons without coming back here.
    QObject::connect(group, &QButtonGroup::idClicked, this, [this](int ink) {
      model_.ChooseInk(ink);
      Read();
    });
    grayscale_ = new QCheckBox(QStringLiteral("Grayscale"), box);
    QObject::connect(grayscale_, &QCheckBox::toggled, this, [this](bool on) {
      model_.SetGrayscale(on);
      Read();
    });
    bl->addSpacing(6);
    bl->addWidget(grayscale_);
    auto *total = new QHBoxLayout;
    total->addWidget(new QLabel(QStringLiteral("Total:"), box));
    separationTotal_ = Value("separationtotal", box);
    total->addWidget(separationTotal_, 1);
    bl->addLayout(total);
    bl->addStretch(1);
    l->addWidget(box, 1);
    return page;
  }

  QWidget *CoveragePage() {
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    auto *inks = new QGridLayout;
    inks->setHorizontalSpacing(4);
    int column = 0;
    // Same order as the buttons on the separation page. The arrays stay indexed by ink, so ink 0
    // stands in column 3.
    for (int ink : {1, 2, 3, 0, 4, 5, 6, 7}) {
      const auto i = static_cast<std::size_t>(ink);
      auto *g = new Meter(Qt::Vertical, false, page);
      g->setFixedSize(20, 110);
      gauges_[i] = g;
      percents_[i] = Value("", page);
      // The name carries the ink number, not the column: the label in the first column is
      // "percent1".
      percents_[i]->setObjectName(QStringLiteral("percent") + QString::number(ink));
      auto *name = new QLabel(QString::fromLatin1(kStatusInkNames[i]), page);
      inks->addWidget(g, 0, column, Qt::AlignHCenter);
      inks->addWidget(percents_[i], 1, column, Qt::AlignHCenter);
      inks->addWidget(name, 2, column, Qt::AlignHCenter);
      ++column;
    }
    l->addLayout(inks);
    includePaper_ = new QCheckBox(QStringLiteral("Include Paper"), page);
    QObject::connect(includePaper_, &QCheckBox::toggled, this, [this](bool on) {
      model_.SetIncludePaper(on);
      Read();
    });
    l->addWidget(includePaper_);
    auto *usage = new QGroupBox(QStringLiteral("Ink Usage"), page);
    auto *ul = new QHBoxLayout(usage);
    graph_ = new PictureFrame(QSize(250, 118), true, usage);
    ul->addWidget(graph_, 0, Qt::AlignCenter);
    l->addWidget(usage);
    l->addStretch(1);
    return page;
  }

  // Not owned; it must outlive the dialog, whose handlers call it.
  StatusModel &model_;
  // The form ApplyForm() last put in place. It can differ from the model until the next Read().
  bool detailed_ = false;
  Animation *animation_ = nullptr;
  QLabel *stage_ = nullptr;
  ErrorPicture *error_ = nullptr;
  Meter *progress_ = nullptr, *previewGauge_ = nullptr;
  QPushButton *abort_ = nullptr, *pause_ = nullptr, *details_ = nullptr;
  QTabWidget *tabs_ = nullptr;
  QLabel *statusBar_ = nullptr;
  // These labels belong to the job page, which deletes them. JobPage() sets the pointers once and
  // they do not change afterwards.
  QLabel *jobName_ = nullptr, *pageNumber_ = nullptr, *elapsed_ = nullptr, *remaining_ = nullptr,
         *totalTime_ = nullptr, *bytesSent_ = nullptr, *totalSize_ = nullptr,
         *resolution_ = nullptr, *jobSize_ = nullptr, *scanline_ = nullptr, *performance_ = nullptr,
         *throughput_ = nullptr;
  NeedleGauge *jobGauge_ = nullptr;
  PictureFrame *thumbnail_ = nullptr, *separation_ = nullptr, *graph_ = nullptr;
  std::array<QRadioButton *, kStatusInks> inkButtons_{};
  QCheckBox *grayscale_ = nullptr, *includePaper_ = nullptr;
  QLabel *separationTotal_ = nullptr;
  std::array<Meter *, kStatusInks> gauges_{};
  std::array<QLabel *, kStatusInks> percents_{};
};

// Fits the dialog to the Window interface. The dialog has no parent widget and is owned here, so
// the pointer from widget() is valid only as long as this object lives.
class StatusWindow final : public Window {
 public:
  explicit StatusWindow(StatusModel &model) : dialog_(std::make_unique<StatusDialog>(model)) {}
  QWidget *widget() override { return dialog_.get(); }
  void refresh() override { dialog_->Read(); }
  // These names have to stay the ones that StatusDialog::ShowPage() accepts.
  QStringList pages() const override {
    return {QStringLiteral("short"), QStringLiteral("status"), QStringLiteral("preview"),
            QStringLiteral("separation"), QStringLiteral("coverage")};
  }
  bool showPage(const QString &page) override { return dialog_->ShowPage(page); }

 private:
  std::unique_ptr<StatusDialog> dialog_;
};

// Registers the window while static objects are set up. The cast is unchecked, so the name
// "status" must come with a StatusModel.
const Registration registration("status", [](WindowModel &model) -> std::unique_ptr<Window> {
  return std::make_unique<StatusWindow>(static_cast<StatusModel &>(model));
});

}  // namespace
}  // namespace kv::ui::qt

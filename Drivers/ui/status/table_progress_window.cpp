// "Progress": the window of the table build, with the colour cube growing
// step by step. It cannot be closed: the build ends it.
#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <memory>

#include "Drivers/platform/ui/models/status_model.h"
#include "Drivers/ui/module/window.h"
#include "Drivers/ui/status/status_widgets.h"

namespace kv::ui::qt {
namespace {

// Offers no controls and only displays: each Read() fetches text, percentage and picture afresh
// from the model.
class ProgressDialog final : public QWidget {
 public:
  explicit ProgressDialog(TableProgressModel &model) : model_(model) {
    setWindowTitle(QStringLiteral("Progress"));
    setObjectName(QStringLiteral("table_progress"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    text_ = new QLabel(this);
    text_->setAlignment(Qt::AlignCenter);
    // Without a shadow the picture is centred by its own size, with no 3 pixel allowance.
    cube_ = new PictureFrame(QSize(170, 200), false, this);
    bar_ = new Meter(Qt::Horizontal, true, this);
    bar_->setObjectName(QStringLiteral("progress"));
    bar_->setFixedHeight(18);
    l->addWidget(text_);
    l->addWidget(cube_, 0, Qt::AlignCenter);
    l->addWidget(bar_);
    setFixedSize(260, 290);
    // Comes last, because Read() writes through the three pointers set above.
    Read();
  }
  void Read() {
    text_->setText(QString::fromStdString(model_.Text()));
    bar_->setValue(model_.Percent());
    cube_->setImage(ToImage(model_.Cube()));
  }

 protected:
  // Refuses a close request from the title bar as well as one from close(). Destroying the owning
  // TableProgressWindow still removes the dialog.
  void closeEvent(QCloseEvent *event) override { event->ignore(); }

 private:
  // Not owned; it has to stay alive as long as Read() can be called.
  TableProgressModel &model_;
  QLabel *text_ = nullptr;
  PictureFrame *cube_ = nullptr;
  Meter *bar_ = nullptr;
};

// Owns the dialog, which has no parent widget, and passes refresh() on to its Read().
class TableProgressWindow final : public Window {
 public:
  explicit TableProgressWindow(TableProgressModel &model)
      : dialog_(std::make_unique<ProgressDialog>(model)) {}
  QWidget *widget() override { return dialog_.get(); }
  void refresh() override { dialog_->Read(); }

 private:
  std::unique_ptr<ProgressDialog> dialog_;
};

// The cast is unchecked, so this name must come with a TableProgressModel.
const Registration registration("table_progress",
                                [](WindowModel &model) -> std::unique_ptr<Window> {
                                  return std::make_unique<TableProgressWindow>(
                                      static_cast<TableProgressModel &>(model));
                                });

}  // namespace
}  // namespace kv::ui::qt

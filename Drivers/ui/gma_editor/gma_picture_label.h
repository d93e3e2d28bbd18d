#pragma once
// A picture the model drew, shown at its own size, that hands the mouse on:
// presses and moves with the buttons and keys held, and leaving.
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>

namespace kv::ui::qt {

class GmaPictureLabel final : public QLabel {
 public:
  enum class What { Press, Move, Release, Leave };
  using Handler = std::function<void(What, QMouseEvent *)>;

  explicit GmaPictureLabel(Handler handler) : handler_(std::move(handler)) {
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setContentsMargins(0, 0, 0, 0);
    setFrameShape(QFrame::NoFrame);
  }

 protected:
  void mousePressEvent(QMouseEvent *e) override { handler_(What::Press, e); }
  void mouseMoveEvent(QMouseEvent *e) override { handler_(What::Move, e); }
  void mouseReleaseEvent(QMouseEvent *e) override { handler_(What::Release, e); }
  void leaveEvent(QEvent *) override { handler_(What::Leave, nullptr); }

 private:
  Handler handler_;
};

// A push button that tells its click's mouse button (the intent and memory
// buttons do something else on a right click).
class GmaButton final : public QPushButton {
 public:
  using QPushButton::QPushButton;
  std::function<void(Qt::MouseButton)> clickedWith;

 protected:
  void mousePressEvent(QMouseEvent *e) override {
    if (e->button() != Qt::LeftButton) {
      if (clickedWith) clickedWith(e->button());
      return;
    }
    QPushButton::mousePressEvent(e);
  }
};

}  // namespace kv::ui::qt

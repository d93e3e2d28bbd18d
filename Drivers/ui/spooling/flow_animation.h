#pragma once
// A small marquee that moves while data flows and stands still otherwise.
#include <QTimer>
#include <QWidget>

namespace kv::ui::qt {

class FlowAnimation : public QWidget {
  Q_OBJECT
 public:
  explicit FlowAnimation(QWidget *parent = nullptr);
  // Lit and moving while running; all cells dim otherwise.
  void setRunning(bool running);
  bool running() const { return running_; }
  // Pictures: lit cells stand still.
  void freeze() {
    frozen_ = true;
    timer_.stop();
  }
  QSize sizeHint() const override { return {120, 14}; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QTimer timer_;
  int frame_ = 3;
  bool running_ = false;
  bool frozen_ = false;
};

}  // namespace kv::ui::qt

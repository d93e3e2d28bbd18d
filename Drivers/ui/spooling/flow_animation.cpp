/*
 * Paints a strip of ten cells along which a timer moves the lit head one cell every 90 ms.
 * setRunning() starts or stops that timer, and paintEvent() works out each colour from frame_ and
 * running_ alone.
 */
#include "Drivers/ui/spooling/flow_animation.h"

#include <QPainter>

namespace kv::ui::qt {

namespace {
constexpr int kCells = 10;
constexpr int kFrameMs = 90;
}  // namespace

FlowAnimation::FlowAnimation(QWidget *parent) : QWidget(parent) {
  timer_.setInterval(kFrameMs);
  connect(&timer_, &QTimer::timeout, this, [this] {
    frame_ = (frame_ + 1) % kCells;
    update();
  });
}

void FlowAnimation::setRunning(bool running) {
  if (running == running_) return;
  running_ = running;
  if (running && !frozen_)
    timer_.start();
  else
    timer_.stop();
  update();
}

void FlowAnimation::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const QPalette &pal = palette();
  const int w = width() / kCells;
  for (int i = 0; i < kCells; ++i) {
    const QRect cell(i * w + 1, 1, w - 2, height() - 2);
    // Three lit cells trail each other along the strip.
    const int behind = (frame_ - i + kCells) % kCells;
    QColor c = pal.color(QPalette::Highlight);
    if (!running_ || behind > 2)
      c = pal.color(QPalette::Mid);
    else
      c.setAlpha(255 - behind * 70);
    p.fillRect(cell, c);
  }
}

}  // namespace kv::ui::qt

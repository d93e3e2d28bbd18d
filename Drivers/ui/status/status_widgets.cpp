/*
 * Draws the small widgets of the status windows and converts the model's pictures for them. The
 * setters store their value and call update(), so painting happens later from the event loop and
 * several changes merge into one paint. Meter and NeedleGauge clamp to 0..100 and skip an
 * unchanged value, while PictureFrame asks for a paint with every image it is given.
 */
#include "Drivers/ui/status/status_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <QtMath>
#include <algorithm>

namespace kv::ui::qt {

QImage ToImage(const Picture &picture) {
  // The buffer must hold three bytes per pixel. Casting the width first makes the whole product a
  // size_t, so a large picture cannot overflow int. A buffer that is too short gives a null image,
  // which PictureFrame paints as nothing.
  if (picture.Empty() ||
      picture.rgb.size() < static_cast<std::size_t>(picture.width) * picture.height * 3)
    return {};
  // The rows are packed, so the stride is given: a width of 5 means 15 bytes, where QImage would
  // otherwise assume 16. This QImage only borrows the buffer, and copy() frees the result from the
  // picture's lifetime.
  return QImage(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                QImage::Format_RGB888)
      .copy();
}

PictureFrame::PictureFrame(QSize size, bool shadow, QWidget *parent)
    : QWidget(parent), shadow_(shadow) {
  setFixedSize(size);
}

void PictureFrame::setImage(const QImage &image) {
  image_ = image;
  update();
}

void PictureFrame::paintEvent(QPaintEvent *) {
  if (image_.isNull()) return;
  QPainter p(this);
  // Picture and shadow are centred as one block: a 200 wide image with shadow in a 222 wide frame
  // starts at (222 - 200 - 3) / 2 = 9.
  const QPoint at((width() - image_.width() - (shadow_ ? 3 : 0)) / 2,
                  (height() - image_.height() - (shadow_ ? 3 : 0)) / 2);
  if (shadow_) p.fillRect(QRect(at + QPoint(3, 3), image_.size()), QColor(96, 96, 96));
  p.drawImage(at, image_);
}

Meter::Meter(Qt::Orientation orientation, bool text, QWidget *parent)
    : QWidget(parent), orientation_(orientation), text_(text) {
  setSizePolicy(orientation == Qt::Horizontal ? QSizePolicy::Expanding : QSizePolicy::Fixed,
                orientation == Qt::Horizontal ? QSizePolicy::Fixed : QSizePolicy::Expanding);
}

void Meter::setValue(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == value_) return;
  value_ = percent;
  update();
}

QSize Meter::sizeHint() const {
  return orientation_ == Qt::Horizontal ? QSize(120, 18) : QSize(18, 120);
}

void Meter::paintEvent(QPaintEvent *) {
  QStylePainter p(this);
  QStyleOptionProgressBar o;
  o.initFrom(this);
  o.minimum = 0;
  o.maximum = 100;
  o.progress = value_;
  o.textVisible = text_;
  o.text = QString::number(value_) + QStringLiteral("%");
  o.textAlignment = Qt::AlignCenter;
  // The style takes the bar's direction from this flag; a vertical meter leaves it out.
  if (orientation_ == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
  p.drawControl(QStyle::CE_ProgressBar, o);
}

NeedleGauge::NeedleGauge(QWidget *parent) : QWidget(parent) {
  setFixedSize(120, 76);
}

void NeedleGauge::setValue(int percent) {
  percent = std::clamp(percent, 0, 100);
  if (percent == value_) return;
  value_ = percent;
  update();
}

void NeedleGauge::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(width() / 2.0, height() - 14.0);
  // At 120 by 76 the radius is min(54, 56) = 54, which leaves 6 pixels on either side. The strip
  // below the centre is for the figure.
  const double r = std::min(width() / 2.0 - 6, height() - 20.0);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1));
  p.setBrush(Qt::white);
  QPainterPath dial;
  dial.moveTo(centre);
  dial.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180);
  dial.closeSubpath();
  p.drawPath(dial);
  for (int i = 0; i <= 10; ++i) {
    // The scale runs from pi at the left (0) to zero at the right (100), so i = 5 points straight
    // up. The sine is subtracted because y grows downwards.
    const double a = M_PI * (1.0 - i / 10.0);
    const double inner = i % 5 == 0 ? r - 9 : r - 5;
    p.drawLine(QPointF(centre.x() + inner * std::cos(a), centre.y() - inner * std::sin(a)),
               QPointF(centre.x() + r * std::cos(a), centre.y() - r * std::sin(a)));
  }
  const double a = M_PI * (1.0 - value_ / 100.0);
  p.setPen(QPen(QColor(200, 0, 0), 2));
  p.drawLine(centre,
             QPointF(centre.x() + (r - 4) * std::cos(a), centre.y() - (r - 4) * std::sin(a)));
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(QRectF(0, height() - 13, width(), 13), Qt::AlignCenter,
             QString::number(value_) + QStringLiteral(" %"));
}

Animation::Animation(QWidget *parent) : QWidget(parent) {
  setFixedSize(24, 24);
  timer_.setInterval(120);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    phase_ = (phase_ + 1) % 8;
    update();
  });
}

void Animation::setRunning(bool running) {
  // The timer itself is the running state. Without this check each refresh would restart the
  // interval, and refreshes less than 120 ms apart would keep the ring from ever turning.
  if (running == timer_.isActive()) return;
  if (running)
    timer_.start();
  else
    timer_.stop();
  update();
}

void Animation::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QPointF c(width() / 2.0, height() / 2.0);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    // Age counts the steps since the head was on this dot. The head gets shade 40, the darkest,
    // and age 7 gives 40 + 182 = 222, capped at 220. At rest all dots share the grey 170.
    const int age = (phase_ - i + 8) % 8;
    const int shade = running() ? std::min(220, 40 + age * 26) : 170;
    p.setBrush(QColor(shade, shade, running() ? 255 : shade));
    p.drawEllipse(QPointF(c.x() + 8 * std::cos(a), c.y() + 8 * std::sin(a)), 2.6, 2.6);
  }
}

ErrorPicture::ErrorPicture(QWidget *parent) : QWidget(parent) {
  setFixedSize(22, 22);
  setToolTip(QStringLiteral("Crop area is larger than print meadia."));
}

void ErrorPicture::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(128, 0, 0), 1));
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(QRectF(1, 1, width() - 2, height() - 2));
  QFont f = font();
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(rect(), Qt::AlignCenter, QStringLiteral("!"));
}

}  // namespace kv::ui::qt

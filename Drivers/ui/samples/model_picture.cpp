/*
 * Paints a picture fetched from one callback at the widget's current size, and passes left-button
 * presses and drags to another as an x position and the widget's width.
 */
#include "Drivers/ui/samples/model_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "Drivers/ui/settings/picture_image.h"

namespace kv::ui::qt {

ModelPicture::ModelPicture(Source source, QWidget *parent)
    : QWidget(parent), source_(std::move(source)) {}

void ModelPicture::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  const QImage image = ToImage(source_(width(), height()));
  if (!image.isNull()) painter.drawImage(0, 0, image);
}

void ModelPicture::mousePressEvent(QMouseEvent *event) {
  if (!press_ || event->button() != Qt::LeftButton) return;
  dragging_ = true;
  press_(static_cast<int>(event->position().x()), width());
}

void ModelPicture::mouseMoveEvent(QMouseEvent *event) {
  if (!press_ || !dragging_) return;
  // A drag may leave the widget while the button is held, so x can be negative or exceed width().
  press_(static_cast<int>(event->position().x()), width());
}

void ModelPicture::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

}  // namespace kv::ui::qt

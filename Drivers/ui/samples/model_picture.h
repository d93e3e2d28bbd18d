#pragma once
// A picture the driver draws at the widget's own size, redrawn on every
// paint; presses and drags report the x under the mouse.
#include <QWidget>
#include <functional>

#include "Drivers/platform/ui/window_model.h"

class QMouseEvent;
class QPaintEvent;

namespace kv::ui::qt {

class ModelPicture final : public QWidget {
 public:
  using Source = std::function<Picture(int width, int height)>;
  using Press = std::function<void(int x, int width)>;
  explicit ModelPicture(Source source, QWidget *parent = nullptr);
  // Called on a press and on every move while the left button is down.
  void setPress(Press press) { press_ = std::move(press); }

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  Source source_;
  Press press_;
  bool dragging_ = false;
};

}  // namespace kv::ui::qt

#pragma once
// The drawn parts of the status windows: a picture in a frame with a drop
// shadow, the needle gauge, the running animation and the error picture.
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui::qt {

// A copy of the model's picture (empty when the picture is).
QImage ToImage(const Picture &picture);

class PictureFrame : public QWidget {
 public:
  PictureFrame(QSize size, bool shadow, QWidget *parent = nullptr);
  void setImage(const QImage &image);

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QImage image_;
  bool shadow_;
};

// A progress bar in the style's look that repaints with the window's next
// paint. (QProgressBar repaints at once on every new value, which costs a job
// milliseconds per refresh.)
class Meter : public QWidget {
 public:
  explicit Meter(Qt::Orientation orientation, bool text, QWidget *parent = nullptr);
  void setValue(int percent);
  int value() const { return value_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  Qt::Orientation orientation_;
  bool text_;
  int value_ = 0;
};

class NeedleGauge : public QWidget {
 public:
  explicit NeedleGauge(QWidget *parent = nullptr);
  void setValue(int percent);
  int value() const { return value_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int value_ = 0;
};

// A ring of dots that turns while the job prints.
class Animation : public QWidget {
 public:
  explicit Animation(QWidget *parent = nullptr);
  void setRunning(bool running);
  bool running() const { return timer_.isActive(); }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QTimer timer_;
  int phase_ = 0;
};

class ErrorPicture : public QWidget {
 public:
  explicit ErrorPicture(QWidget *parent = nullptr);

 protected:
  void paintEvent(QPaintEvent *event) override;
};

}  // namespace kv::ui::qt

#pragma once
// A driver-side picture as a Qt image (a deep copy: the picture may go away).
#include <QImage>
#include <QPixmap>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui::qt {

inline QImage ToImage(const kv::ui::Picture &p) {
  if (p.Empty() || p.rgb.size() < static_cast<std::size_t>(p.width) * p.height * 3) return {};
  return QImage(p.rgb.data(), p.width, p.height, p.width * 3, QImage::Format_RGB888).copy();
}

inline QPixmap ToPixmap(const kv::ui::Picture &p) {
  return QPixmap::fromImage(ToImage(p));
}

}  // namespace kv::ui::qt

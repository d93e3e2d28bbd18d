/*
 * Gives the fuzz targets a silent, non-blocking user interface with a ready colour engine, and a
 * cursor that turns raw input into values, front to back.
 */
#include "fuzz/support.h"

#include <cstring>
#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kvfuzz {
namespace {

class QuietUi final : public kv::UiServices {
 public:
  void Message(std::string_view, kv::Severity) override {}
  kv::Answer Question(std::string_view, kv::Buttons, kv::Answer safe) override { return safe; }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }
};

}  // namespace

void InitialiseOnce() {
  // The quiet services go in before the engine is first touched, so its start-up already runs with
  // them.
  static const bool done = [] {
    kv::SetUi(std::make_unique<QuietUi>());
    (void)kv::gamut::ColourEngine();  // start-up: models and display gamut
    return true;
  }();
  (void)done;
}

std::uint8_t Input::Byte() {
  return pos_ < size_ ? data_[pos_++] : 0;
}

double Input::Double() {
  unsigned char bytes[sizeof(double)] = {};
  for (auto &b : bytes) b = Byte();
  double d;
  std::memcpy(&d, bytes, sizeof d);
  return d;
}

std::string_view Input::Rest() {
  // The view points into the caller's buffer; afterwards Byte() yields only zeros.
  std::string_view rest(reinterpret_cast<const char *>(data_ + pos_), size_ - pos_);
  pos_ = size_;
  return rest;
}

}  // namespace kvfuzz

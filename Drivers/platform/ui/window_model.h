#pragma once
// The contract between the driver and its Qt interface module.
//
// The module (Vantor_TX40_ui.so, Drivers/ui/) never links the driver's core:
// everything a window shows or changes goes through a driver-side model object
// derived from WindowModel, whose virtual functions run in the driver. The
// module only lays out widgets, forwards clicks and displays what the model
// computes. Data crosses as plain values (std::string, std::vector, Picture):
// driver and module are built together with the same compiler and library.
//
// Each window is known by a name ("status", "spooling", "paths", "help",
// "settings", ...). The module keeps a registry from name to a Qt window
// factory; the model passed with a name is always of the type that window
// expects (the module static_casts it).
#include <cstdint>
#include <string>
#include <vector>

namespace kv::ui {

// An 8-bit RGB picture, rows top down, 3 bytes a pixel, no padding.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3
  bool Empty() const { return width <= 0 || height <= 0; }
};

enum class DialogResult : int { Cancelled = 0, Accepted = 1 };

class WindowModel {
 public:
  virtual ~WindowModel() = default;
};

}  // namespace kv::ui

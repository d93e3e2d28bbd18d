#pragma once
// Part of the colour engine's state: the appearance models of the viewing
// conditions, the RGB spaces, and the white and black points that tie the
// colour spaces together.
#include <atomic>

#include "Drivers/Gamut/colour/cam/ciecam97.h"
#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/cam/rgb_space.h"
#include "vantor_tx40.h"

namespace kv::gamut {

// A flag that conversions may set from several threads at once, also through
// a const state (setting it is their only effect on the state); only tools
// that check one colour at a time clear and read it.
class StickyFlag {
 public:
  StickyFlag() = default;
  StickyFlag(const StickyFlag &o) : value_(o.Get()) {}
  StickyFlag &operator=(const StickyFlag &o) {
    value_.store(o.Get(), std::memory_order_relaxed);
    return *this;
  }
  void Set() const { value_.store(true, std::memory_order_relaxed); }
  void Clear() { value_.store(false, std::memory_order_relaxed); }
  bool Get() const { return value_.load(std::memory_order_relaxed); }

 private:
  mutable std::atomic<bool> value_{false};
};

// What the monitor settings describe: primaries (the matrix columns), their
// gammas, the white, the flare light and the viewing brightness.
struct MonitorViewing {
  Xyz Red{0.4124, 0.2126, 0.0193};
  Xyz Green{0.3576, 0.7152, 0.1192};
  Xyz Blue{0.1805, 0.0722, 0.9505};
  double Gamma[3] = {2.2, 2.2, 2.2};
  Xyz White{0.95, 1.0, 1.089};
  Xyz FlareColour{0.95, 1.0, 1.089};
  double LA = 80;       // field brightness, cd/m^2
  double Flare = 0.01;  // flare ratio
};

struct ModelState {
  // The start-up state: display space, default media, models set up, and
  // the monitor at its built-in defaults until monitor settings are applied.
  ModelState();

  TRgbSpace Display;  // sRGB primaries, gamma 2.2
  Xyz DisplayWhite{0.95, 1.0, 1.09};
  double DisplayLA = 80;
  double DisplayFlare = 0.01;

  Xyz LabWhite{0.968, 1.0, 0.8867};    // reference white of every Lab conversion
  Xyz MediaWhite{0.968, 1.0, 0.8867};  // white of the printed media, Y = 1
  Xyz MediaBlack{0, 0, 0};             // XYZ of the media black

  TCiecam97Model DisplayModel;
  TCiecam97Model MediaModel;
  TCiecam97Model MonitorModel;
  Xyz DisplayAdoptedWhite;  // CamInverse(DisplayModel, 100, 0, 0)
  Xyz MediaAdoptedWhite;    // CamInverse(MediaModel, 100, 0, 0)
  Xyz MonitorAdoptedWhite;  // CamInverse(MonitorModel, 100, 0, 0)
  Jab DisplayBlackJab;      // Jab of display RGB (0, 0, 0)

  TRgbSpace Monitor;
  MonitorViewing MonitorInUse;  // what SetMonitorViewing last accepted

  // Set by the XYZ-to-RGB conversions when they clip; never cleared by them.
  StickyFlag OutOfGamutFlag;
};

}  // namespace kv::gamut

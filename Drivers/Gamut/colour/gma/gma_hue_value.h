#pragma once
// Hue-dependent parameters: the twelve hue entries of a record form a closed
// polygon over the hue circle, interpolated linearly between entries.
#include "vantor_tx40.h"

namespace kv::gamut {

// HueValue k (0 ... 9) at the hue (radians); entries must be in ascending hue.
double GmaHueValue(const TGmaRecord &gma, int k, double hue);

// Where a hue lies on the polygon, found once for all the values a colour
// needs: the entries on either side and the hue's place between them.
struct GmaHuePoint {
  const TGmaHueEntry *from = nullptr;  // null: on no interval, every value 0
  const TGmaHueEntry *to = nullptr;
  bool sameHue = false;  // both entries at one hue: their mean
  double offset = 0;     // hue - from's hue
  double width = 0;      // to's hue - from's hue
};
GmaHuePoint GmaHuePointAt(const TGmaRecord &gma, double hue);
// HueValue k (0 ... 9) at the point; the same value as GmaHueValue.
double GmaHueValue(const GmaHuePoint &at, int k);
// The same for the engine's CurrentGma.
double GmaHueValue(int k, double hue);

}  // namespace kv::gamut

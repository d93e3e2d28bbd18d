#pragma once
// The boundary of a descriptor cut by a plane of constant hue.
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

// A hue plane with what every evaluation in it needs, computed once.
struct HuePlane {
  double hue = 0;
  double sinHue = 0;
  double cosHue = 1;
  int index = 0;  // hue index of the plane's hue
};
HuePlane MakeHuePlane(double hue);

// Boundary point of row j in the plane, interpolated between the row's
// cells around the plane's hue.
JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, const HuePlane &plane);
JabPoint GamutBoundaryInHuePlane(int j, const TGamutDescriptor &d, double hue);

// Largest chroma of the boundary in the hue plane over rows 1 ... 19 (at least 0).
double GamutMaxChroma(const TGamutDescriptor &d, double hue);
// The same for the engine's DestGamut.
double GamutMaxChroma(double hue);

}  // namespace kv::gamut

#pragma once
// The colour value types of the colour engine. Distinct types keep an XYZ
// triple from being passed where a Jab triple is expected.

namespace kv::gamut {

// CIE XYZ, relative: a white has Y of the order of 1.
struct Xyz {
  double X = 0, Y = 0, Z = 0;
};

// CIE 1976 L*a*b*.
struct Lab {
  double L = 0, a = 0, b = 0;
};

// The appearance space: J lightness 0 ... 100, a and b rectangular chroma.
struct Jab {
  double J = 0, a = 0, b = 0;
};

// Normalised table coordinates: u = a/180, v = b/180, w = (J - 50)/50.
struct TableCoord {
  double u = 0, v = 0, w = 0;
};

// An 8-bit RGB colour, each channel 0 ... 255.
struct Rgb8 {
  int r = 0, g = 0, b = 0;
};

}  // namespace kv::gamut

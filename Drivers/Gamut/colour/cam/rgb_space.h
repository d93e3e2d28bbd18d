#pragma once
// An RGB space of the colour engine: a matrix from linear RGB to XYZ, its
// inverse, one pure-power gamma per channel (no linear toe) and the space's
// white. The display space and the monitor space are both of this kind.
#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/cam/matrix3.h"

namespace kv::gamut {

struct TRgbSpace {
  Mat3 ToXyz;    // columns are the XYZ of the red, green and blue primaries
  Mat3 FromXyz;  // cofactor inverse; zero when ToXyz is singular
  double Gamma[3] = {1, 1, 1};
  Xyz White;  // ToXyz * (1, 1, 1)
  // (v/255)^gamma for every 8-bit value, so converting a colour costs no power.
  double Linear[3][256] = {};
};

void SetupRgbSpace(TRgbSpace &space, const Mat3 &toXyz, const double gamma[3]);

// 8-bit RGB to XYZ. Channel values outside 0 ... 255 are taken as the
// nearest end of the range (a power of a negative base has no value).
Xyz RgbSpaceToXyz(const TRgbSpace &space, int r, int g, int b);

// XYZ to 8-bit RGB. A channel that is not >= 0 becomes 0 and one above 1
// becomes 1; outOfGamut is set (never cleared) when the clip exceeds 0.0001.
Rgb8 XyzToRgbSpace(const TRgbSpace &space, const Xyz &xyz, bool &outOfGamut);

}  // namespace kv::gamut

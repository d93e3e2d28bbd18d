#pragma once
// The CIECAM97 appearance model of the colour engine for one viewing
// condition: CIECAM97s with linear Bradford adaptation, a viewing-flare term,
// sign-symmetric compression, an achromatic offset of 3.05, a floored
// saturation denominator and a revised chroma formula.
//
// The stored separation tables and gamut descriptors are indexed in this
// space, so every formula is kept exactly as the tables were made with.
// A record is filled once by CamSetup and only read afterwards: CamForward
// and CamInverse allocate nothing and may run on any number of threads.
#include <cstdint>

#include "Drivers/Gamut/colour/cam/colour_types.h"

namespace kv::gamut {

// Surround codes; any other code counts as average.
enum : std::int32_t {
  kSurroundDark = 1,
  kSurroundDim = 2,
  kSurroundAverage = 3,
  kSurroundCutSheet = 4,
};

struct TCiecam97Model {
  std::int32_t Surround = kSurroundAverage;
  Xyz White;         // adopted white
  double Yb = 0.2;   // background, never below 0.005
  double LA = 0;     // adapting luminance, cd/m^2
  double Flare = 0;  // fraction k of flare light
  Xyz FlareWhite;    // colour of the flare light
  double c = 0, Nc = 0, F = 0;
  double FlareScale = 1;    // 1/(1 + k)
  double FlareUnscale = 1;  // 1 + k
  double FlareOffset[3] = {};
  double WhiteRGB[3] = {};      // Bradford responses of the white
  double D = 0;                 // degree of adaptation
  double AdaptedWhite[3] = {};  // Rcw, Gcw, Bcw
  double WhiteHPE[3] = {};      // R'w, G'w, B'w
  double n = 0;                 // Yb/Yw
  double ChromaFactor = 0;      // (1.64 - 0.29^n)^1.41
  double FL = 0;
  double Nbb = 0, Ncb = 0;
  double z = 0;                    // 1 + n^0.5
  double WhiteCompressed[3] = {};  // R'aw, G'aw, B'aw
  double Aw = 0;

  // Derived once so the per-colour paths only multiply.
  double AdaptFactor[3] = {};  // D/Rw + 1 - D per channel
  double InvFL = 0;            // 1/FL
  double Jexponent = 0;        // c*z
  double InvJexponent = 0;     // 1/(c*z)
  double ChromaJexponent = 0;  // 0.945*n
};

// Fills every field of the record. The caller passes a white with Y > 0, a
// flare colour with Y > 0 when Flare is not 0, and LA > 0; ValidViewing
// checks exactly that for values that come from outside.
void CamSetup(TCiecam97Model &model, std::int32_t surround, const Xyz &white, double yb, double la,
              double flare, const Xyz &flareWhite);

bool ValidViewing(const Xyz &white, double la, double flare, const Xyz &flareWhite);

// Relative XYZ of a stimulus to Jab. The flare is added to a copy.
Jab CamForward(const TCiecam97Model &model, const Xyz &xyz);

// Jab to relative XYZ.
Xyz CamInverse(const TCiecam97Model &model, const Jab &jab);

// Hue eccentricity e at hue h in degrees (0 ... 360), interpolated linearly
// in the model's hue table.
double HueEccentricity(double hueDegrees);

}  // namespace kv::gamut

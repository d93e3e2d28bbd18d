#pragma once
// What one gamut mapping reads. The mapping functions take it explicitly so
// they are pure: concurrent table builds read the same state without locks,
// and tests map against their own records and descriptors.
#include "Drivers/Gamut/colour/gamut/gamut_ray_bounds.h"
#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "vantor_tx40.h"

namespace kv::gamut {

struct GmaContext {
  const TGmaRecord &gma;
  const GamutState &gamuts;
  bool recordRead;  // false: the tone mapping is the identity
  // Bounds made from MappedGamut and DestGamut, when the caller maps many
  // colours: the ray searches then skip the rows far from the boundary's
  // crossing (with the same results).
  const GamutRayBounds *mappedBounds = nullptr;
  const GamutRayBounds *destBounds = nullptr;
};

// The engine's current record and descriptors.
GmaContext CurrentGmaContext();

// Indices into TGmaRecord::Values.
inline constexpr int kGmaClipping = 1;
inline constexpr int kGmaContrast = 2;
inline constexpr int kGmaSaturation = 3;
inline constexpr int kGmaBrightness = 4;
inline constexpr int kGmaGamma = 5;
// Indices into TGmaHueEntry::HueValues.
inline constexpr int kGmaHueShift = 0;
inline constexpr int kGmaTargetSpread = 1;
inline constexpr int kGmaTarget = 2;
inline constexpr int kGmaLightnessSkew = 3;
inline constexpr int kGmaLightnessRange = 4;
inline constexpr int kGmaChromaRange = 5;
inline constexpr int kGmaPolarBlend = 6;
// Method values.
inline constexpr int kGmaMethodKClip = 1;
inline constexpr int kGmaMethodUnmapped = 2;   // the display's colours as they are
inline constexpr int kGmaMethodOriginal = -1;  // the "Original" window's copy
// Largest hue shift (HueValue 1.0), 50 degrees.
inline constexpr double kGmaHueShiftRadians = 0.8726646259971648;

}  // namespace kv::gamut

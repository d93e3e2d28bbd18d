#pragma once
// How far the boundary of a descriptor lies along a ray: the measure the gamut
// mapping compresses by, and the radius the gamut tools draw.
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

// Distance from (0, 0, Jc) to the boundary along the ray through the colour
// given in polar form (hue, elevation, radius about J = 50). Nearly neutral
// colours (chroma <= 1.5) run along the axis: to the black point below,
// to white above, 0 within 0.15 of Jc. Returns -1 when the ray crosses no
// segment of the boundary.
double GamutRayDistance(const TGamutDescriptor &d, double hue, double elevation, double radius,
                        double Jc, double Jblack);
// The same with the hue plane already prepared (hot path of the mapping).
double GamutRayDistance(const TGamutDescriptor &d, const HuePlane &plane, double elevation,
                        double radius, double Jc, double Jblack);
// The same for the colour at chroma Cp and lightness Jp in the hue plane
// (what the polar form stands for), for callers that have them.
double GamutRayDistanceAt(const TGamutDescriptor &d, const HuePlane &plane, double Cp, double Jp,
                          double Jc, double Jblack);

// Radius of the boundary about J = 50 in the direction (hue, elevation);
// below row 0 the boundary closes at lightness Jbottom. Directions within
// chroma 1 of the axis give 50 upward and |blackJ - 50| downward.
double GamutRadiusAt(const TGamutDescriptor &d, double hue, double elevation, double radius,
                     double Jbottom, double blackJ);
// The same with the engine's DestBlackJ.
double GamutRadiusAt(const TGamutDescriptor &d, double hue, double elevation, double radius,
                     double Jbottom);

}  // namespace kv::gamut

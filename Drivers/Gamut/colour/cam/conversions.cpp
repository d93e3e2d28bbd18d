/*
 * Converts colours between RGB, XYZ, Lab, Jab and normalised table coordinates. RGB, Lab and Jab
 * meet in XYZ, where most paths to or from Jab also exchange one white for another. The overloads
 * that take a ModelState do the work, and the others pass the engine's state to them. Display,
 * media and monitor colours each go through their own appearance model.
 */
#include "Drivers/Gamut/colour/cam/conversions.h"

#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {

constexpr double kMinInverseJ = 0.01;

inline const ModelState &Models() {
  return ColourEngine().models;
}

// Component-wise v * to / from, as the white ratios are applied.
inline Xyz Scale(const Xyz &v, const Xyz &to, const Xyz &from) {
  // A colour equal to from comes out as to, so white maps to white. No component of from may be 0.
  return {v.X * to.X / from.X, v.Y * to.Y / from.Y, v.Z * to.Z / from.Z};
}

inline Rgb8 ToRgbSpace(const ModelState &s, const TRgbSpace &space, const Xyz &xyz) {
  bool clipped = false;
  const Rgb8 rgb = XyzToRgbSpace(space, xyz, clipped);
  // The flag is only set here and not reset by a later colour that fits, so it collects clipping
  // over a run of conversions until ClearOutOfGamut.
  if (clipped) s.OutOfGamutFlag.Set();
  return rgb;
}

}  // namespace

Xyz RGBToXYZ(const ModelState &s, int r, int g, int b) {
  return RgbSpaceToXyz(s.Display, r, g, b);
}
Xyz RGBToXYZ(int r, int g, int b) {
  return RGBToXYZ(Models(), r, g, b);
}

Rgb8 XYZToRGB(const ModelState &s, const Xyz &xyz) {
  return ToRgbSpace(s, s.Display, xyz);
}
Rgb8 XYZToRGB(const Xyz &xyz) {
  return XYZToRGB(Models(), xyz);
}

Lab XYZToLab(const ModelState &s, const Xyz &xyz) {
  return XYZToLab(s.LabWhite, xyz);
}
Lab XYZToLab(const Xyz &xyz) {
  return XYZToLab(Models(), xyz);
}

Xyz LabToXYZ(const ModelState &s, const Lab &lab) {
  return LabToXYZ(s.LabWhite, lab);
}
Xyz LabToXYZ(const Lab &lab) {
  return LabToXYZ(Models(), lab);
}

Lab RGBToLab(const ModelState &s, int r, int g, int b) {
  return XYZToLab(s, RGBToXYZ(s, r, g, b));
}
Lab RGBToLab(int r, int g, int b) {
  return RGBToLab(Models(), r, g, b);
}

Rgb8 LabToRGB(const ModelState &s, const Lab &lab) {
  return XYZToRGB(s, LabToXYZ(s, lab));
}
Rgb8 LabToRGB(const Lab &lab) {
  return LabToRGB(Models(), lab);
}

Jab RGBToJab(const ModelState &s, int r, int g, int b) {
  const Xyz xyz = Scale(RGBToXYZ(s, r, g, b), s.DisplayAdoptedWhite, s.Display.White);
  return CamForward(s.DisplayModel, xyz);
}
Jab RGBToJab(int r, int g, int b) {
  return RGBToJab(Models(), r, g, b);
}

Rgb8 JabToRGB(const ModelState &s, const Jab &jab) {
  const Jab j{jab.J < kMinInverseJ ? kMinInverseJ : jab.J, jab.a, jab.b};
  const Xyz xyz = CamInverse(s.DisplayModel, j);
  return XYZToRGB(s, Scale(xyz, s.Display.White, s.DisplayAdoptedWhite));
}
Rgb8 JabToRGB(const Jab &jab) {
  return JabToRGB(Models(), jab);
}

Jab LabToJab(const ModelState &s, const Lab &lab) {
  const Xyz xyz = Scale(LabToXYZ(s, lab), s.MediaAdoptedWhite, s.LabWhite);
  return CamForward(s.MediaModel, xyz);
}
Jab LabToJab(const Lab &lab) {
  return LabToJab(Models(), lab);
}

Lab JabToLab(const ModelState &s, const Jab &jab) {
  const Xyz xyz = CamInverse(s.MediaModel, jab);
  return XYZToLab(s, Scale(xyz, s.LabWhite, s.MediaAdoptedWhite));
}
Lab JabToLab(const Jab &jab) {
  return JabToLab(Models(), jab);
}

Jab NeutraliseDisplayBlack(const ModelState &s, const Jab &jab) {
  const Jab &k = s.DisplayBlackJab;
  // t is 1 at the black's own lightness and 0 at J = 100, so the black turns neutral and the white
  // keeps its colour. With k.J = 20, J = 60 gives t = 0.5 and half of the black's a and b are
  // removed.
  const double t = 1 - (jab.J - k.J) / (100 - k.J);
  return {jab.J, jab.a - t * k.a, jab.b - t * k.b};
}
Jab NeutraliseDisplayBlack(const Jab &jab) {
  return NeutraliseDisplayBlack(Models(), jab);
}

TableCoord XYZToMediaNorm(const ModelState &s, const Xyz &xyz) {
  return NormaliseJab(CamForward(s.MediaModel, Scale(xyz, s.MediaAdoptedWhite, s.LabWhite)));
}
TableCoord XYZToMediaNorm(const Xyz &xyz) {
  return XYZToMediaNorm(Models(), xyz);
}

Xyz MediaNormToXYZ(const ModelState &s, const TableCoord &t) {
  return Scale(CamInverse(s.MediaModel, DenormaliseJab(t)), s.LabWhite, s.MediaAdoptedWhite);
}
Xyz MediaNormToXYZ(const TableCoord &t) {
  return MediaNormToXYZ(Models(), t);
}

TableCoord CompensateMediaBlack(const ModelState &s, const TableCoord &t) {
  const TableCoord k = XYZToMediaNorm(s, s.MediaBlack);
  // A black at the white's lightness leaves no range to move into.
  if (!(k.w < 1)) return t;
  const double bigU = 2 * k.u / (1 - k.w);
  const double bigV = 2 * k.v / (1 - k.w);
  // k.w is below 1 here, so n is at least 1 and m cannot be 0. With k.w = -0.7 the cast gives -22,
  // n is 54 and m is 54 / 54.4, about 0.993.
  const int n = 32 - static_cast<int>(32 * k.w);  // the cast truncates toward zero
  const double m = n / ((1 - k.w) * 32);
  TableCoord out;
  out.w = (t.w - 1) / m + 1;
  // The shift is 0 at out.w = 1 and reaches the black's own u and v at out.w = k.w, so the white
  // stays put.
  out.u = 0.5 * bigU * (1 - out.w) + t.u;
  out.v = 0.5 * bigV * (1 - out.w) + t.v;
  return out;
}
TableCoord CompensateMediaBlack(const TableCoord &t) {
  return CompensateMediaBlack(Models(), t);
}

Rgb8 JabToMonitorRGB(const ModelState &s, const Jab &jab) {
  Jab j = DenormaliseJab(CompensateMediaBlack(s, NormaliseJab(jab)));
  // The compensation can lower J, so the floor has to come after it.
  if (j.J < kMinInverseJ) j.J = kMinInverseJ;
  // The monitor's own white is not scaled in: the soft proof shows the media white as it is.
  return ToRgbSpace(s, s.Monitor, CamInverse(s.MonitorModel, j));
}
Rgb8 JabToMonitorRGB(const Jab &jab) {
  return JabToMonitorRGB(Models(), jab);
}

bool OutOfGamut() {
  return Models().OutOfGamutFlag.Get();
}
void ClearOutOfGamut() {
  ColourEngine().models.OutOfGamutFlag.Clear();
}

}  // namespace kv::gamut

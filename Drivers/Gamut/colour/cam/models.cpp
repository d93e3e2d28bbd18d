/*
 * Fills a ModelState and rebuilds its appearance models when the viewing conditions change.
 * SetupModels derives the display and media models, their adopted whites and the display black
 * from the stored values. The media setters only store, so a new white takes effect in MediaModel
 * at the next SetupModels. The monitor is set up separately by SetMonitorViewing.
 */
#include "Drivers/Gamut/colour/cam/models.h"

#include <cmath>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"

namespace kv::gamut {
namespace {

constexpr double kBackground = 0.2;
constexpr Xyz kD50{0.9642, 1.0, 0.8249};
constexpr double kStartLA = 33;
// The printed media is viewed like the display: average surround, 80 cd/m^2, 1 % flare.
constexpr double kMediaLA = 80;
constexpr double kMediaFlare = 0.01;

constexpr Mat3 kSrgbToXyz{
    {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};

bool Finite(const Xyz &v) {
  return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

Mat3 PrimariesAsColumns(const Xyz &r, const Xyz &g, const Xyz &b) {
  return Mat3{{{r.X, g.X, b.X}, {r.Y, g.Y, b.Y}, {r.Z, g.Z, b.Z}}};
}

}  // namespace

// Works on *this throughout: a call to ColourEngine() from here would re-enter the initialisation
// of its static state, which contains a ModelState.
ModelState::ModelState() {
  InitialiseModels(*this);
}

void InitialiseModels(ModelState &s) {
  // Must precede SetupModels, which falls back on MediaModel.White when the stored media white is
  // unusable.
  for (TCiecam97Model *m : {&s.DisplayModel, &s.MediaModel, &s.MonitorModel})
    CamSetup(*m, kSurroundAverage, kD50, kBackground, kStartLA, 0, kD50);
  s.DisplayBlackJab = {};
  const double gamma[3] = {2.2, 2.2, 2.2};
  SetupRgbSpace(s.Display, kSrgbToXyz, gamma);
  s.DisplayWhite = {0.95, 1.0, 1.09};
  s.DisplayLA = 80;
  s.DisplayFlare = 0.01;
  s.MediaWhite = {0.968, 1.0, 0.8867};
  // SetMediaWhite does not touch LabWhite, so a later media white leaves the Lab reference where
  // it is.
  s.LabWhite = s.MediaWhite;
  s.MediaBlack = {0, 0, 0};
  SetupModels(s);

  // The monitor settings replace these when they are applied.
  SetMonitorViewing(s, MonitorViewing{});
}

void SetupModels(ModelState &s) {
  CamSetup(s.DisplayModel, kSurroundAverage, s.DisplayWhite, kBackground, s.DisplayLA,
           s.DisplayFlare, s.DisplayWhite);
  s.DisplayAdoptedWhite = CamInverse(s.DisplayModel, {100, 0, 0});

  const Xyz &w = s.MediaWhite;
  // A NaN Y fails the comparison and takes the fallback too. A white of (0.484, 0.5, 0.44335)
  // becomes (0.968, 1, 0.8867).
  if (w.Y > 0 && Finite(w))
    s.MediaWhite = {w.X / w.Y, 1.0, w.Z / w.Y};
  else
    s.MediaWhite = s.MediaModel.White;
  CamSetup(s.MediaModel, kSurroundAverage, s.MediaWhite, kBackground, kMediaLA, kMediaFlare,
           s.MediaWhite);
  s.MediaAdoptedWhite = CamInverse(s.MediaModel, {100, 0, 0});

  // Has to follow the display CamSetup, since RGBToJab goes through DisplayModel; it also needs
  // the Display space to be filled already.
  s.DisplayBlackJab = RGBToJab(s, 0, 0, 0);
}

void SetupModels() {
  SetupModels(ColourEngine().models);
}

bool SetMediaWhite(ModelState &s, const Xyz &white) {
  if (!(white.Y > 0) || !Finite(white)) return false;
  s.MediaWhite = {white.X / white.Y, 1.0, white.Z / white.Y};
  return true;
}

bool SetMediaWhite(const Xyz &white) {
  return SetMediaWhite(ColourEngine().models, white);
}

void SetMediaBlack(ModelState &s, const Xyz &black) {
  s.MediaBlack = black;
}

void SetMediaBlack(const Xyz &black) {
  SetMediaBlack(ColourEngine().models, black);
}

bool SetMonitorViewing(ModelState &s, const MonitorViewing &m) {
  // All checks come before the first write, so a refusal cannot leave the RGB space and
  // MonitorModel describing different monitors.
  if (!Finite(m.Red) || !Finite(m.Green) || !Finite(m.Blue)) return false;
  for (double g : m.Gamma)
    if (!(g > 0) || !std::isfinite(g)) return false;
  if (!ValidViewing(m.White, m.LA, m.Flare, m.FlareColour)) return false;

  s.MonitorInUse = m;
  SetupRgbSpace(s.Monitor, PrimariesAsColumns(m.Red, m.Green, m.Blue), m.Gamma);
  CamSetup(s.MonitorModel, kSurroundAverage, m.White, kBackground, m.LA, m.Flare, m.FlareColour);
  s.MonitorAdoptedWhite = CamInverse(s.MonitorModel, {100, 0, 0});
  return true;
}

bool SetMonitorViewing(const MonitorViewing &m) {
  return SetMonitorViewing(ColourEngine().models, m);
}

}  // namespace kv::gamut

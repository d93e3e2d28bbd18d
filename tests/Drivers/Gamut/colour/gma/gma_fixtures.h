#pragma once
// Records and descriptor sets for the gamut-mapping tests.
#include <memory>

#include "Drivers/Gamut/colour/gamut/gamut_state.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace gmatest {

using namespace kv::gamut;

inline TGmaRecord DefaultRecord() {
  TGmaRecord r{};
  GmaSetDefaults(r);
  return r;
}

// Every hue entry carries the same value for parameter k.
inline void SetAllHues(TGmaRecord &r, int k, double value) {
  for (TGmaHueEntry &e : r.Hues) e.HueValues[k] = value;
}

// The printer's gamut a sphere of radius 30, the (mapped) display gamut one of 60.
inline std::unique_ptr<GamutState> Spheres() {
  auto g = std::make_unique<GamutState>();
  g->DestGamut = gamuttest::Sphere(30);
  g->DestBlackJ = 20;
  g->SourceGamut = gamuttest::Sphere(60);
  g->MappedGamut = gamuttest::Sphere(60);
  g->SourceBlackJ = 5;
  g->MappedBlackJ = 5;
  return g;
}

inline double DistFrom(double Jc, const JabPoint &p) {
  return std::sqrt((p.J - Jc) * (p.J - Jc) + p.a * p.a + p.b * p.b);
}

}  // namespace gmatest

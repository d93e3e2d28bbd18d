#include "Drivers/Gamut/colour/gamut/source_gamut.h"

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_fill.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"

namespace kv::gamut {
namespace {

constexpr int kFaceSteps = 64;  // grid steps per face edge of the RGB cube
constexpr double kSourceResetRadius = 5.0;

}  // namespace

void BuildSourceGamut(ModelState &models, GamutState &g, const TGmaRecord &gma, bool recordRead) {
  SetupModels(models);
  GamutResetCells(g.SourceGamut, kSourceResetRadius);
  auto add = [&](int r, int gr, int b) {
    const Jab jab = NeutraliseDisplayBlack(models, RGBToJab(models, r, gr, b));
    GamutAddPoint(g.SourceGamut, jab.J, jab.a, jab.b);
  };
  for (int j = 0; j <= kFaceSteps; ++j) {
    for (int i = 0; i <= kFaceSteps; ++i) {
      const int x = j * 255 / kFaceSteps;
      const int y = i * 255 / kFaceSteps;
      add(x, y, 0);
      add(x, y, 255);
      add(x, 0, y);
      add(x, 255, y);
      add(0, x, y);
      add(255, x, y);
    }
  }
  g.SourceBlackJ = NeutraliseDisplayBlack(models, RGBToJab(models, 0, 0, 0)).J;
  GamutFillAll(g.SourceGamut, 100.0, g.SourceBlackJ);
  // The mapped gamut is the source gamut under the current tone mapping; a new
  // source gamut must not leave it describing the old one.
  GmaMapSourceGamut(gma, recordRead, g);
}

void BuildSourceGamut() {
  ColourEngineState &e = ColourEngine();
  BuildSourceGamut(e.models, e.gamuts, e.gma.CurrentGma, e.gma.GmaRecordRead);
}

}  // namespace kv::gamut

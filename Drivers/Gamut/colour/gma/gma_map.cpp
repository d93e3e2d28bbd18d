#include "Drivers/Gamut/colour/gma/gma_map.h"

#include <cmath>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_compress.h"
#include "Drivers/Gamut/colour/gma/gma_compress_kclip.h"
#include "Drivers/Gamut/colour/gma/gma_tone_map.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"

namespace kv::gamut {

void GmaMapColour(const GmaContext &ctx, double &J, double &a, double &b) {
  const double J0 = J, a0 = a, b0 = b;
  // The chroma and the hue's cosine and sine straight from a and b rather
  // than through the polar form and back (within a few units in the last
  // place of the calls); a neutral colour keeps hue 0's.
  const double hue = std::atan2(b, a);
  double C = std::sqrt(a * a + b * b);
  const double cosHue = C > 0 ? a / C : std::cos(hue);
  const double sinHue = C > 0 ? b / C : std::sin(hue);
  GmaToneMap(ctx, J, C, hue);
  a = C * cosHue;
  b = C * sinHue;
  if (ctx.gma.Method == kGmaMethodKClip)
    GmaCompressKClip(ctx, J, a, b);
  else if (C > 0)
    GmaCompress(ctx, J, a, b, hue);  // a and b still lie at the colour's hue
  else
    GmaCompress(ctx, J, a, b);
  // A record with parameters outside their ranges (read from a damaged
  // profile) can divide by zero on the way; the table lookup must never see
  // the result, so such a colour goes through unmapped.
  if (!std::isfinite(J) || !std::isfinite(a) || !std::isfinite(b)) {
    J = J0;
    a = a0;
    b = b0;
  }
}

void GmaMapColour(double &J, double &a, double &b) {
  GmaMapColour(CurrentGmaContext(), J, a, b);
}

void GmaMapSourceGamut(const TGmaRecord &gma, bool recordRead, GamutState &gamuts) {
  const GmaContext ctx{gma, gamuts, recordRead};
  for (int i = 0; i < kGamutSteps; ++i) {
    for (int j = 0; j < kGamutSteps; ++j) {
      const TGamutSegment &src = gamuts.SourceGamut.Cell(i, j);
      TGamutSegment &dst = gamuts.MappedGamut.Cell(i, j);
      dst.Hue = src.Hue;
      dst.Elevation = src.Elevation;
      dst.Count = src.Count;
      const PolarPoint p = ToPolar(CellPoint(src));
      double C = p.radius * std::cos(p.elevation);
      double J = src.J;
      GmaToneMap(ctx, J, C, p.hue);
      const JabPoint mapped{J, C * std::cos(p.hue), C * std::sin(p.hue)};
      SetCellPoint(dst, mapped);
      dst.Radius = static_cast<float>(
          std::sqrt((J - 50) * (J - 50) + mapped.a * mapped.a + mapped.b * mapped.b));
    }
  }
  double J = gamuts.SourceBlackJ, C = 0;
  GmaToneMap(ctx, J, C, 0.0);
  gamuts.MappedBlackJ = J;
}

void GmaMapSourceGamut() {
  ColourEngineState &e = ColourEngine();
  GmaMapSourceGamut(e.gma.CurrentGma, e.gma.GmaRecordRead, e.gamuts);
}

bool GmaRecordMaps(const TGmaRecord &gma) {
  return gma.Disabled == 0 && gma.Method != kGmaMethodUnmapped && gma.Method != kGmaMethodOriginal;
}

void SetCurrentGma(const TGmaRecord &gma) {
  ColourEngineState &e = ColourEngine();
  e.gma.CurrentGma = gma;
  // MappedGamut follows the record in any case; a preview, when there is
  // one, is re-rendered with it as well.
  RefreshPreview();
}

void NoteGmaRecordRead() {
  GmaState &g = ColourEngine().gma;
  if (g.GmaRecordRead) return;
  g.GmaRecordRead = true;
  GmaMapSourceGamut();
}

}  // namespace kv::gamut

// A whole profile as the colour engine reads it: gamut data, white and black
// points, "GMA_0", curves and black generation tables, printed settings and
// the table name; then colours through the engine with what was read.
#include <memory>
#include <string>

#include "Drivers/Gamut/colour/blackgen/black_generate.h"
#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/Gamut/colour/blackgen/ink_limit.h"
#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/Gamut/colour/profile/colour_report.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "fuzz/support.h"

using namespace kv::gamut;

namespace {

// One table for every run: inks vary over the grid so lookups matter.
std::unique_ptr<TSeparationLut> FuzzTable() {
  auto lut = MakeSeparationLut();
  for (int ia = 0; ia < kLutGridSize; ++ia)
    for (int ib = 0; ib < kLutGridSize; ++ib)
      for (int iJ = 0; iJ < kLutGridSize; ++iJ)
        lut->SetNode(ia, ib, iJ, {iJ * 4, ia * 4, ib * 4, (ia + ib) * 2, 255 - iJ, 128});
  return lut;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  ColourEngineState &engine = ColourEngine();
  // Reading a profile's gamut data never touches the table, so it stays for
  // every run.
  if (!engine.profile.CurrentLut) engine.profile.CurrentLut = FuzzTable();
  kvfuzz::Input in(data, size);
  const std::uint8_t gammaByte = in.Byte();
  const kv::ini::IniFile doc = kv::ini::IniFile::Parse(in.Rest());

  LoadProfileGamutData("fuzz/profile.icc", doc);
  LoadCurves(doc, gammaByte < 128 ? 0.0 : (gammaByte - 128) / 16.0);
  (void)ProfileTablePath("fuzz/profile.icc", doc);
  const TProfileSearchInfo info = ReadProfileSearchInfo(doc, engine.blackGen.CurrentBlackGen);
  TBlackGenSettings bg{info.UcrX1, info.UcrY1,     info.UcrX2,
                       info.UcrY2, info.UcrMaxInk, info.UcrMode};
  engine.blackGen.CurrentBlackGen = bg;

  for (int c = 0; c < 256; c += 51)
    for (bool isLab : {false, true}) {
      SixInks inks = ColourToInks(c, 255 - c, isLab ? c - 128 : c / 2, isLab);
      std::int32_t K = inks[0], C = inks[1], M = inks[2], Y = inks[3], O = inks[4], G = inks[5];
      BlackGenerate(C, M, Y, K);
      LimitInk(C, M, Y, K, O, G);
      std::int32_t R = 255, B = 255;
      ApplyCurves(C, M, Y, K, O, G, R, B);
    }
  (void)InspectColour(engine, 255, 0, 0, false);
  (void)InspectColour(engine, 50, 20, -30, true);
  FreeCurves();
  return 0;
}

/*
 * Fills the engine's output curves and black generation tables from a profile. Both sets start as
 * defaults in local arrays, the profile's lists replace single tables there, and the finished sets
 * are stored at the end.
 */
#include "Drivers/Gamut/colour/blackgen/load_curves.h"

#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

namespace {

// A missing key or a list of the wrong length keeps the default already in the table, and the loop
// goes on with the next key.
template <std::size_t N>
void ReadTables(const ini::IniFile &file, const char *section,
                const std::array<const char *, N> &keys, std::array<Table256, N> &tables) {
  for (std::size_t i = 0; i < N; ++i) {
    auto value = file.Find(section, keys[i]);
    if (value) ParseTableList(*value, tables[i]);
  }
}

}  // namespace

void LoadCurves(const ini::IniFile &file, double gamma) {
  auto &state = ColourEngine().blackGen;
  FreeCurves();
  std::array<Table256, kBlackGenTableCount> blackGen;
  blackGen.fill(IdentityTable());
  std::array<Table256, kCurveCount> curves;
  curves.fill(GammaTable(gamma != 0.0 ? gamma : 1.0));
  // A gamma of its own (test prints) overrides the profile's curves.
  if (gamma == 0.0) ReadTables(file, kCurvesSection, kCurveKeys, curves);
  ReadTables(file, kBlackGenSection, kBlackGenKeys, blackGen);
  state.CurveTables = curves;
  state.BlackGenTables = blackGen;
}

void LoadCurves(const std::filesystem::path &profile, double gamma) {
  // The profile is read before the call, so the old tables stay in place until that is done.
  LoadCurves(profile.empty() ? ini::IniFile() : ini::IniFile::Load(profile), gamma);
}

void FreeCurves() {
  auto &state = ColourEngine().blackGen;
  state.CurveTables.reset();
  state.BlackGenTables.reset();
}

}  // namespace kv::gamut

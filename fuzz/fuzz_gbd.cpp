// The gamut boundary section of a profile: the stored form and its Base64
// lines, then the mapping that measures colours against what was read.
#include <span>
#include <string>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gamut/gamut_stream.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "fuzz/support.h"

using namespace kv::gamut;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  kvfuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  ColourEngineState &engine = ColourEngine();
  if (mode & 1) {
    // Raw stored form.
    std::string_view rest = in.Rest();
    auto result =
        GamutReadStream(std::span(reinterpret_cast<const std::uint8_t *>(rest.data()), rest.size()),
                        engine.gamuts.DestGamut);
    engine.gamuts.DestBlackJ = result.blackJ;
  } else {
    // The section as text: "GBD" lines around the input.
    const std::string text = "[GBD]\r\n" + std::string(in.Rest());
    engine.gamuts.DestBlackJ =
        GamutLoadFromProfile(kv::ini::IniFile::Parse(text), engine.gamuts.DestGamut);
  }
  // Whatever was accepted must map colours without faults.
  for (double J : {0.0, 30.0, 50.0, 99.0, 130.0})
    for (double a : {-200.0, 0.0, 40.0}) {
      double j = J, aa = a, bb = -a / 2;
      GmaMapColour(j, aa, bb);
    }
  return 0;
}

#pragma once
// Part of the colour engine's state: the gamut boundary descriptors.
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "vantor_tx40.h"

namespace kv::gamut {

struct GamutState {
  TGamutDescriptor DestGamut;    // the printer's gamut, from the loaded profile
  TGamutDescriptor SourceGamut;  // the display RGB space, built at start-up
  // SourceGamut under the tone mapping of the current gamut-mapping set; kept
  // in step with CurrentGma and SourceGamut (GmaMapSourceGamut).
  TGamutDescriptor MappedGamut;
  double DestBlackJ = 50;   // black lightness stored with the printer's gamut
  double SourceBlackJ = 0;  // J of display black
  double MappedBlackJ = 0;  // SourceBlackJ under the tone mapping
};

}  // namespace kv::gamut

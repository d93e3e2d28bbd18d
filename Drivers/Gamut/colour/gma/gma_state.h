#pragma once
// Part of the colour engine's state: the current gamut-mapping set and what is derived from it.
#include "vantor_tx40.h"

namespace kv::gamut {

struct GmaState {
  GmaState();  // CurrentGma at its defaults
  // The record every mapping uses. Change it through SetCurrentGma (or call
  // GmaMapSourceGamut after writing it) so MappedGamut follows.
  TGmaRecord CurrentGma{};
  // Set by every GmaRead and never cleared; the tone mapping does nothing
  // until a record has been read.
  bool GmaRecordRead = false;
};

}  // namespace kv::gamut

#pragma once
// The whole gamut mapping of a colour, and keeping the mapped source gamut
// in step with the record in use.
#include "Drivers/Gamut/colour/gma/gma_context.h"

namespace kv::gamut {

// Tone mapping then compression (K Clip for Method 1, else the default).
// Pure: reads ctx only, allocates nothing; safe from many threads at once.
void GmaMapColour(const GmaContext &ctx, double &J, double &a, double &b);
// The same with the engine's state.
void GmaMapColour(double &J, double &a, double &b);

// MappedGamut and MappedBlackJ from SourceGamut and SourceBlackJ under the
// tone mapping of the record.
void GmaMapSourceGamut(const TGmaRecord &gma, bool recordRead, GamutState &gamuts);
// The same for the engine's CurrentGma and descriptors.
void GmaMapSourceGamut();

// Whether a record maps colours at all: not when disabled, not for method 2
// (the display's colours as they are) and never for method -1, the copy the
// "Original" window holds of the unmapped picture.
bool GmaRecordMaps(const TGmaRecord &gma);
// Makes the record the engine's CurrentGma and brings MappedGamut (and the
// preview's palette, when a preview exists) in step.
void SetCurrentGma(const TGmaRecord &gma);

// Notes that a gamut-mapping record has been read (the tone mapping applies
// from then on) and, the first time, brings MappedGamut in step.
void NoteGmaRecordRead();

}  // namespace kv::gamut

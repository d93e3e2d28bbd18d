#pragma once
// The display RGB space's gamut, built from the six faces of the RGB cube.
namespace kv::gamut {

// Rebuilds the display models, SourceGamut and SourceBlackJ, then brings
// MappedGamut in step with the new source gamut (GmaMapSourceGamut).
void BuildSourceGamut();

}  // namespace kv::gamut

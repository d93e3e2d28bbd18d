#pragma once
// The preview palette's colour quantiser.
//
// The preview needs 500 to 2,000 colours. libimagequant (the well-kept
// library Debian carries) stops at 256 colours, and Qt's conversions to
// indexed pictures do too, so the palette comes from this octree instead:
// deterministic (the same picture always gives the same palette, in the same
// order), 6 bits per channel, and each colour the mean of the pixels it
// stands for.
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/preview/bitmap24.h"

namespace kv::gamut {

// The largest palette the quantiser makes; also the most it is asked for.
inline constexpr int kMaxQuantiserColours = 4096;

// At most maxColours colours (1 ... kMaxQuantiserColours) for the picture.
// Colours are built in a 6-bit-per-channel octree; while it has more leaves
// than asked for, the least populated node of the deepest level that still
// has children is folded into one leaf (ties: the node made first). The
// palette lists the leaves depth first, children in the order of their
// red, green, blue bits. An empty picture gives no colours.
std::vector<Rgb8> OctreeQuantise(const Bitmap24 &picture, int maxColours);

}  // namespace kv::gamut

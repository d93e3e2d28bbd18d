#pragma once
// Pictures crossing the boundary: the host's bitmaps copied in, and the
// driver's pictures handed out as one malloc'd block the host frees.
#include <cstdint>
#include <optional>

#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "vantor_tx40.h"

namespace kv::preview {

// A host bitmap with more pixels than this is refused before it is copied.
inline constexpr std::int64_t kMaxHostBitmapPixels = 40'000'000;

// A copy of the host's picture, or nothing for a null bitmap or pixels, a
// side below 1, a depth other than 24 or 32 bits, a stride shorter than a
// row, or more than kMaxHostBitmapPixels.
std::optional<gamut::Bitmap24> CopyHostBitmap(const KvBitmap *bitmap);

// One malloc'd block: the KvBitmap, then its 24-bit rows (stride the row
// rounded up to four bytes). Null for an empty picture or when memory runs out.
KvBitmap *MakeHostBitmap(const gamut::Bitmap24 &picture);

}  // namespace kv::preview

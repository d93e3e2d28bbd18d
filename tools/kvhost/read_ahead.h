#pragma once
// An image source that decodes its rows on a thread of its own, a few rows
// ahead of the caller, so reading the file overlaps the driver's work on the
// rows before. Rows come out in order, exactly as the wrapped source gives
// them; an error the source throws is thrown by the ReadRow that would have
// returned that row. Memory: kRows rows of the four planes.
#include <memory>

#include "tools/kvhost/image_source.h"

namespace kvhost {

// Rows decoded ahead at most.
inline constexpr int kReadAheadRows = 16;

std::unique_ptr<ImageSource> ReadAhead(std::unique_ptr<ImageSource> source);

}  // namespace kvhost

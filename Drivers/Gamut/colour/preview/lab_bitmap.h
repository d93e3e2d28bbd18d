#pragma once
// Pictures in Lab encoding, for printed previews: per pixel the three bytes
// (in the slots of blue, green, red) hold L * 2.55, a + 128, b + 128, each
// rounded and clamped to 0 ... 255.
#include <array>
#include <cstdint>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "vantor_tx40.h"

namespace kv::gamut {

std::array<std::uint8_t, 3> LabEncode(const Lab &lab);
Lab LabDecode(const std::uint8_t *bytes);

// Makes the record CurrentGma, refreshes the preview, and writes each pixel
// of the index picture as the Lab (relative to the media white) of its
// entry's mapped colour. Empty without a preview. LabWhite and the models
// are as before afterwards, also when this fails.
Bitmap24 LabPreviewBitmap(const TGmaRecord &record);

// Each pixel as the Lab of its display colour relative to the display's
// white. LabWhite is as before afterwards, also when this fails.
Bitmap24 RGBToLabBitmap(const Bitmap24 &picture);

}  // namespace kv::gamut

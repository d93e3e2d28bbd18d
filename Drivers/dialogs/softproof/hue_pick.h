#pragma once
// Picking a colour in the soft-proof window: which of a record's twelve hue
// entries it tunes, and the texts that tell the user what was picked.
#include <string>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "vantor_tx40.h"

namespace kv::dialogs::softproof {

inline constexpr int kHueEntries = 12;

// Degrees 0 <= d < 360 of a hue in radians (any turn).
double HueDegrees(double radians);
// The entry whose hue lies nearest to the hue (radians), the short way round
// 0/360; the first one on ties.
int NearestHueEntry(const TGmaRecord &record, double hue);
// "RGB %d,%d,%d  Hue: %.2f° (%s)  L*a*b* %.1f,%.1f,%.1f"
std::string PickStatusText(gamut::Rgb8 rgb, double hueDegrees, const std::string &entryName,
                           const gamut::Lab &lab);
// The hue bar: entry under x of a bar `width` pixels wide (-1 outside) and
// its hint "Hue: %s (%d Deg)" with the angle rounded, modulo 360.
int HueBarEntryAt(int x, int width);
std::string HueBarHintText(const TGmaRecord &record, int entry);

}  // namespace kv::dialogs::softproof

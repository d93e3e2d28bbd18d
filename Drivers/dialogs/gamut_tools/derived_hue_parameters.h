#pragma once
// Hue parameters of a mapping set derived from the printer: the hue shifts
// that carry the display's primaries onto the printer's, and the lightness
// windows placed about the printer's cusp at each entry's hue.
#include <optional>
#include <string_view>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "vantor_tx40.h"

namespace kv::dialogs::gamut_tools {

// Indices of a hue entry's parameters.
inline constexpr int kHueShift = 0, kLightnessSpread = 1, kLightnessTarget = 2;
// A hue shift of 1 turns the hue by 50 degrees.
inline constexpr double kHueShiftDegrees = 50;

// The printed colours of full amounts of one or two of cyan, magenta and
// yellow, from the profile's printer model.
struct PrinterPrimaries {
  gamut::Lab cyan, magenta, yellow, red, green, blue;  // red = M+Y, green = C+Y, blue = C+M
};
// The "NP_" colours of the profile's "Printer Model"; nullopt when one of
// the six is missing or no L*,a*,b*.
std::optional<PrinterPrimaries> ReadPrinterPrimaries(const ini::IniFile &profile);

// The boundary point of largest chroma at a hue (radians), over elevation
// rows 1 to 19; chroma 0 and J 50 when the descriptor has none.
struct Cusp {
  double chroma = 0, J = 50;
};
Cusp CuspAt(const gamut::TGamutDescriptor &printer, double hue);

// "Hue": every hue shift set from the printer's primaries, turned by
// `amount`; hue differences go the short way round. An amount of 0 changes
// nothing; without a printer model the command is refused (false) and the
// record is left as it was.
bool DeriveHueShifts(TGmaRecord &record, double amount,
                     const std::optional<PrinterPrimaries> &model);
// "H": each odd entry's hue shift toward the hue of largest printer chroma
// between its even neighbours (the last up to 360 degrees).
void HueShiftsToChromaPeaks(TGmaRecord &record, const gamut::TGamutDescriptor &printer);
// "LT": every TARGET at the cusp lightness.
void TargetsAtCusp(TGmaRecord &record, const gamut::TGamutDescriptor &printer);
// "LS": every LTAR SPRD from `amount` of the cusp chroma.
void SpreadsFromCuspChroma(TGmaRecord &record, const gamut::TGamutDescriptor &printer,
                           double amount);
// "?": TARGET and LTAR SPRD for the window from `aboveBlack` over the
// printer black up to `ofCusp` of the way to the cusp lightness.
void WindowsBetweenBlackAndCusp(TGmaRecord &record, const gamut::TGamutDescriptor &printer,
                                double blackJ, double ofCusp, double aboveBlack);

inline constexpr double kDefaultCuspChromaAmount = 0.66;
inline constexpr double kDefaultOfCusp = 0.80, kDefaultAboveBlack = 8;

enum class IntentButton { Default, Accurate, Saturation, Photo };
// The record an intent button writes and the section it goes to.
struct IntentPreset {
  TGmaRecord record;
  const char *section;
};
IntentPreset BuildIntentPreset(IntentButton button, const TGmaRecord &current,
                               const gamut::TGamutDescriptor &printer, double blackJ);

}  // namespace kv::dialogs::gamut_tools

#pragma once
// The gamut section at the viewed hue (x = chroma x 2, y = 200 - J x 2): the
// printer's boundary, the mapped display boundary, where the mapping set
// puts its lightness centres, and the marks of picked colours.
#include <optional>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/platform/ui/models/gma_editor_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs::gma_editor {

// A point of the section, lightness and chroma.
struct SectionPoint {
  double J = 0, C = 0;
};
SectionPoint SectionPointAt(int x, int y);
int SectionX(double C);
int SectionY(double J);

struct SectionMarks {
  std::optional<SectionPoint> picked, reproduced;  // a picked colour and where it prints
  std::optional<SectionPoint> clicked, mapped;     // a click on the plane and its mapping
};

// The plane "DrawRGB" paints: each pixel in the display colour of its J and
// chroma at the hue, or (mapped) in the colour it is reproduced as; white
// where the display cannot show it. monitor: the colours for the calibrated
// monitor instead of the display.
ui::Picture DrawRgbPlane(gamut::ColourEngineState &engine, double hue, bool mapped, bool monitor);

// The section drawn over `plane` (white when it is empty).
ui::Picture DrawGamutSection(const gamut::GamutState &gamuts, const TGmaRecord &record, double hue,
                             const ui::Picture &plane, const SectionMarks &marks);

}  // namespace kv::dialogs::gma_editor

/*
 * Takes one colour from display RGB or L*a*b* through Jab to six ink amounts. Convert and
 * TraceColourToInks run the same stages in the same order, InputJab, Map, NormaliseJab and
 * LutLookup; the trace keeps each result while Convert returns the inks alone. The ColourToInks
 * overloads differ in which engine they read and whether ray bounds were prepared beforehand. A
 * stage changed in one path must change in the other, or the trace no longer describes the real
 * conversion.
 */
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"

#include <algorithm>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"

namespace kv::gamut {

namespace {

// Jab of the input as it enters the gamut mapping.
inline Jab InputJab(const ModelState &models, std::int32_t c0, std::int32_t c1, std::int32_t c2,
                    bool isLab, Jab *converted) {
  Jab jab;
  if (isLab) {
    jab = LabToJab(models, Lab{double(c0), double(c1), double(c2)});
    if (converted) *converted = jab;
    return jab;
  }
  // Channels are limited before conversion, so 300 enters as 255 and -5 as 0.
  jab = RGBToJab(models, std::clamp(c0, 0, 255), std::clamp(c1, 0, 255), std::clamp(c2, 0, 255));
  // Stored ahead of the black step, so a trace can show the colour on both sides of it.
  if (converted) *converted = jab;
  return NeutraliseDisplayBlack(models, jab);
}

inline void Map(const ColourEngineState &engine, Jab &jab,
                const InkConversion *conversion = nullptr) {
  if (engine.gma.CurrentGma.Disabled != 0) return;
  GmaContext ctx{engine.gma.CurrentGma, engine.gamuts, engine.gma.GmaRecordRead};
  if (conversion) {
    // The context holds only pointers to the bounds, so the conversion must outlive the mapping
    // call.
    ctx.mappedBounds = &conversion->mappedBounds;
    ctx.destBounds = &conversion->destBounds;
  }
  GmaMapColour(ctx, jab.J, jab.a, jab.b);
}

SixInks Convert(const ColourEngineState &engine, const InkConversion *conversion, std::int32_t c0,
                std::int32_t c1, std::int32_t c2, bool isLab) {
  const TSeparationLut *lut = engine.profile.CurrentLut.get();
  if (lut == nullptr) return {};
  Jab jab = InputJab(engine.models, c0, c1, c2, isLab, nullptr);
  Map(engine, jab, conversion);
  const TableCoord t = NormaliseJab(jab);
  return LutLookup(*lut, t.u, t.v, t.w);
}

}  // namespace

SixInks ColourToInks(const ColourEngineState &engine, std::int32_t c0, std::int32_t c1,
                     std::int32_t c2, bool isLab) {
  return Convert(engine, nullptr, c0, c1, c2, isLab);
}

// Holds a reference to the engine, which must outlive this object. The bounds are computed once
// here and do not follow later gamut changes.
InkConversion::InkConversion(const ColourEngineState &e)
    : engine(e),
      mappedBounds(MakeGamutRayBounds(e.gamuts.MappedGamut)),
      destBounds(MakeGamutRayBounds(e.gamuts.DestGamut)) {}

SixInks ColourToInks(const InkConversion &conversion, std::int32_t c0, std::int32_t c1,
                     std::int32_t c2, bool isLab) {
  return Convert(conversion.engine, &conversion, c0, c1, c2, isLab);
}

SixInks ColourToInks(std::int32_t c0, std::int32_t c1, std::int32_t c2, bool isLab) {
  return ColourToInks(ColourEngine(), c0, c1, c2, isLab);
}

ColourTrace TraceColourToInks(const ColourEngineState &engine, std::int32_t c0, std::int32_t c1,
                              std::int32_t c2, bool isLab) {
  ColourTrace trace;
  trace.neutralised = InputJab(engine.models, c0, c1, c2, isLab, &trace.converted);
  trace.mapped = trace.neutralised;
  Map(engine, trace.mapped);
  trace.coord = NormaliseJab(trace.mapped);
  const TSeparationLut *lut = engine.profile.CurrentLut.get();
  trace.hasTable = lut != nullptr;
  if (lut) trace.inks = LutLookup(*lut, trace.coord.u, trace.coord.v, trace.coord.w);
  return trace;
}

}  // namespace kv::gamut

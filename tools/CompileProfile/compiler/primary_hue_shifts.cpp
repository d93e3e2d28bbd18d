#include "tools/CompileProfile/compiler/primary_hue_shifts.h"

#include <cmath>
#include <numbers>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"

namespace kv::compiler {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Full amounts (0 .. 1) of K, C, M, Y for each printed colour.
constexpr std::array<InkAmounts, kPrintedPrimaries> kFullInks = {{
    {0, 1, 0, 0},  // cyan
    {0, 0, 1, 0},  // magenta
    {0, 0, 0, 1},  // yellow
    {0, 0, 1, 1},  // red
    {0, 1, 0, 1},  // green
    {0, 1, 1, 0},  // blue
}};

// The way round the hue circle that is shorter: a printed magenta just past
// 0 degrees is a small shift from an entry at 337 degrees, not a shift of
// minus 331 degrees that the size rule would then throw away.
double HueDifference(double to, double from) {
  double d = std::remainder(to - from, kTwoPi);
  if (d <= -std::numbers::pi) d += kTwoPi;
  return d;
}

}  // namespace

PrimaryHues PrintedPrimaryHues(const SeparationModel &model, const gamut::ModelState &media) {
  PrimaryHues hues{};
  for (int i = 0; i < kPrintedPrimaries; ++i) {
    const Vec3 lab = model.Lab(kFullInks[static_cast<std::size_t>(i)]);
    const gamut::Jab jab = gamut::LabToJab(media, {lab[0], lab[1], lab[2]});
    double h = gamut::ToPolar(jab.J, jab.a, jab.b).hue;
    if (h < 0) h += kTwoPi;
    hues[static_cast<std::size_t>(i)] = h;
  }
  return hues;
}

std::array<double, 12> PrimaryHueShifts(const PrimaryHues &printed,
                                        const std::array<double, 12> &entryHues, double amount) {
  std::array<double, 12> shift{};
  for (int i = 0; i < kPrintedPrimaries; ++i) {
    const auto e = static_cast<std::size_t>(kPrimaryHueEntry[static_cast<std::size_t>(i)]);
    shift[e] = HueDifference(printed[static_cast<std::size_t>(i)], entryHues[e]) * amount /
               gamut::kGmaHueShiftRadians;
  }
  // The even entries lie between two primaries; entry 0 between 11 and 1.
  for (std::size_t e = 0; e < 12; e += 2) shift[e] = (shift[(e + 11) % 12] + shift[e + 1]) / 2;
  for (double &s : shift)
    if (std::fabs(s) >= 1.0) s = 0.0;
  return shift;
}

void ApplyPrimaryHueShifts(TGmaRecord &record, const PrimaryHues &printed, double amount) {
  if (amount == 0.0) return;
  std::array<double, 12> entryHues{};
  for (std::size_t e = 0; e < 12; ++e) entryHues[e] = record.Hues[e].Hue;
  const std::array<double, 12> shift = PrimaryHueShifts(printed, entryHues, amount);
  for (std::size_t e = 0; e < 12; ++e) record.Hues[e].HueValues[gamut::kGmaHueShift] = shift[e];
}

}  // namespace kv::compiler

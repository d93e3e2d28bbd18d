/*
 * Fills the hue shifts, lightness targets and spreads of a mapping record's twelve hue entries,
 * either from the printer's primaries or from its gamut boundary. The lightness functions all rest
 * on CuspAt, which searches the boundary at an entry's hue. Entry hues are in radians, while
 * shifts are stored in units of 50 degrees and targets as (J - 50) / 50. The derive functions
 * change the record they are given; BuildIntentPreset works on a copy and returns it with its
 * section.
 */
#include "Drivers/dialogs/gamut_tools/derived_hue_parameters.h"

#include <cmath>
#include <numbers>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gamut/gamut_boundary.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs::gamut_tools {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180;

std::optional<gamut::Lab> ReadLab(const ini::IniFile &doc, const char *key) {
  const auto text = doc.Find("Printer Model", key);
  if (!text) return std::nullopt;
  double v[3];
  std::size_t at = 0;
  for (int n = 0; n < 3; ++n) {
    const std::size_t comma = text->find(',', at);
    // Exactly two commas are accepted: one must follow the first and second numbers, and none the
    // third.
    if ((comma == std::string::npos) != (n == 2)) return std::nullopt;
    const auto part = ini::ParseFloat(ini::Trim(std::string_view(*text).substr(at, comma - at)));
    if (!part || !std::isfinite(*part)) return std::nullopt;
    v[n] = *part;
    at = comma + 1;
  }
  return gamut::Lab{v[0], v[1], v[2]};
}

// a - b wrapped into (-pi, pi]: the short way round.
double HueDifference(double a, double b) {
  // std::remainder can return either end of its range, so -pi is folded onto pi to give opposite
  // hues one answer.
  double d = std::remainder(a - b, 2 * kPi);
  if (d <= -kPi) d += 2 * kPi;
  return d;
}

// Turns the gap between printed hue and entry hue into shift units: a printed hue of 62 degrees
// against an entry at 27 is 35 degrees, or 0.7 at amount 1.
double ShiftFor(const gamut::Lab &printed, double entryHue, double amount) {
  const gamut::Jab jab = gamut::LabToJab(printed);
  double h = std::atan2(jab.b, jab.a);
  if (h < 0) h += 2 * kPi;
  return HueDifference(h, entryHue) * amount / (kHueShiftDegrees * kDegree);
}

}  // namespace

std::optional<PrinterPrimaries> ReadPrinterPrimaries(const ini::IniFile &profile) {
  const auto c = ReadLab(profile, "NP_C"), m = ReadLab(profile, "NP_M"),
             y = ReadLab(profile, "NP_Y"), r = ReadLab(profile, "NP_MY"),
             g = ReadLab(profile, "NP_CY"), b = ReadLab(profile, "NP_CM");
  if (!c || !m || !y || !r || !g || !b) return std::nullopt;
  return PrinterPrimaries{*c, *m, *y, *r, *g, *b};
}

Cusp CuspAt(const gamut::TGamutDescriptor &printer, double hue) {
  const gamut::HuePlane plane = gamut::MakeHuePlane(hue);
  Cusp best;
  for (int j = 1; j <= gamut::kGamutSteps - 2; ++j) {
    const gamut::JabPoint p = gamut::GamutBoundaryInHuePlane(j, printer, plane);
    const double c = std::hypot(p.a, p.b);
    // Starting from chroma 0, the strict comparison passes over empty and NaN points and keeps the
    // first of equal peaks.
    if (c > best.chroma) best = {c, p.J};
  }
  return best;
}

bool DeriveHueShifts(TGmaRecord &record, double amount,
                     const std::optional<PrinterPrimaries> &model) {
  // Both early returns come before the first write, so the record stays untouched; a non-finite
  // amount is treated like 0.
  if (!model) return false;
  if (amount == 0 || !std::isfinite(amount)) return true;
  TGmaHueEntry *h = record.Hues;
  for (int n = 0; n < 12; ++n) h[n].HueValues[kHueShift] = 0;
  // The six primaries belong to the odd entries; the even ones lie between them.
  const std::pair<int, const gamut::Lab *> primaries[] = {
      {7, &model->cyan}, {11, &model->magenta}, {3, &model->yellow},
      {1, &model->red},  {5, &model->green},    {9, &model->blue}};
  for (const auto &[entry, lab] : primaries)
    h[entry].HueValues[kHueShift] = ShiftFor(*lab, h[entry].Hue, amount);
  // Each even entry takes the mean of its neighbours, so all odd entries must be set by now. Entry
  // 0 closes the circle between 11 and 1.
  for (int n = 2; n <= 10; n += 2)
    h[n].HueValues[kHueShift] = (h[n - 1].HueValues[kHueShift] + h[n + 1].HueValues[kHueShift]) / 2;
  h[0].HueValues[kHueShift] = (h[1].HueValues[kHueShift] + h[11].HueValues[kHueShift]) / 2;
  // Shifts of 50 degrees or more are dropped, not clamped. This runs after the averaging, so
  // shifts of 1.2 and 0.2 still give 0.7 between them, although the 1.2 itself becomes 0.
  for (int n = 0; n < 12; ++n)
    if (std::fabs(h[n].HueValues[kHueShift]) >= 1) h[n].HueValues[kHueShift] = 0;
  return true;
}

void HueShiftsToChromaPeaks(TGmaRecord &record, const gamut::TGamutDescriptor &printer) {
  for (int n = 1; n < 12; n += 2) {
    const double from = record.Hues[n - 1].Hue / kDegree;
    // Entry 11 has no entry after it, so its search ends at the full circle.
    const double to = n == 11 ? 360.0 : record.Hues[n + 1].Hue / kDegree;
    double bestHue = from, bestChroma = -1;
    for (int step = 0; from + step <= to; ++step) {
      const double deg = from + step;
      const double c = gamut::GamutMaxChroma(printer, deg * kDegree);
      // Searched in steps of one degree; among equal peaks the lowest hue wins. With the entry at
      // 100 and the peak at 110 degrees the shift is 0.2.
      if (c > bestChroma) {
        bestChroma = c;
        bestHue = deg;
      }
    }
    record.Hues[n].HueValues[kHueShift] =
        (bestHue - record.Hues[n].Hue / kDegree) / kHueShiftDegrees;
  }
}

void TargetsAtCusp(TGmaRecord &record, const gamut::TGamutDescriptor &printer) {
  // Maps J from 0..100 to -1..1: a cusp at J 70 gives 0.4.
  for (TGmaHueEntry &e : record.Hues)
    e.HueValues[kLightnessTarget] = (CuspAt(printer, e.Hue).J - 50) / 50;
}

void SpreadsFromCuspChroma(TGmaRecord &record, const gamut::TGamutDescriptor &printer,
                           double amount) {
  for (TGmaHueEntry &e : record.Hues)
    e.HueValues[kLightnessSpread] = (amount * CuspAt(printer, e.Hue).chroma - 50) / 50;
}

void WindowsBetweenBlackAndCusp(TGmaRecord &record, const gamut::TGamutDescriptor &printer,
                                double blackJ, double ofCusp, double aboveBlack) {
  for (TGmaHueEntry &e : record.Hues) {
    const double J = CuspAt(printer, e.Hue).J;
    // With black at 10, the cusp at 60, 0.8 and 8, the window runs from 18 to 50, giving target
    // -0.32 and spread 0.32.
    double upper = blackJ + (J - blackJ) * ofCusp;
    const double lower = blackJ + aboveBlack;
    // A cusp close to black would turn the window upside down; it shrinks to zero width at the
    // lower edge instead.
    if (upper < lower) upper = lower;
    e.HueValues[kLightnessTarget] = ((lower + upper) / 2 - 50) / 50;
    e.HueValues[kLightnessSpread] = (upper - lower) * 0.01;
  }
}

IntentPreset BuildIntentPreset(IntentButton button, const TGmaRecord &current,
                               const gamut::TGamutDescriptor &printer, double blackJ) {
  // Starts from a copy, so the caller's record is unchanged. Default alters only its description
  // and intent and keeps the rest.
  IntentPreset p{current, "GMA_0"};
  TGmaRecord &r = p.record;
  auto sliders = [&r](double contrast, std::optional<double> saturation) {
    r.Values[2] = contrast;
    // Without a saturation the value already in the record stays.
    if (saturation) r.Values[3] = *saturation;
    r.Values[5] = 0.37;  // gamma
  };
  switch (button) {
    case IntentButton::Default:
      SetShortString(r.Description, "Default");
      r.RenderingIntent = 0;
      return p;
    case IntentButton::Accurate:
    case IntentButton::Photo: {
      const bool photo = button == IntentButton::Photo;
      // The defaults come first so that the windows, sliders and shifts set below are not
      // overwritten.
      gamut::GmaSetDefaults(r);
      WindowsBetweenBlackAndCusp(r, printer, blackJ, kDefaultOfCusp, kDefaultAboveBlack);
      SetShortString(r.Description, photo ? "Photo" : "Acurate");
      r.RenderingIntent = photo ? 3 : 1;
      r.Method = 0;
      sliders(0.45, 0.45);
      if (photo) {
        // Fixed turns of 18.5 and -22 degrees, on the entries DeriveHueShifts uses for cyan and
        // blue.
        r.Hues[7].HueValues[kHueShift] = 0.37;
        r.Hues[9].HueValues[kHueShift] = -0.44;
      }
      p.section = photo ? "GMA_3" : "GMA_1";
      return p;
    }
    case IntentButton::Saturation:
      gamut::GmaSetDefaults(r);
      // Centres the target on the cusp itself, where the other two presets place a window between
      // black and cusp.
      TargetsAtCusp(r, printer);
      SpreadsFromCuspChroma(r, printer, kDefaultCuspChromaAmount);
      SetShortString(r.Description, "Saturation");
      r.RenderingIntent = 2;
      r.Method = 1;
      sliders(0.45, std::nullopt);
      r.Hues[7].HueValues[kHueShift] = 0.4;
      r.Hues[9].HueValues[kHueShift] = -0.45;
      p.section = "GMA_2";
      return p;
  }
  return p;
}

}  // namespace kv::dialogs::gamut_tools

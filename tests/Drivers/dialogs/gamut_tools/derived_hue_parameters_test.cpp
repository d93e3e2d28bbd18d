/*
 * Checks the gamut mapping settings that are worked out from the printer instead of set by hand.
 * Lightness targets, spreads and some hue shifts come from a gamut's cusps, other hue shifts from
 * the hues of six printed primaries, and the intent buttons combine these into complete records.
 * An invented gamut with a known cusp makes the expected numbers easy to work out. The last test
 * also writes a record into a profile and reads it back.
 */
#include "Drivers/dialogs/gamut_tools/derived_hue_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/test_support.h"

namespace kv::dialogs::gamut_tools {
namespace {

// Radians in one degree: multiply to get radians, divide to get degrees.
constexpr double kDeg = std::numbers::pi / 180;

// A printer gamut "GBD": about J = 60, the radius of each hue cell
// 30 + swing x cos(hue - peak), so the cusp lies at J 60 and its chroma
// peaks at the peak hue.
gamut::TGamutDescriptor Gbd(double swing = 0, double peakDegrees = 0) {
  gamut::TGamutDescriptor d;
  for (int i = 0; i < gamut::kGamutSteps; ++i)
    for (int j = 0; j < gamut::kGamutSteps; ++j) {
      const double hue = gamut::CellCentreHue(i);
      const double r = 30 + swing * std::cos(hue - peakDegrees * kDeg);
      gamut::JabPoint p = gamut::FromPolar(hue, gamut::CellCentreElevation(j), r);
      // The rise of 10 puts the cusp at J 60, so it can't be confused with the J 50 returned when
      // there is no gamut.
      p.J += 10;
      gamut::SetCellPoint(d.Cell(i, j), p);
      d.Cell(i, j).Count = 1;
    }
  return d;
}

TGmaRecord Defaults() {
  TGmaRecord r{};
  gamut::GmaSetDefaults(r);
  return r;
}

double Value(const TGmaRecord &r, int entry, int parameter) {
  return r.Hues[entry].HueValues[parameter];
}

// The margin of 0.5 is there because the boundary is built from separate cells, so the widest
// point found need not be exactly 30 away at J 60.
TEST(Cusp, IsTheWidestBoundaryPointAndMidGreyWithoutAGamut) {
  const auto d = Gbd();
  for (double hue : {0.0, 1.0, 3.5, 6.0}) {
    const Cusp c = CuspAt(d, hue);
    EXPECT_NEAR(c.chroma, 30, 0.5) << hue;
    EXPECT_NEAR(c.J, 60, 0.5) << hue;
  }
  const Cusp none = CuspAt(gamut::TGamutDescriptor{}, 1);
  EXPECT_EQ(none.chroma, 0);
  EXPECT_EQ(none.J, 50);
}

TEST(LightnessWindows, TargetsSpreadsAndTheBlackToCuspWindow) {
  const auto d = Gbd();
  TGmaRecord r = Defaults();
  TargetsAtCusp(r, d);
  SpreadsFromCuspChroma(r, d, 0.66);
  for (int n = 0; n < 12; ++n) {
    // Lightness is stored as (J - 50) / 50, so a cusp at J 60 gives 0.2. The spread uses the same
    // scale: 0.66 x 30 = 19.8 gives -0.604.
    EXPECT_NEAR(Value(r, n, kLightnessTarget), 0.2, 0.01) << n;
    EXPECT_NEAR(Value(r, n, kLightnessSpread), (0.66 * 30 - 50) / 50, 0.01) << n;
    EXPECT_EQ(Value(r, n, kHueShift), 0) << n;
  }
  struct Case {
    double blackJ, ofCusp, above, target, spread;
  };
  // Upper 10 + 50 x 0.8 = 50 over lower 18; then an upper below the lower
  // is raised to it.
  for (const Case &c : {Case{10, 0.8, 8, (34.0 - 50) / 50, 0.32}, Case{10, 0.1, 8, -0.64, 0},
                        Case{0, 1, 0, -0.4, 0.6}}) {
    TGmaRecord w = Defaults();
    WindowsBetweenBlackAndCusp(w, d, c.blackJ, c.ofCusp, c.above);
    for (int n : {0, 5, 11}) {
      EXPECT_NEAR(Value(w, n, kLightnessTarget), c.target, 0.01) << c.ofCusp << " " << n;
      EXPECT_NEAR(Value(w, n, kLightnessSpread), c.spread, 0.005) << c.ofCusp << " " << n;
    }
  }
}

TEST(HueShifts, OddEntriesTurnTowardTheirChromaPeak) {
  // The peak on a cell's centre hue (42.86), where the boundary has it.
  const double peak = gamut::CellCentreHue(2) / kDeg;
  TGmaRecord r = Defaults();
  HueShiftsToChromaPeaks(r, Gbd(15, peak));
  // Red (27.1) finds the peak between Maroon and Orange; Magenta
  // (336.81) searches up to 360 and finds the rise toward the peak there.
  EXPECT_NEAR(Value(r, 1, kHueShift), (peak - 27.1) / 50, 0.02);
  EXPECT_NEAR(Value(r, 11, kHueShift), (359.47 - 336.81) / 50, 0.01);
  // Yellow (102.64) lies past the peak: its search starts at Orange (47.78).
  EXPECT_NEAR(Value(r, 3, kHueShift), (47.78 - 102.64) / 50, 0.01);
  for (int n = 0; n < 12; n += 2) EXPECT_EQ(Value(r, n, kHueShift), 0) << n;
}

// A printed colour whose appearance hue is `degrees`.
gamut::Lab AtHue(double degrees) {
  // The colour is set as J 50 and chroma 40 and then turned into Lab, because the hue that counts
  // is the appearance hue and not the Lab angle.
  return gamut::JabToLab({50, 40 * std::cos(degrees * kDeg), 40 * std::sin(degrees * kDeg)});
}

TEST(HueShifts, FromThePrimariesTheShortWayRound) {
  struct Case {
    double blue;     // printed hue of cyan with magenta
    double shift9;   // expected shift of entry 9
    double shift10;  // mean of 9 and 11, taken before the big shifts go
  };
  // Magenta is printed at hue 5, counted as 365 so that the shift is +0.56. Plain subtraction
  // would turn it almost a full circle the other way.
  const double s1 = (20 - 27.1) / 50, s3 = (95 - 102.64) / 50, s5 = (150 - 147.19) / 50,
               s7 = (190 - 197.87) / 50, s11 = (365 - 336.81) / 50;  // magenta across 0/360
  // Blue at 280 gives entry 9 a shift of 0.33, which stays. At 320 it is 1.13, which is too big
  // and becomes 0, but the neighbouring means are still taken from 1.13: entry 10 gets (1.13 +
  // 0.56) / 2 = 0.85.
  for (const Case &c : {Case{280, (280 - 263.37) / 50, ((280 - 263.37) / 50 + s11) / 2},
                        Case{320, 0, ((320 - 263.37) / 50 + s11) / 2}}) {
    const PrinterPrimaries model{AtHue(190), AtHue(5),   AtHue(95),
                                 AtHue(20),  AtHue(150), AtHue(c.blue)};
    TGmaRecord r = Defaults();
    // Starting from 0.3 exposes any entry that is left unwritten, including one that should be 0.
    for (auto &e : r.Hues) e.HueValues[kHueShift] = 0.3;  // all replaced
    ASSERT_TRUE(DeriveHueShifts(r, 1.0, model));
    const double want[12] = {
        (s1 + s11) / 2, s1, (s1 + s3) / 2, s3, (s3 + s5) / 2, s5, (s5 + s7) / 2, s7, 0, c.shift9,
        c.shift10,      s11};
    for (int n = 0; n < 12; ++n) {
      // The 0 in the list is only a filler for entry 8. Its value is the mean of entries 7 and 9
      // before the big shift goes, checked after this loop.
      if (n == 8) continue;
      EXPECT_NEAR(Value(r, n, kHueShift), want[n], 1e-4) << c.blue << " entry " << n;
    }
    const double s9raw = (c.blue - 263.37) / 50;
    EXPECT_NEAR(Value(r, 8, kHueShift), (s7 + s9raw) / 2, 1e-4) << c.blue;
  }
  // Half the amount halves every shift.
  const PrinterPrimaries model{AtHue(190), AtHue(5), AtHue(95), AtHue(20), AtHue(150), AtHue(280)};
  TGmaRecord half = Defaults();
  ASSERT_TRUE(DeriveHueShifts(half, 0.5, model));
  EXPECT_NEAR(Value(half, 11, kHueShift), s11 / 2, 1e-4);
}

TEST(HueShifts, AnAmountOfZeroOrNoPrinterModelChangesNothing) {
  TGmaRecord r = Defaults();
  r.Hues[4].HueValues[kHueShift] = 0.25;
  const TGmaRecord before = r;
  const PrinterPrimaries model{AtHue(190), AtHue(5), AtHue(95), AtHue(20), AtHue(150), AtHue(280)};
  // Zero is a valid amount, so the call succeeds without touching the record. A missing model is a
  // failure, and the record must stay as it was then too.
  EXPECT_TRUE(DeriveHueShifts(r, 0, model));
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
  EXPECT_FALSE(DeriveHueShifts(r, 1, std::nullopt));
  EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

TEST(PrinterModel, TheSixPrimariesComeFromTheProfilesModel) {
  const std::string six =
      "[Printer Model]\nNP_C=54.5,-36.5,-50.5\nNP_M=47.5,74.5,-4.5\nNP_Y=88.0,-4.5,91.0\n"
      "NP_CM=23.5,21.0,-48.0\nNP_CY=49.5,-65.5,24.5\nNP_MY=46.5,68.0,46.5\n";
  const auto model = ReadPrinterPrimaries(ini::IniFile::Parse(six));
  ASSERT_TRUE(model.has_value());
  // Mixtures are named by the colour they print: CM is blue, CY green and MY red. The three
  // numbers are L, a and b.
  EXPECT_EQ(model->blue.b, -48.0);
  EXPECT_EQ(model->green.a, -65.5);
  EXPECT_EQ(model->red.L, 46.5);
  // Only the blue line is spoiled, with two numbers, a letter, four numbers or none. One bad
  // primary is enough to refuse all six.
  for (const char *bad : {"NP_CM=23.5,21.0\n", "NP_CM=23.5,x,1\n", "NP_CM=1,2,3,4\n", "NP_CM=\n"}) {
    std::string text = six;
    text.replace(text.find("NP_CM="), std::string("NP_CM=23.5,21.0,-48.0\n").size(), bad);
    EXPECT_FALSE(ReadPrinterPrimaries(ini::IniFile::Parse(text)).has_value()) << bad;
  }
  EXPECT_FALSE(ReadPrinterPrimaries(ini::IniFile::Parse("[GMA_0]\nDESC=x\n")).has_value());
}

TEST(IntentPresets, EachButtonWritesItsSetIntoItsSection) {
  const auto d = Gbd();
  // Each of these edits differs from the defaults, which shows whether a button kept the current
  // record or started afresh.
  TGmaRecord current = Defaults();
  current.Method = 1;
  current.Values[2] = 0.9;
  current.Hues[2].HueValues[kHueShift] = 0.11;
  struct Case {
    IntentButton button;
    const char *section, *description;
    int intent, method;
    double contrast, saturation, gamma, cyan, blue, target2;
  };
  const double keptSat = current.Values[3], keptGamma = current.Values[5];
  const double defaultSat = Defaults().Values[3];
  for (const Case &c :
       {Case{IntentButton::Default, "GMA_0", "Default", 0, 1, 0.9, keptSat, keptGamma, 0, 0, 0},
        Case{IntentButton::Accurate, "GMA_1", "Acurate", 1, 0, 0.45, 0.45, 0.37, 0, 0, -0.32},
        Case{IntentButton::Saturation, "GMA_2", "Saturation", 2, 1, 0.45, defaultSat, 0.37, 0.4,
             -0.45, 0.2},
        Case{IntentButton::Photo, "GMA_3", "Photo", 3, 0, 0.45, 0.45, 0.37, 0.37, -0.44, -0.32}}) {
    const IntentPreset p = BuildIntentPreset(c.button, current, d, 10);
    EXPECT_STREQ(p.section, c.section);
    EXPECT_EQ(GetShortString(p.record.Description), c.description);
    EXPECT_EQ(p.record.RenderingIntent, c.intent) << c.description;
    EXPECT_EQ(p.record.Method, c.method) << c.description;
    EXPECT_DOUBLE_EQ(p.record.Values[2], c.contrast) << c.description;
    EXPECT_DOUBLE_EQ(p.record.Values[3], c.saturation) << c.description;
    EXPECT_DOUBLE_EQ(p.record.Values[5], c.gamma) << c.description;
    EXPECT_DOUBLE_EQ(Value(p.record, 7, kHueShift), c.cyan) << c.description;
    EXPECT_DOUBLE_EQ(Value(p.record, 9, kHueShift), c.blue) << c.description;
    // The default keeps the record; the others start from the defaults.
    EXPECT_DOUBLE_EQ(Value(p.record, 2, kHueShift), c.button == IntentButton::Default ? 0.11 : 0)
        << c.description;
    // With black at J 10 and the cusp at J 60, -0.32 is the middle of the window from 18 to 50,
    // and 0.2 is the cusp itself. Default leaves the target at 0.
    EXPECT_NEAR(Value(p.record, 5, kLightnessTarget), c.target2, 0.01) << c.description;
  }

  kvtest::TempDir dir;
  const auto profile = dir / "p.icc";
  const IntentPreset st = BuildIntentPreset(IntentButton::Saturation, current, d, 10);
  ASSERT_TRUE(gamut::GmaWrite(st.record, st.section, profile));
  const ini::IniFile doc = ini::IniFile::Load(profile);
  EXPECT_EQ(doc.ReadInteger("GMA_2", "M#", -1), 1);
  // The hue shift is the first number on its line, so a short prefix is enough to check it.
  EXPECT_EQ(doc.ReadString("GMA_2", "H#7", "").substr(0, 7), "0.4000,");
  EXPECT_EQ(doc.ReadString("GMA_2", "H#9", "").substr(0, 8), "-0.4500,");
}

}  // namespace
}  // namespace kv::dialogs::gamut_tools

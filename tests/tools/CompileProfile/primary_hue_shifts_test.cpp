#include "tools/CompileProfile/compiler/primary_hue_shifts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"
#include "Drivers/Gamut/colour/gma/gma_context.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "tests/tools/CompileProfile/compiler_fixture.h"
#include "tools/CompileProfile/model/cie.h"

namespace kv::compiler {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

std::array<double, 12> DefaultEntryHues() {
  TGmaRecord r{};
  gamut::GmaSetDefaults(r);
  std::array<double, 12> h{};
  for (std::size_t e = 0; e < 12; ++e) h[e] = r.Hues[e].Hue;
  return h;
}

// Printed hues at the entries' own hues plus an offset in degrees per
// printed colour (C, M, Y, R, G, B).
PrimaryHues Offset(const std::array<double, 12> &entry, const std::array<double, 6> &degrees) {
  PrimaryHues p{};
  for (std::size_t i = 0; i < 6; ++i) {
    double h = entry[static_cast<std::size_t>(kPrimaryHueEntry[i])] + degrees[i] * kDeg;
    p[i] = std::fmod(h + 2 * std::numbers::pi, 2 * std::numbers::pi);
  }
  return p;
}

TEST(PrimaryHueShifts, FollowThePrintedHuesAndFillTheEntriesBetween) {
  const std::array<double, 12> entry = DefaultEntryHues();
  struct Case {
    const char *name;
    std::array<double, 6> offsetDegrees;  // C, M, Y, R, G, B
    double amount;
    std::array<double, 12> shifts;  // entries 0 .. 11
  };
  const Case cases[] = {
      {"primaries on their entries", {0, 0, 0, 0, 0, 0}, 1.0, {}},
      // Entries 7, 11, 3, 1, 5, 9 get offset / 50 degrees; 0 = (11 + 1) / 2,
      // 2 = (1 + 3) / 2, 4 = (3 + 5) / 2, 6 = (5 + 7) / 2, 8 = (7 + 9) / 2,
      // 10 = (9 + 11) / 2.
      {"bluer cyan, redder blue",
       {34, 10, -5, 20, -15, 25},
       1.0,
       {0.3, 0.4, 0.15, -0.1, -0.2, -0.3, 0.19, 0.68, 0.59, 0.5, 0.35, 0.2}},
      {"half the amount",
       {34, 10, -5, 20, -15, 25},
       0.5,
       {0.15, 0.2, 0.075, -0.05, -0.1, -0.15, 0.095, 0.34, 0.295, 0.25, 0.175, 0.1}},
      // Cyan 60 degrees off is 1.2: dropped, but its neighbours' means are
      // taken before (0.6 and 0.6, both under 1, stay).
      {"a shift of 50 degrees or more is none",
       {60, 0, 0, 0, 0, 0},
       1.0,
       {0, 0, 0, 0, 0, 0, 0.6, 0, 0.6, 0, 0, 0}},
      {"and so is one of minus 50 degrees or more",
       {0, 0, -55, 0, 0, 0},
       1.0,
       {0, 0, -0.55, 0, -0.55, 0, 0, 0, 0, 0, 0, 0}},
      // A printed magenta past 0 degrees is 30 degrees on from the entry at
      // 336.81, not 330 back.
      {"the short way round the hue circle",
       {0, 30, 0, -40, 0, 0},
       1.0,
       {-0.1, -0.8, -0.4, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<double, 12> got =
        PrimaryHueShifts(Offset(entry, c.offsetDegrees), entry, c.amount);
    for (std::size_t e = 0; e < 12; ++e) EXPECT_NEAR(got[e], c.shifts[e], 1e-9) << "entry " << e;
  }
}

TEST(PrimaryHueShifts, ReplaceOnlyTheHueShiftsOfTheRecord) {
  TGmaRecord record{};
  gamut::GmaSetDefaults(record);
  for (auto &h : record.Hues)
    for (int k = 0; k < 10; ++k) h.HueValues[k] = 0.01 * (k + 1);
  const TGmaRecord before = record;
  std::array<double, 12> entry{};
  for (std::size_t e = 0; e < 12; ++e) entry[e] = record.Hues[e].Hue;
  const PrimaryHues printed = Offset(entry, {34, 0, 0, 0, 0, 0});

  ApplyPrimaryHueShifts(record, printed, 0.0);
  EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "an amount of 0 changes nothing";

  ApplyPrimaryHueShifts(record, printed, 1.0);
  for (std::size_t e = 0; e < 12; ++e) {
    const double want = e == 7 ? 0.68 : (e == 6 || e == 8) ? 0.34 : 0.0;
    EXPECT_NEAR(record.Hues[e].HueValues[gamut::kGmaHueShift], want, 1e-9) << "entry " << e;
    for (int k = 1; k < 10; ++k) EXPECT_EQ(record.Hues[e].HueValues[k], 0.01 * (k + 1));
    EXPECT_EQ(record.Hues[e].Hue, before.Hues[e].Hue);
  }
  EXPECT_EQ(std::memcmp(record.Values, before.Values, sizeof record.Values), 0);
}

// Full amounts through the model are the measured overprints themselves, so
// each printed hue is that of the matching overprint: a mixed-up ink or pair
// shows as a hue tens of degrees away.
TEST(PrimaryHueShifts, PrintedHuesAreThoseOfTheFullOverprints) {
  const SeparationModel model(PrinterModel(kvtest::FixtureModelData()), kvtest::IdentityCurves());
  const Vec3 &paper = model.PaperXyz();
  gamut::ModelState media;
  ASSERT_TRUE(gamut::SetMediaWhite(media, {paper[0], paper[1], paper[2]}));
  gamut::SetupModels(media);

  const Vec3 overprints[6] = {{54.5, -36.5, -50.5}, {47.5, 74.5, -4.5},  {88.0, -4.5, 91.0},
                              {46.5, 68.0, 46.5},   {49.5, -65.5, 24.5}, {23.5, 21.0, -48.0}};
  const PrimaryHues hues = PrintedPrimaryHues(model, media);
  for (std::size_t i = 0; i < 6; ++i) {
    const Vec3 lab = XyzToLab(LabToXyz(overprints[i], kD50White), paper);
    const gamut::Jab jab = gamut::LabToJab(media, {lab[0], lab[1], lab[2]});
    double want = gamut::ToPolar(jab.J, jab.a, jab.b).hue;
    if (want < 0) want += 2 * std::numbers::pi;
    EXPECT_NEAR(hues[i], want, 0.1 * kDeg) << "printed colour " << i;
    EXPECT_GE(hues[i], 0.0);
    EXPECT_LT(hues[i], 2 * std::numbers::pi);
  }
  // The resin cyan lies well on the blue side of display cyan's entry.
  EXPECT_GT(hues[0], 220 * kDeg);
  EXPECT_LT(hues[0], 245 * kDeg);
}

}  // namespace
}  // namespace kv::compiler

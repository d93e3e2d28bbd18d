// The print request handler of the soft-proof window: what each kind does,
// the profile reload after kinds 2 and 3, the registration's lifetime, the
// page in micrometres and the headless window.
#include "Drivers/dialogs/softproof/print_request.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/softproof/softproof_window.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/print_core/common/short_string.h"

namespace kv::dialogs {
namespace {

TEST(SoftProofPrintRequest, EachKindDoesItsOwnThingAndReloadsAfterPrintsAndSettings) {
  struct Case {
    std::int32_t kind;
    bool outcome;  // what the action reports
    bool printed, settings, reloaded, result;
  } cases[] = {
      {2, true, true, false, true, true},    {2, false, true, false, true, false},
      {3, true, false, true, true, true},    {3, false, false, true, true, false},
      {1, true, false, false, false, false}, {4, true, false, false, false, false},
      {0, true, false, false, false, false},
  };
  for (const Case &c : cases) {
    bool printed = false, settings = false, reloaded = false;
    std::int32_t xres = 0, yres = 0;
    const KvBitmap *seen = nullptr;
    PrintRequestActions a;
    a.printPicture = [&](const KvBitmap *b, std::int32_t x, std::int32_t y) {
      printed = true;
      seen = b;
      xres = x;
      yres = y;
      EXPECT_FALSE(reloaded) << "the reload comes after the print";
      return c.outcome;
    };
    a.openSettings = [&] {
      settings = true;
      return c.outcome;
    };
    a.reloadProfile = [&] { reloaded = true; };
    const PrintRequestHandler h = MakePrintRequestHandler(a);
    std::uint8_t px[3] = {};
    KvBitmap bitmap{1, 1, 24, 3, px};
    EXPECT_EQ(h(c.kind, &bitmap, 127, 254), c.result) << c.kind;
    EXPECT_EQ(printed, c.printed) << c.kind;
    EXPECT_EQ(settings, c.settings) << c.kind;
    EXPECT_EQ(reloaded, c.reloaded) << c.kind;
    if (c.printed) {
      EXPECT_EQ(seen, &bitmap);
      EXPECT_EQ(xres, 127);
      EXPECT_EQ(yres, 254);
    }
  }
}

// A print's status window lets clicks through while the job runs; a request
// made from one of them (another Print, the settings) is refused instead of
// starting a job inside the running one, and the handler takes requests again
// once the first is done.
TEST(SoftProofPrintRequest, ARequestWhileOneRunsIsRefused) {
  int prints = 0, settings = 0, reloads = 0;
  std::vector<bool> nested;
  PrintRequestHandler h;
  std::uint8_t px[3] = {};
  KvBitmap bitmap{1, 1, 24, 3, px};
  PrintRequestActions a;
  a.printPicture = [&](const KvBitmap *, std::int32_t, std::int32_t) {
    // Only the first print clicks again, so a handler without the guard
    // fails the counts instead of recursing.
    if (++prints > 1) return true;
    for (std::int32_t kind : {kPrintRequestPicture, kPrintRequestSettings})
      nested.push_back(h(kind, &bitmap, 300, 300));
    return true;
  };
  a.openSettings = [&] { return ++settings > 0; };
  a.reloadProfile = [&] { ++reloads; };
  h = MakePrintRequestHandler(a);
  EXPECT_TRUE(h(kPrintRequestPicture, &bitmap, 300, 300));
  EXPECT_EQ(prints, 1);
  EXPECT_EQ(settings, 0);
  EXPECT_EQ(nested, (std::vector<bool>{false, false}));
  EXPECT_EQ(reloads, 1) << "a refused request reloads nothing";
  EXPECT_TRUE(h(kPrintRequestSettings, &bitmap, 0, 0)) << "free again after the first";
  EXPECT_EQ(settings, 1);
}

TEST(SoftProofPrintRequest, RegistrationLastsAsLongAsItsScopeAndPutsThePreviousBack) {
  int outer = 0, inner = 0;
  Driver().PrintRequest = [&](std::int32_t, const KvBitmap *, std::int32_t, std::int32_t) {
    return ++outer > 0;
  };
  {
    const PrintRequestRegistration r(
        [&](std::int32_t, const KvBitmap *, std::int32_t, std::int32_t) { return ++inner > 0; });
    Driver().PrintRequest(2, nullptr, 1, 1);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 0);
  }
  ASSERT_TRUE(static_cast<bool>(Driver().PrintRequest));
  Driver().PrintRequest(2, nullptr, 1, 1);
  EXPECT_EQ(outer, 1);
  Driver().PrintRequest = nullptr;
  { const PrintRequestRegistration r(MakePrintRequestHandler({})); }
  EXPECT_FALSE(static_cast<bool>(Driver().PrintRequest));
}

TEST(SoftProofPrintRequest, PageInMicrometresRoundsHalfToEven) {
  struct Case {
    float mm;
    std::int64_t microns;
  } cases[] = {{215.9f, 215900}, {279.4f, 279400}, {323.0f, 323000}, {0.0f, 0},
               {0.0004f, 0},     {0.0015f, 2},     {-3.5f, -3500}};
  for (const Case &c : cases) EXPECT_EQ(PageMicrons(c.mm), c.microns) << c.mm;
}

TEST(SoftProofPrintRequest, TheDriversReloadPutsTheSettingsProfileAndRecordBack) {
  const TDriverSettings saved = Driver().Settings;
  TDriverSettings &s = Driver().Settings;
  SetShortString(s.ProfileName,
                 std::string(KV_SOURCE_DIR) + "/samples/profiles/TX40_CMYK_Resin_Paper_600.icc");
  gamut::GmaSetDefaults(s.Gma);
  SetShortString(s.Gma.Description, "The host's");
  TGmaRecord edited = s.Gma;
  SetShortString(edited.Description, "Being edited");
  gamut::SetCurrentGma(edited);
  const PrintRequestActions a = DriverPrintRequestActions();
  a.reloadProfile();
  EXPECT_NE(gamut::ColourEngine().profile.ProfilePath.find("TX40_CMYK_Resin_Paper_600"),
            std::string::npos);
  EXPECT_EQ(GetShortString(gamut::ColourEngine().gma.CurrentGma.Description), "The host's");
  EXPECT_FALSE(a.printPicture(nullptr, 100, 100)) << "no picture, no print";
  Driver().Settings = saved;
  gamut::LoadProfile("", false, 0);
}

TEST(SoftProofPrintRequest, WithoutAWindowNothingChanges) {
  // The test process has no interface module loaded for the driver.
  TDriverSettings before = Driver().Settings;
  Driver().PrintRequest = nullptr;
  EXPECT_FALSE(RunSoftProofWindow());
  EXPECT_EQ(std::memcmp(&before, &Driver().Settings, sizeof before), 0);
  EXPECT_FALSE(static_cast<bool>(Driver().PrintRequest));
}

}  // namespace
}  // namespace kv::dialogs

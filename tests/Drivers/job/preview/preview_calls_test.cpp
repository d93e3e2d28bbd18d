/*
 * Exercises the two calls a host makes for its preview: SetPluginPreview takes in a picture, and
 * GetGmaData hands back a bitmap, kind 1 for the gamut and kind 2 for the preview picture. Both
 * work on the process-wide colour engine and driver settings, so what a test has loaded or set
 * before decides what the next call returns. The last test looks the other way and checks that a
 * preview does not change a job's separation tables.
 */
#include "Drivers/job/preview/preview_calls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/preview/host_bitmap.h"
#include "Drivers/job/separation_tables.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;
using kv::preview::GetGmaData;
using kv::preview::SetPluginPreview;

// GetGmaData passes ownership to its caller, and the record is released with std::free, so the
// default deleter of unique_ptr would be the wrong match.
struct FreeBitmap {
  void operator()(KvBitmap *b) const { std::free(b); }
};
using HostBitmap = std::unique_ptr<KvBitmap, FreeBitmap>;

// A host's picture: 32 bits a pixel, rows padded to `stride`.
struct HostPicture {
  // `extra` adds padding bytes to each row: 640 pixels of 24 bits with 3 extra give a stride of
  // 1920 + 3 = 1923. bitmap.pixels points into `pixels`, so that vector must not be resized
  // afterwards. Three bytes are written per pixel, so bpp has to be at least 24.
  HostPicture(int w, int h, int bpp = 32, int extra = 0)
      : pixels(static_cast<std::size_t>(w * bpp / 8 + extra) * h, 0) {
    bitmap = {w, h, bpp, w * bpp / 8 + extra, pixels.data()};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        std::uint8_t *p = pixels.data() + y * bitmap.stride + x * bpp / 8;
        // Bytes 0 and 1 ramp across and down the picture while byte 2 is the same everywhere, so a
        // check on byte 2 does not depend on which pixels the scaling picked.
        p[0] = static_cast<std::uint8_t>(x * 255 / w);
        p[1] = static_cast<std::uint8_t>(y * 255 / h);
        p[2] = 200;
      }
  }
  std::vector<std::uint8_t> pixels;
  KvBitmap bitmap{};
};

class PreviewCalls : public previewtest::EngineState {
 protected:
  void TearDown() override {
    // Some tests change the process-wide Settings; a fresh record keeps that from reaching the
    // next test.
    kv::Driver().Settings = TDriverSettings{};
    previewtest::EngineState::TearDown();
  }
  kvtest::ScopedScriptedUi ui;
};

TEST_F(PreviewCalls, AHostPictureIsCopiedFittedAndShown) {
  HostPicture host(640, 400, 24, 3);
  SetPluginPreview(&host.bitmap);
  ASSERT_TRUE(PreviewExists());
  std::fill(host.pixels.begin(), host.pixels.end(), std::uint8_t{0});  // nothing kept of it
  HostBitmap own(GetGmaData(2, 0, 0));
  ASSERT_TRUE(own);
  // Asking for 0 x 0 gives the preview at its kept size. Here 640 x 400 was halved to 320 x 200,
  // and a row takes 320 * 3 = 960 bytes, already whole words.
  EXPECT_EQ(own->width, 320);
  EXPECT_EQ(own->height, 200);
  EXPECT_EQ(own->bitsPerPixel, 24);
  EXPECT_EQ(own->stride, 960);
  EXPECT_GT(own->pixels[2], 100) << "the red of the host's picture, not the zeros";
  HostBitmap scaled(GetGmaData(2, 33, 17));
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->stride, 100);  // 99 rounded up to whole words
  EXPECT_EQ(scaled->height, 17);
}

TEST_F(PreviewCalls, MalformedBitmapsLeaveNoPreview) {
  HostPicture ok(10, 10);
  auto with = [&](auto change) {
    KvBitmap b = ok.bitmap;
    change(b);
    return b;
  };
  // Each entry is a copy of the good 10 x 10 bitmap with one property spoiled. Its rows need 10 *
  // 4 = 40 bytes, so a stride of 39 is short by a single byte.
  const KvBitmap bad[] = {
      with([](KvBitmap &b) { b.pixels = nullptr; }),
      with([](KvBitmap &b) { b.bitsPerPixel = 16; }),
      with([](KvBitmap &b) { b.bitsPerPixel = 8; }),
      with([](KvBitmap &b) { b.stride = 39; }),
      with([](KvBitmap &b) { b.stride = -40; }),
      with([](KvBitmap &b) { b.width = 0; }),
      with([](KvBitmap &b) { b.height = -1; }),
      with([](KvBitmap &b) { b.width = b.height = 1 << 16; }),  // beyond the pixel limit
  };
  for (std::size_t i = 0; i < std::size(bad); ++i) {
    // A good picture goes in first each time, so the test shows that a malformed one drops the
    // preview already held instead of being ignored.
    SetPluginPreview(&ok.bitmap);
    ASSERT_TRUE(PreviewExists());
    SetPluginPreview(&bad[i]);
    EXPECT_FALSE(PreviewExists()) << i;
  }
  SetPluginPreview(nullptr);
  EXPECT_FALSE(PreviewExists());
}

TEST_F(PreviewCalls, NullCasesOfGetGmaData) {
  FreeProfile();
  FreePreview();
  struct Case {
    int kind, w, h;
  } cases[] = {{1, 100, 100}, {2, 0, 0}, {0, 100, 100}, {3, 100, 100}, {-1, 1, 1}};
  for (const Case &c : cases) EXPECT_EQ(GetGmaData(c.kind, c.w, c.h), nullptr) << c.kind;

  ASSERT_TRUE(LoadProfile("", false, 0));
  HostPicture host(20, 20);
  SetPluginPreview(&host.bitmap);
  // The profile load succeeded and a picture is set, so a null result from here on comes from the
  // kind or the size alone.
  const Case refused[] = {{1, 0, 100}, {1, 100, 0}, {1, -3, 10},
                          {2, -1, 0},  {2, 0, -1},  {2, kMaxPictureSide + 1, 10},
                          {7, 10, 10}};
  for (const Case &c : refused)
    EXPECT_EQ(GetGmaData(c.kind, c.w, c.h), nullptr) << c.kind << " " << c.w << "x" << c.h;
  // Kind 1 cuts an oversized width down: 1 << 20 comes back as kMaxPictureSide, whereas kind 2
  // refused kMaxPictureSide + 1 above.
  HostBitmap gamut(GetGmaData(1, 1 << 20, 64));
  ASSERT_TRUE(gamut);
  EXPECT_EQ(gamut->width, kMaxPictureSide);
  FreeProfile();
}

TEST_F(PreviewCalls, KindTwoMapsWithTheSettingsRecord) {
  ASSERT_TRUE(LoadProfile(
      (kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc").string(),
      false, 0));
  HostPicture host(32, 32);
  SetPluginPreview(&host.bitmap);
  TDriverSettings &s = kv::Driver().Settings;
  // Starting from the engine's current record leaves Disabled as the only difference between the
  // two pictures.
  s.Gma = ColourEngine().gma.CurrentGma;
  s.Gma.Disabled = 1;
  HostBitmap unmapped(GetGmaData(2, 0, 0));
  // The kind 2 call has put the settings record into the engine, which is how the driver's
  // settings reach the mapping.
  EXPECT_EQ(ColourEngine().gma.CurrentGma.Disabled, 1);
  s.Gma.Disabled = 0;
  HostBitmap mapped(GetGmaData(2, 0, 0));
  ASSERT_TRUE(unmapped && mapped);
  EXPECT_NE(0, std::memcmp(unmapped->pixels, mapped->pixels, 32 * 3));
  FreeProfile();
}

// A job's separation table owes nothing to the preview.
TEST_F(PreviewCalls, JobTableIsTheSameWhetherOrNotAPreviewWasSet) {
  auto &d = kv::Driver();
  d.Settings = TDriverSettings{};
  kv::SetFixedDefaults(d.Settings);
  // With the cache on, the second table could be read back from the file written for the first and
  // would match whatever the preview had done.
  d.CachedLutDisabled = true;
  const auto profile =
      kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
  kv::ApplyProfile(d.Settings, profile.string());
  GmaRead(d.Settings.Gma, "GAM_0", profile);
  auto table = [&] {
    kv::PrepareSeparationTables(d.Job, 1, 4);
    std::vector<std::uint8_t> all;
    for (int c = 0; c < 4; ++c) {
      const auto *t = d.Job.SeparationTables.Table(c);
      all.insert(all.end(), t, t + kv::raster::kNodeCount);
    }
    return all;
  };
  const auto without = table();
  HostPicture host(300, 200);
  SetPluginPreview(&host.bitmap);
  HostBitmap shown(GetGmaData(2, 0, 0));
  ASSERT_TRUE(shown);
  const auto with = table();
  EXPECT_TRUE(without == with);
  kv::FreeSeparationTables(d.Job);
  d.CachedLutDisabled = false;
}

}  // namespace

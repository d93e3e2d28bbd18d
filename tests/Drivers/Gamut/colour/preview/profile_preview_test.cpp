/*
 * Tests the picture that stands for a profile: its gamut where it has a table, a fixed picture
 * from its folder where it has none. Drawing one profile must not disturb the one the engine
 * already holds, so path and gamut are compared before and after. The last test covers a plain
 * colour swatch, which works on the bitmap handed to it and may enlarge it.
 */
#include "Drivers/Gamut/colour/preview/profile_preview.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/preview/bmp_file.h"
#include "Drivers/Gamut/colour/preview/gamut_picture.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using namespace kv::gamut;
using previewtest::EngineState;

class ProfilePictures : public EngineState {};

std::filesystem::path SampleProfile() {
  return kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
}

TEST_F(ProfilePictures, AProfileWithoutATableShowsNotFoundWhenItIsThere) {
  kvtest::TempDir dir;
  const auto profile = dir / "NoTable.icc";
  kvtest::WriteFile(profile, "[Profile]\nPrinter=VANTOR_TX40\n[GMA_0]\nRI#=0\n");
  EXPECT_TRUE(ProfilePreviewBitmap(profile).Empty()) << "no table, no NotFound picture";
  Bitmap24 marker(12, 9, {1, 2, 3});
  const auto bytes = EncodeBmp(marker);
  kvtest::WriteFile(dir / kNotFoundPicture, std::string(bytes.begin(), bytes.end()));
  // The same call gave nothing before the picture was put in the folder, so its presence alone
  // accounts for the change.
  const Bitmap24 shown = ProfilePreviewBitmap(profile);
  EXPECT_EQ(shown.Width, 12);
  EXPECT_EQ(shown.Bgr, marker.Bgr);
  // The fallback picture is in the folder by now, yet a profile that does not exist still gives
  // nothing.
  EXPECT_TRUE(ProfilePreviewBitmap(dir / "Missing.icc").Empty());
}

TEST(ShippedPictures, TheNotFoundPictureBesideTheSampleProfileIsOneTheBrowserShows) {
  const auto picture = ReadBmpFile(SampleProfile().parent_path() / kNotFoundPicture);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width, kProfilePictureSide);
  EXPECT_EQ(picture->Height, kProfilePictureSide);
}

TEST_F(ProfilePictures, DrawingAProfileLeavesTheEngineWithItsOwnProfile) {
  ASSERT_TRUE(LoadProfile("", false, 0));  // the engine holds no profile's gamut
  const auto destBefore = ColourEngine().gamuts.DestGamut.Cell(3, 10);
  const std::string pathBefore = ColourEngine().profile.ProfilePath;
  const Bitmap24 pic = ProfilePreviewBitmap(SampleProfile());
  ASSERT_EQ(pic.Width, 150);
  ASSERT_EQ(pic.Height, 150);
  EXPECT_EQ(ColourEngine().profile.ProfilePath, pathBefore);
  EXPECT_EQ(ColourEngine().gamuts.DestGamut.Cell(3, 10).A, destBefore.A);
  // It is the sample's own gamut: the same as drawing with it loaded.
  ASSERT_TRUE(LoadProfile(SampleProfile().string(), false, 0));
  // This overload takes no state and draws what the engine holds, so equal bytes show that the
  // earlier picture used the sample's gamut.
  EXPECT_EQ(GamutPicture(150, 150).Bgr, pic.Bgr);
  FreeProfile();
}

TEST(TintedSwatch, WhiteTakesTheColourInsideABlackFrame) {
  Bitmap24 none;
  TintedSwatch({10, 200, 30}, none);
  // An empty bitmap becomes 150 x 150, so valid coordinates run to 149.
  ASSERT_EQ(none.Width, 150);
  EXPECT_EQ(none.Get(75, 75), (Rgb8{10, 200, 30}));
  EXPECT_EQ(none.Get(0, 75), (Rgb8{0, 0, 0}));
  EXPECT_EQ(none.Get(149, 149), (Rgb8{0, 0, 0}));

  Bitmap24 pic(150, 150);
  pic.Set(40, 40, {5, 6, 7});
  TintedSwatch({255, 0, 0}, pic);
  EXPECT_EQ(pic.Get(40, 40), (Rgb8{5, 6, 7}));
  // This pixel still has its initial fill and takes the tint, while the one set beside it keeps
  // its colour.
  EXPECT_EQ(pic.Get(41, 40), (Rgb8{255, 0, 0}));
  Bitmap24 small(20, 10, {9, 9, 9});
  TintedSwatch({0, 0, 255}, small);
  EXPECT_EQ(small.Width, 150);
  // Enlarging keeps the old 20 x 10 pixels at the top left: (10, 5) is old, (30, 30) lies in the
  // new area.
  EXPECT_EQ(small.Get(10, 5), (Rgb8{9, 9, 9}));
  EXPECT_EQ(small.Get(30, 30), (Rgb8{0, 0, 255}));
}

}  // namespace

#include "Drivers/Gamut/colour/profile/profile_loader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/fresh_colour_engine.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace kv::gamut {
namespace {

// A table that gives the same inks for every colour, so a lookup tells
// which file was loaded.
void WriteConstantLut(const std::filesystem::path &path, const SixInks &inks) {
  std::filesystem::create_directories(path.parent_path());
  auto lut = MakeSeparationLut();
  for (int ia = 0; ia < kLutGridSize; ++ia)
    for (int ib = 0; ib < kLutGridSize; ++ib)
      for (int iJ = 0; iJ < kLutGridSize; ++iJ) lut->SetNode(ia, ib, iJ, inks);
  ASSERT_TRUE(WriteSeparationLut(path, *lut));
}

constexpr SixInks kBeside{10, 20, 30, 40, 50, 60};
constexpr SixInks kDecoy{1, 1, 1, 1, 1, 1};

class ProfileLoader : public ::testing::Test {
 protected:
  void TearDown() override {
    LoadProfile("", false, 0);
    FreeProfile();
  }
  // Loading no profile keeps what the last one set that a profile need not
  // name (a disabled mapping set, for one): the engine the test found is put
  // back whole.
  kvtest::FreshColourEngine fresh;
  ColourEngineState &engine = ColourEngine();
  kvtest::TempDir dir;
};

TEST_F(ProfileLoader, BareTableNameIsFoundBesideTheProfileNotInTheWorkingFolder) {
  kvtest::WriteFile(dir / "profiles/p.icc", "[Lookup Tables]\r\nCIECAM97LUT=table.LUT\r\n");
  WriteConstantLut(dir / "profiles/table.LUT", kBeside);
  WriteConstantLut(dir / "work/table.LUT", kDecoy);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir / "work");
  LoadProfile((dir / "profiles/p.icc").string(), true, 0);
  std::filesystem::current_path(cwd);
  ASSERT_NE(engine.profile.CurrentLut, nullptr);
  EXPECT_EQ(ColourToInks(128, 128, 128, false), kBeside);
  EXPECT_EQ(ColourToInks(50, 0, 0, true), kBeside);
}

// Every name that is not absolute is the profile's, so the same job prints
// the same from any working folder.
TEST_F(ProfileLoader, RelativeTableNamesAreTakenFromTheProfilesFolder) {
  struct Case {
    std::string named;
    std::filesystem::path expected;
  };
  const std::filesystem::path p = dir / "profiles" / "p.icc";
  const Case cases[] = {
      {"table.LUT", dir / "profiles" / "table.LUT"},
      {"tables/table.LUT", dir / "profiles" / "tables" / "table.LUT"},
      {"../shared/table.LUT", dir / "profiles" / ".." / "shared" / "table.LUT"},
      {"/opt/tables/table.LUT", "/opt/tables/table.LUT"},
  };
  for (const Case &c : cases) {
    kvtest::WriteFile(p, "[Lookup Tables]\r\nCIECAM97LUT=" + c.named + "\r\n");
    EXPECT_EQ(ProfileTablePath(p, ini::IniFile::Load(p)), c.expected) << c.named;
  }
  // And the table is loaded from there, not from the working folder.
  kvtest::WriteFile(p, "[Lookup Tables]\r\nCIECAM97LUT=tables/table.LUT\r\n");
  WriteConstantLut(dir / "profiles/tables/table.LUT", kBeside);
  WriteConstantLut(dir / "work/tables/table.LUT", kDecoy);
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir / "work");
  LoadProfile(p.string(), true, 0);
  std::filesystem::current_path(cwd);
  ASSERT_NE(engine.profile.CurrentLut, nullptr);
  EXPECT_EQ(ColourToInks(128, 128, 128, false), kBeside);
}

// A profile is told from a stranger's file by its sections; a stranger's
// file is refused (with a message) and loads as no profile at all.
TEST_F(ProfileLoader, FilesWithoutAProfilesSectionsAreNoProfiles) {
  struct Case {
    const char *name, *text;
    bool profile;
  };
  const Case cases[] = {
      {"empty", "", false},
      {"random bytes", "\x7f\x01garbage\xff[\x02", false},
      {"another program's INI", "[Desktop Entry]\nName=x\n", false},
      {"a GMA set beyond the numbered ones", "[GMA_X1]\nDESC=x\n", false},
      {"profile information", "[Profile Info]\r\n", true},
      {"a gamut only", "[GBD]\r\nCOUNT=0\r\n", true},
      {"a numbered GMA set, any case", "[gma_12]\r\nDESC=x\r\n", true},
  };
  for (const Case &c : cases) {
    kvtest::WriteFile(dir / "x.icc", c.text);
    EXPECT_EQ(IsProfileDocument(ini::IniFile::Load(dir / "x.icc")), c.profile) << c.name;
    kvtest::ScopedScriptedUi ui;
    EXPECT_EQ(LoadProfile((dir / "x.icc").string(), false, 0), c.profile) << c.name;
    EXPECT_EQ(ui->messages.size(), c.profile ? 0u : 1u) << c.name;
    EXPECT_TRUE(engine.profile.ProfileLoaded) << c.name;
    // A refused file loads as no profile at all.
    EXPECT_EQ(engine.profile.ProfilePath.empty(), !c.profile) << c.name;
  }
}

TEST_F(ProfileLoader, WithoutATableNameTheLutBesideTheProfileIsUsed) {
  kvtest::WriteFile(dir / "q.icc", "[Profile Info]\r\nProfile_Desc=x\r\n");
  WriteConstantLut(dir / "q.LUT", kBeside);
  LoadProfile((dir / "q.icc").string(), true, 0);
  EXPECT_EQ(ColourToInks(10, 200, 30, false), kBeside);

  // Without the file beside it, there is no table.
  std::filesystem::remove(dir / "q.LUT");
  LoadProfile((dir / "q.icc").string(), true, 0);
  EXPECT_EQ(engine.profile.CurrentLut, nullptr);
  EXPECT_EQ(ColourToInks(10, 200, 30, false), SixInks{});
}

TEST_F(ProfileLoader, TableOnlyWhenAskedAndZerosAfterFree) {
  kvtest::WriteFile(dir / "r.icc", "[Profile Info]\r\n");
  WriteConstantLut(dir / "r.LUT", kBeside);
  LoadProfile((dir / "r.icc").string(), false, 0);
  EXPECT_TRUE(engine.profile.ProfileLoaded);
  EXPECT_EQ(ColourToInks(0, 0, 0, false), SixInks{});

  LoadProfile((dir / "r.icc").string(), true, 0);
  EXPECT_EQ(ColourToInks(0, 0, 0, false), kBeside);
  FreeProfile();
  EXPECT_FALSE(engine.profile.ProfileLoaded);
  EXPECT_FALSE(engine.blackGen.CurveTables);
  EXPECT_FALSE(engine.blackGen.BlackGenTables);
  for (int c : {0, 128, 255}) {
    EXPECT_EQ(ColourToInks(c, c, c, false), SixInks{});
    EXPECT_EQ(ColourToInks(c / 3, c - 128, 0, true), SixInks{});
  }
  // A table again: inks again.
  LoadProfile((dir / "r.icc").string(), true, 0);
  EXPECT_EQ(ColourToInks(0, 0, 0, false), kBeside);
}

TEST_F(ProfileLoader, EmptyNameLoadsDefaults) {
  LoadProfile("", true, 0);
  EXPECT_TRUE(engine.profile.ProfileLoaded);
  EXPECT_EQ(engine.profile.ProfilePath, "");
  EXPECT_EQ(engine.profile.CurrentLut, nullptr);
  EXPECT_EQ(engine.gamuts.DestBlackJ, 50);
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.X, 0.968);
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.Z, 0.8867);
  EXPECT_EQ(engine.models.MediaBlack.Y, 0);
  EXPECT_EQ(GetShortString(engine.gma.CurrentGma.Description), "UNTITLED");
  ASSERT_TRUE(engine.blackGen.CurveTables);
  for (const auto &t : *engine.blackGen.CurveTables) EXPECT_EQ(t, IdentityTable());
}

TEST_F(ProfileLoader, BareProfileNameIsTakenFromTheProfilesFolder) {
  EXPECT_EQ(ProfilesFolder().filename(), "Profiles");
  // A name with a folder part is used unchanged.
  kvtest::WriteFile(dir / "s.icc", "[GMA_0]\r\nDESC=from s\r\n");
  LoadProfile((dir / "s.icc").string(), false, 0);
  EXPECT_EQ(engine.profile.ProfilePath, (dir / "s.icc").string());
  LoadProfile("no_such_profile_here.icc", false, 0);
  EXPECT_EQ(engine.profile.ProfilePath, (ProfilesFolder() / "no_such_profile_here.icc").string());
}

TEST_F(ProfileLoader, WhitePointRebuildsTheMediaModelAndAZeroWhiteKeepsThePrevious) {
  const Xyz adoptedBefore = engine.models.MediaAdoptedWhite;
  kvtest::WriteFile(dir / "w.icc",
                    "[WhitePoint]\r\nXn=1.8\r\nYn=2.0\r\nZn=1.6\r\n"
                    "[BlackPoint]\r\nXn=0.02\r\nYn=0.021\r\nZn=0.018\r\n");
  LoadProfile((dir / "w.icc").string(), false, 0);
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.X, 0.9);  // normalised to Y = 1
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.Y, 1.0);
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.Z, 0.8);
  EXPECT_DOUBLE_EQ(engine.models.MediaBlack.Y, 0.021);  // unchanged
  EXPECT_GT(std::fabs(engine.models.MediaAdoptedWhite.X - adoptedBefore.X), 1e-3);
  const Xyz adoptedAfter = engine.models.MediaAdoptedWhite;

  LoadProfile(kvtest::BadInput("profile/zero_white.icc").string(), false, 0);
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.X, 0.9);
  EXPECT_DOUBLE_EQ(engine.models.MediaWhite.Z, 0.8);
  EXPECT_DOUBLE_EQ(engine.models.MediaAdoptedWhite.X, adoptedAfter.X);
  EXPECT_DOUBLE_EQ(engine.models.MediaBlack.Y, 0.012);  // the black point still applies
}

TEST_F(ProfileLoader, GmaZeroBecomesCurrentAndTheMappedGamutFollows) {
  kvtest::WriteFile(dir / "g1.icc",
                    "[GMA_0]\r\nDESC=Bright\r\nM#=1\r\nGMA=0,0.85,0.44,0.5,0.5,0.9,0\r\n");
  kvtest::WriteFile(dir / "g2.icc", "[GMA_0]\r\nDESC=Plain\r\nGMA=0,0.85,0.44,0.5,0.5,0.0,0\r\n");
  LoadProfile((dir / "g1.icc").string(), false, 0);
  EXPECT_EQ(GetShortString(engine.gma.CurrentGma.Description), "Bright");
  EXPECT_EQ(engine.gma.CurrentGma.Method, 1);
  const double mappedBlack1 = engine.gamuts.MappedBlackJ;
  LoadProfile((dir / "g2.icc").string(), false, 0);
  EXPECT_EQ(GetShortString(engine.gma.CurrentGma.Description), "Plain");
  const double mappedBlack2 = engine.gamuts.MappedBlackJ;
  // Recomputing now changes nothing: the load already brought it in step.
  GmaMapSourceGamut();
  EXPECT_EQ(engine.gamuts.MappedBlackJ, mappedBlack2);
  EXPECT_TRUE(std::isfinite(mappedBlack1));
}

TEST_F(ProfileLoader, DamagedProfilesLoadWithDefaults) {
  const char *files[] = {"profile/missing_sections.icc", "profile/damaged_gbd.icc",
                         "profile/huge_gbd_count.icc",   "profile/garbage.icc",
                         "profile/bad_curves.icc",       "profile/zero_white.icc",
                         "profile/does_not_exist.icc"};
  for (const char *f : files) {
    LoadProfile("", false, 0);  // the default white before each
    LoadProfile(kvtest::BadInput(f).string(), true, 0);
    EXPECT_TRUE(engine.profile.ProfileLoaded) << f;
    EXPECT_EQ(engine.profile.CurrentLut, nullptr) << f;
    EXPECT_TRUE(engine.blackGen.CurveTables && engine.blackGen.BlackGenTables) << f;
    EXPECT_TRUE(std::isfinite(engine.gamuts.DestBlackJ)) << f;
    EXPECT_DOUBLE_EQ(engine.models.MediaWhite.Y, 1.0) << f;
    EXPECT_DOUBLE_EQ(engine.models.MediaWhite.X, 0.968) << f;  // unparsable Xn: default
  }
  // A damaged descriptor leaves the reset sphere and the default black.
  LoadProfile(kvtest::BadInput("profile/damaged_gbd.icc").string(), false, 0);
  EXPECT_EQ(engine.gamuts.DestBlackJ, 50);
  // The other sections of a profile with a damaged descriptor still count.
  LoadProfile(kvtest::BadInput("profile/huge_gbd_count.icc").string(), false, 0);
  EXPECT_EQ(GetShortString(engine.gma.CurrentGma.Description), "Survives a damaged GBD");
}

TEST_F(ProfileLoader, TraceShowsNeutralisationForRgbOnlyAndTheDisabledFlag) {
  kvtest::WriteFile(dir / "t.icc", "[Profile Info]\r\n");
  WriteConstantLut(dir / "t.LUT", kBeside);
  LoadProfile((dir / "t.icc").string(), true, 0);

  ColourTrace lab = TraceColourToInks(engine, 20, 30, -40, true);
  EXPECT_EQ(lab.neutralised.a, lab.converted.a);
  EXPECT_EQ(lab.neutralised.b, lab.converted.b);
  ColourTrace rgb = TraceColourToInks(engine, 0, 0, 0, false);
  EXPECT_NE(rgb.neutralised.a, rgb.converted.a);  // the display black's cast is removed
  EXPECT_EQ(rgb.neutralised.J, rgb.converted.J);

  // Saturated blue lies far outside the default descriptor: the mapping
  // moves it, unless the set in use is disabled.
  ColourTrace mapped = TraceColourToInks(engine, 0, 0, 255, false);
  EXPECT_GT(
      std::hypot(mapped.mapped.a - mapped.neutralised.a, mapped.mapped.b - mapped.neutralised.b),
      1.0);
  TGmaRecord gma = engine.gma.CurrentGma;
  gma.Disabled = 1;
  SetCurrentGma(gma);
  ColourTrace unmapped = TraceColourToInks(engine, 0, 0, 255, false);
  EXPECT_EQ(unmapped.mapped.J, unmapped.neutralised.J);
  EXPECT_EQ(unmapped.mapped.a, unmapped.neutralised.a);
  EXPECT_TRUE(unmapped.hasTable);
  EXPECT_EQ(unmapped.inks, kBeside);
}

// Many threads evaluating at once agree with one thread: nothing in the
// conversion keeps mutable state of its own.
TEST_F(ProfileLoader, ConcurrentConversionsAgreeWithSequentialOnes) {
  kvtest::WriteFile(dir / "c.icc", "[Profile Info]\r\n");
  auto lut = MakeSeparationLut();
  for (int ia = 0; ia < kLutGridSize; ++ia)
    for (int ib = 0; ib < kLutGridSize; ++ib)
      for (int iJ = 0; iJ < kLutGridSize; ++iJ)
        lut->SetNode(ia, ib, iJ, {ia, ib, iJ, ia ^ ib, iJ * 3, 7});
  ASSERT_TRUE(WriteSeparationLut(dir / "c.LUT", *lut));
  LoadProfile((dir / "c.icc").string(), true, 0);

  constexpr int kStep = 15;  // 18 levels per channel
  std::vector<SixInks> expected;
  for (int r = 0; r < 256; r += kStep)
    for (int g = 0; g < 256; g += kStep)
      for (int b = 0; b < 256; b += kStep) expected.push_back(ColourToInks(r, g, b, false));

  std::vector<std::vector<SixInks>> got(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int r = 0; r < 256; r += kStep)
        for (int g = 0; g < 256; g += kStep)
          for (int b = 0; b < 256; b += kStep) got[t].push_back(ColourToInks(r, g, b, false));
    });
  for (auto &th : threads) th.join();
  for (const auto &g : got) EXPECT_EQ(g, expected);
}

}  // namespace
}  // namespace kv::gamut

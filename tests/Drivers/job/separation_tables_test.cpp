/*
 * Checks the ink tables that PrepareSeparationTables builds from the driver's settings: kNodeCount
 * bytes for each ink channel, addressed by three colour indices, with 255 for no ink and 0 for
 * full ink. Settings, job and thread count are process-wide, so the fixture sets them up before a
 * test and clears them after it. The tests cover known nodes without a profile, the cache key,
 * serial against parallel builds, digests of the tables for a sample profile, and the reading and
 * rebuilding of cache files.
 */
#include "Drivers/job/separation_tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/platform/cache/table_cache.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/raster/table_hash.h"
#include "support/scripted_ui.h"
#include "support/test_support.h"

namespace {

using kv::Driver;
using kv::raster::NodeIndex;

class SeparationTablesJob : public ::testing::Test {
 protected:
  void SetUp() override {
    auto &d = Driver();
    d.Settings = TDriverSettings{};
    kv::SetFixedDefaults(d.Settings);
    d.Settings.BlackGen = {1.0, 0.5, 1.0, 0.0, 1020, 1};  // no black generation
    // Keeps the tests independent of files from earlier runs; the cache file test turns the cache
    // back on for itself.
    d.CachedLutDisabled = true;
    kv::SetSeparationBuildThreads(0);
  }
  void TearDown() override {
    auto &d = Driver();
    kv::FreeSeparationTables(d.Job);
    d.CachedLutDisabled = false;
    d.Settings = TDriverSettings{};
    kv::SetSeparationBuildThreads(0);
  }
  // Reads one stored byte of channel c, so the tables must have been prepared first. In RGB jobs
  // index 16 stands for level 64 and index 63 for 252; 64 is the last index.
  static std::uint8_t Node(int c, int i, int j, int k) {
    return Driver().Job.SeparationTables.Table(c)[NodeIndex(i, j, k)];
  }
  kvtest::ScopedScriptedUi ui;
};

TEST_F(SeparationTablesJob, WithoutAProfileRgbUsesTheSimpleSeparationAndWarns) {
  kv::PrepareSeparationTables(Driver().Job, 1, 4);
  ASSERT_EQ(ui->messages.size(), 1u);
  EXPECT_EQ(ui->messages[0], "No Profile selected!\rYou will not obtain correct results.");
  // Black: full black ink, no colour.
  EXPECT_EQ(Node(0, 0, 0, 0), 0);
  // Channels run black, cyan, magenta, yellow. Black ink alone makes this node, so the three
  // colours stay at 255, no ink.
  for (int c = 1; c < 4; ++c) EXPECT_EQ(Node(c, 0, 0, 0), 255) << c;
  // Red (252, 0, 0): magenta and yellow, no cyan, black 255 - 252.
  EXPECT_EQ(Node(0, 63, 0, 0), 255 - 3);
  EXPECT_EQ(Node(1, 63, 0, 0), 255);
  EXPECT_EQ(Node(2, 63, 0, 0), 0);
  EXPECT_EQ(Node(3, 63, 0, 0), 0);
  // White and the colours just below it never print ink.
  for (int i = 63; i <= 64; ++i)
    for (int j = 63; j <= 64; ++j)
      for (int k = 63; k <= 64; ++k)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(Node(c, i, j, k), 255);
}

TEST_F(SeparationTablesJob, InkLimitAppliesWithoutAProfile) {
  Driver().Settings.BlackGen.MaxInk = 255;  // 100 %
  kv::PrepareSeparationTables(Driver().Job, 1, 4);
  // Node (0, 16, 16) is R 0, G 64, B 64: m = 64, black 191, cyan 255; the
  // limit leaves 255 - 191 = 64 for cyan.
  EXPECT_EQ(Node(0, 0, 16, 16), 255 - 191);
  // The limit of 255 is met by cutting the colour ink, from 255 down to 64, while black keeps its
  // 191.
  EXPECT_EQ(Node(1, 0, 16, 16), 255 - 64);
}

TEST_F(SeparationTablesJob, LabJobsKeepTheirWhiteNodeFree) {
  Driver().Settings.Gma.Method = 2;  // no warning: the mapping is off on purpose
  kv::PrepareSeparationTables(Driver().Job, 2, 6);
  EXPECT_TRUE(ui->messages.empty());
  ASSERT_EQ(Driver().Job.SeparationTables.Channels(), 6);
  // White in a Lab table lies at the top lightness index, 64, and at the middle index, 32, of both
  // colour axes.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(Node(c, 64, 32, 32), 255);
}

TEST_F(SeparationTablesJob, InkCodeJobsGetNoTable) {
  // Type 5 pixels are ink codes already, so there is nothing to separate and no missing profile to
  // warn about.
  kv::PrepareSeparationTables(Driver().Job, 5, 4);
  EXPECT_FALSE(Driver().Job.SeparationTables.Exists());
  EXPECT_TRUE(ui->messages.empty());
}

TEST_F(SeparationTablesJob, CacheKeySeedsFollowChannelsAndImageType) {
  const auto &s = Driver().Settings;
  // Rebuilds the key by hand: the hash of the Gma record becomes the seed for the hash of
  // BlackGen. Both are hashed as raw bytes over their whole size, so a change in either record's
  // layout moves the key too.
  auto expect = [&](std::uint32_t seed) {
    std::uint32_t h = kv::raster::TableHash(&s.Gma, sizeof s.Gma, seed);
    return kv::raster::TableHash(&s.BlackGen, sizeof s.BlackGen, h);
  };
  // Image type and channel count enter the key through the seed alone. If a seed changed, tables
  // already cached would no longer be found, because the file name is made from the key.
  EXPECT_EQ(kv::SeparationCacheKey(s, 2, 4), expect(43));
  EXPECT_EQ(kv::SeparationCacheKey(s, 0, 6), expect(60));
  TDriverSettings other = s;
  other.Gma.Disabled = 1;
  // Without this difference, tables built with one mapping setting would be served to a job with
  // the other.
  EXPECT_NE(kv::SeparationCacheKey(other, 0, 6), kv::SeparationCacheKey(s, 0, 6));
}

TEST_F(SeparationTablesJob, RecompiledProfileGetsANewCacheKey) {
  kvtest::TempDir dir;
  const auto profile = dir / "P.icc";
  // The profile only names its table file. P.icc and its path stay the same below and just P.LUT
  // is rewritten, so the key has to follow the table file itself.
  kvtest::WriteFile(profile, "[Lookup Tables]\nCIECAM97LUT=P.LUT\n");
  kvtest::WriteFile(dir / "P.LUT", "old table");
  auto &s = Driver().Settings;
  kv::SetShortString(s.ProfileName, profile.string());
  const auto before = kv::SeparationCacheKey(s, 1, 4);
  EXPECT_EQ(kv::SeparationCacheKey(s, 1, 4), before) << "stable while nothing changes";
  // The new text is 22 bytes against 9 before, so the change shows in the file size even if both
  // writes get the same time stamp.
  kvtest::WriteFile(dir / "P.LUT", "a newly compiled table");
  EXPECT_NE(kv::SeparationCacheKey(s, 1, 4), before);
}

TEST_F(SeparationTablesJob, ParallelBuildIsByteIdenticalToSerial) {
  for (int imageType : {1, 2}) {
    kv::SetSeparationBuildThreads(1);
    kv::PrepareSeparationTables(Driver().Job, imageType, 8);
    // The serial bytes are copied out because the second build goes into the same job's tables;
    // keeping pointers would compare the parallel result with itself.
    std::vector<std::vector<std::uint8_t>> serial;
    for (int c = 0; c < 8; ++c) {
      const auto *t = Driver().Job.SeparationTables.Table(c);
      serial.emplace_back(t, t + kv::raster::kNodeCount);
    }
    kv::SetSeparationBuildThreads(7);
    kv::PrepareSeparationTables(Driver().Job, imageType, 8);
    for (int c = 0; c < 8; ++c)
      EXPECT_EQ(0, std::memcmp(serial[c].data(), Driver().Job.SeparationTables.Table(c),
                               kv::raster::kNodeCount))
          << "image type " << imageType << " channel " << c;
  }
}

TEST_F(SeparationTablesJob, ParallelBuildThroughTheSampleProfileIsByteIdentical) {
  const auto profile =
      kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
  ASSERT_TRUE(std::filesystem::exists(profile));
  auto &s = Driver().Settings;
  kv::ApplyProfile(s, profile.string());
  // ApplyProfile puts the profile into the settings, and this call fills the Gma record from its
  // GAM_0 entry; the build below uses both.
  kv::gamut::GmaRead(s.Gma, "GAM_0", profile);
  kv::SetSeparationBuildThreads(1);
  kv::PrepareSeparationTables(Driver().Job, 1, 4);
  EXPECT_TRUE(ui->messages.empty()) << "the profile exists: no warning";
  std::vector<std::vector<std::uint8_t>> serial;
  for (int c = 0; c < 4; ++c) {
    const auto *t = Driver().Job.SeparationTables.Table(c);
    serial.emplace_back(t, t + kv::raster::kNodeCount);
  }
  // Colours really went through the profile: red prints magenta and yellow.
  EXPECT_LT(serial[2][NodeIndex(64, 0, 0)], 128);
  // Less than 128 means more than half ink, as 0 is full ink. The exact bytes are left to the
  // digest test.
  EXPECT_LT(serial[3][NodeIndex(64, 0, 0)], 128);
  kv::SetSeparationBuildThreads(5);
  kv::PrepareSeparationTables(Driver().Job, 1, 4);
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(0, std::memcmp(serial[c].data(), Driver().Job.SeparationTables.Table(c),
                             kv::raster::kNodeCount))
        << "channel " << c;
}

// The tables the sample profile gives today, as a digest of their bytes: any
// change to the colour path, the gamut mapping or their arithmetic that moves
// a single node shows up here. A deliberate change of the tables must update
// these digests and say why.
TEST_F(SeparationTablesJob, SampleProfileTablesKeepTheirDigest) {
  const auto profile =
      kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
  ASSERT_TRUE(std::filesystem::exists(profile));
  struct Case {
    int imageType;
    std::uint32_t digest;
  };
  // The engine as a fresh process has it: tests before this one in the same
  // process may have moved its viewing models, gamuts or mapping set.
  {
    const auto fresh = std::make_unique<kv::gamut::ColourEngineState>();
    auto &engine = kv::gamut::ColourEngine();
    // Just these three members are taken from the fresh state; the rest of the engine stays as it
    // is.
    engine.models = fresh->models;
    engine.gamuts = fresh->gamuts;
    engine.gma = fresh->gma;
  }
  Driver().GmaDisabledForJobs = false;
  for (const Case c : {Case{1, 0x2C204486u}, Case{2, 0xAE761A92u}}) {
    auto &s = Driver().Settings;
    // Starting over for each case also drops the BlackGen values from SetUp, so the digests do not
    // depend on them or on the case before.
    s = TDriverSettings{};
    kv::SetFixedDefaults(s);
    kv::ApplyProfile(s, profile.string());
    kv::gamut::GmaRead(s.Gma, "GAM_0", profile);
    kv::PrepareSeparationTables(Driver().Job, c.imageType, 4);
    // The hash of one channel seeds the next, so h covers all four tables and their order; two
    // swapped channels would change it.
    std::uint32_t h = 0xFFFFFFFFu;
    for (int ch = 0; ch < 4; ++ch)
      h = kv::raster::TableHash(Driver().Job.SeparationTables.Table(ch), kv::raster::kNodeCount, h);
    EXPECT_EQ(h, c.digest) << "image type " << c.imageType;
  }
}

TEST_F(SeparationTablesJob, ShortCacheFileIsRebuiltNotPrintedAsFullInk) {
  kvtest::TempDir tmp;
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  auto &d = Driver();
  d.CachedLutDisabled = false;
  auto folder = kv::platform::CacheFolder(tmp.path());
  ASSERT_TRUE(folder);
  // The key must come from the same settings, image type and channel count as the job below, or
  // the planted file would have a name that the build does not look for.
  const auto file = *folder / kv::platform::CacheFileName(kv::SeparationCacheKey(d.Settings, 1, 4));
  kvtest::WriteFile(file, std::string(1000, '\0'));  // a torn table: would be full ink
  kv::PrepareSeparationTables(d.Job, 1, 4);
  EXPECT_EQ(Node(1, 0, 0, 64), 0) << "blue needs full cyan";
  EXPECT_EQ(Node(3, 0, 0, 64), 255) << "and no yellow: rebuilt, not the file's zero bytes";
  // The two ink checks above hold whether or not a cache file can be written, so they come before
  // the skip. The rest needs the rewritten file. GTEST_SKIP returns at once, which is why TMPDIR
  // is cleared before it.
  if (std::filesystem::space(tmp.path()).available <= kv::platform::kCacheMinFreeBytes) {
    ::unsetenv("TMPDIR");
    GTEST_SKIP() << "too little free space for the cache";
  }
  EXPECT_EQ(std::filesystem::file_size(file), 4 * kv::raster::kNodeCount) << "rewritten whole";
  // A good cache file is then used as it is.
  std::string bytes = kvtest::ReadFile(file);
  // The file holds the channels one after another, so yellow starts at 3 * kNodeCount. This node
  // was 255 after the rebuild; reading 7 back proves that the file was used and not built again.
  bytes[3 * kv::raster::kNodeCount + NodeIndex(0, 0, 64)] = 7;
  kvtest::WriteFile(file, bytes);
  kv::PrepareSeparationTables(d.Job, 1, 4);
  EXPECT_EQ(Node(3, 0, 0, 64), 7);
  ::unsetenv("TMPDIR");
}

}  // namespace

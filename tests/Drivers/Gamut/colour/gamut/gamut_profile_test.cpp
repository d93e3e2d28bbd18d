/*
 * Tests saving a gamut grid, together with one number, to the GBD section of an INI-style profile
 * and loading it again. A good section gives back both the grid and the number; otherwise the load
 * returns 50 and fills the grid with an empty sphere of radius 5. The user is told only if the
 * section is damaged, not if it is absent, so the fixture swaps in a UI that records messages and
 * the tests check that log as well as the grid.
 */
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Drivers/print_core/common/ui_services.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/gamut/gamut_fixtures.h"

namespace {

using namespace kv::gamut;

// Stands in for the real UI without ever waiting for input: questions get their safe answer and
// input boxes come back empty. It keeps only a reference to the log, which must outlive it.
class RecordingUi final : public kv::UiServices {
 public:
  explicit RecordingUi(std::vector<std::string> &log) : log_(log) {}
  void Message(std::string_view text, kv::Severity) override { log_.emplace_back(text); }
  kv::Answer Question(std::string_view, kv::Buttons, kv::Answer safe) override { return safe; }
  std::optional<std::string> InputBox(std::string_view, std::string_view,
                                      std::string_view) override {
    return std::nullopt;
  }

 private:
  std::vector<std::string> &log_;
};

class GamutProfile : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = kv::SetUi(std::make_unique<RecordingUi>(messages_)); }
  // Putting the former UI back here removes the recorder from global use before the fixture's
  // message list is destroyed.
  void TearDown() override { kv::SetUi(std::move(saved_)); }
  std::vector<std::string> messages_;
  std::unique_ptr<kv::UiServices> saved_;
};

std::filesystem::path Data(std::string_view name) {
  return kvtest::SourceDir() / "tests/Drivers/Gamut/colour/gamut/data" / name;
}

// Radius alone would not notice cells stored in the wrong order on a sphere, so each point must
// also map back to its own indices. The ASSERTs leave only this helper; the calling test carries
// on.
void ExpectSphere(const TGamutDescriptor &d, double radius, int count) {
  for (int i = 0; i < kGamutSteps; ++i)
    for (int j = 0; j < kGamutSteps; ++j) {
      const TGamutSegment &s = d.Cell(i, j);
      ASSERT_NEAR(ToPolar(CellPoint(s)).radius, radius, 1e-4) << i << "," << j;
      ASSERT_EQ(s.Count, count);
      const PolarPoint p = ToPolar(CellPoint(s));
      const SegmentIndex idx = GamutSegmentIndex(p.hue, p.elevation);
      ASSERT_EQ(idx.hue, i);
      ASSERT_EQ(idx.elevation, j);
    }
}

TEST_F(GamutProfile, ReadsSectionsOfOtherWriters) {
  for (const char *name : {"gbd_sphere.icc", "gbd_sphere_44.icc"}) {
    TGamutDescriptor d;
    EXPECT_EQ(GamutLoadFromProfile(Data(name), d), 15) << name;
    ExpectSphere(d, 30, 1);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(GamutProfile, WritesNineteenAndAHundredLinesAndReadsThemBack) {
  kvtest::TempDir tmp;
  const auto path = tmp / "p.icc";
  kvtest::WriteFile(
      path, "[WhitePoint]\r\nXn=0.9\r\n[GBD]\r\nCOUNT=200\r\n150=stale\r\n[Curves]\r\nK=1\r\n");
  const TGamutDescriptor d = gamuttest::Sphere(30);
  ASSERT_TRUE(GamutSaveToProfile(path, d, 21.5));
  const kv::ini::IniFile ini = kv::ini::IniFile::Load(path);
  // Keys run from 0 to 118, which makes 119; the last line holds just the remaining 4 characters.
  EXPECT_EQ(ini.ReadInteger("GBD", "COUNT", 0), 119);
  EXPECT_EQ(ini.ReadString("GBD", "0", "").size(), 60u);
  EXPECT_EQ(ini.ReadString("GBD", "118", "").size(), 4u);
  // Key 150 lies beyond the new count, so overwriting keys one by one would leave it behind; the
  // old section has to go as a whole.
  EXPECT_FALSE(ini.Find("GBD", "150").has_value());  // no line of the older section survives
  EXPECT_EQ(ini.ReadString("WhitePoint", "Xn", ""), "0.9");
  EXPECT_EQ(ini.ReadString("Curves", "K", ""), "1");

  TGamutDescriptor back;
  EXPECT_EQ(GamutLoadFromProfile(path, back), 21.5);
  ExpectSphere(back, 30, 1);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(GamutProfile, WithoutASectionGivesTheSphereOfRadiusFiveQuietly) {
  kvtest::TempDir tmp;
  // A GBD section with a COUNT but no data lines is handled as absent, not as damaged, so no
  // message appears.
  kvtest::WriteFile(tmp / "p.icc", "[WhitePoint]\r\nXn=0.9\r\n[GBD]\r\nCOUNT=3\r\n");
  for (const auto &path : {tmp / "p.icc", tmp / "missing.icc"}) {
    TGamutDescriptor d = gamuttest::Sphere(30);
    EXPECT_EQ(GamutLoadFromProfile(path, d), 50);
    ExpectSphere(d, 5, 0);
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(GamutProfile, ADamagedSectionGivesTheDefaultAndTellsTheUser) {
  const char *damaged[] = {"wrong_row_count.icc", "bad_base64.icc",  "cut_line.icc",
                           "missing_lines.icc",   "extra_bytes.icc", "huge_count.icc",
                           "not_a_number.icc"};
  for (const char *name : damaged) {
    messages_.clear();
    // Starts filled with another sphere, so any cell the failed load left untouched would show up
    // as radius 30 and Count 1.
    TGamutDescriptor d = gamuttest::Sphere(30);
    EXPECT_EQ(GamutLoadFromProfile(kvtest::BadInput(std::string("gbd/") + name), d), 50) << name;
    ExpectSphere(d, 5, 0);
    // The log is cleared for each file, so this means exactly one message per failed load.
    ASSERT_EQ(messages_.size(), 1u) << name;
    EXPECT_EQ(messages_[0], "GAMUT NVAL WRONG SIZE (Drivers\\Gamut\\Usegment)") << name;
  }
}

}  // namespace

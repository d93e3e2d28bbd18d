/*
 * Checks how a print job's attributes turn into settings for the driver. ChoicesFor maps keywords
 * to optional values or refuses them with a message, and SettingsEdits turns the choices into
 * pairs of field name and text. The remaining tests cover what feeds these steps: the ink-set
 * keywords, the profile files found in a folder, and the grey conversion.
 */
#include "tools/tx40-app/job_choices.h"

#include <gtest/gtest.h>

#include <string>

#include "Drivers/print_core/settings/ink_sets.h"
#include "support/test_support.h"

namespace tx40app {
namespace {

const std::vector<ProfileChoice> kProfiles = {{"resin", "/p/Resin.icc"}, {"wax", "/p/Wax.icc"}};

TEST(JobChoices, InkSetKeywordsAreTheProfileNamesOfTheDriversInkSets) {
  // The keywords are the driver's own ink-set names written as IPP
  // keywords; a renamed ink set must not silently print another one.
  for (const Keyword &k : InkSetKeywords()) {
    std::string name(kv::InkSetName(k.value));
    // Driver names use underscores and capitals, the keywords hyphens and small letters.
    for (char &c : name) c = c == '_' ? '-' : static_cast<char>(std::tolower(c));
    EXPECT_EQ(k.keyword, name);
  }
  // An empty list would pass the loop above without a single comparison, so the count is pinned as
  // well. Adding an ink set means changing it here.
  EXPECT_EQ(InkSetKeywords().size(), 6u);
}

TEST(JobChoices, AttributesBecomeSettingsChoices) {
  struct Case {
    const char *what;
    JobAttributes in;
    // An empty optional means that the job did not ask and the stored setting stays. `cut` has no
    // such state and is true unless switched off.
    std::optional<Resolution> resolution;
    std::optional<std::int32_t> inkSet, dither, intent;
    std::optional<std::string> profile;
    bool cut;
  };
  // Lets a table row name just the attributes it sets, while the rest keep their defaults.
  const auto attrs = [](auto fill) {
    JobAttributes a;
    fill(a);
    return a;
  };
  const std::vector<Case> cases = {
      {"nothing asked keeps the settings", {}, {}, {}, {}, {}, {}, true},
      {"draft quality",
       attrs([](JobAttributes &a) { a.quality = Quality::Draft; }),
       Resolution{300, 600},
       {},
       {},
       {},
       {},
       true},
      {"high quality",
       attrs([](JobAttributes &a) { a.quality = Quality::High; }),
       Resolution{1200, 600},
       {},
       {},
       {},
       {},
       true},
      {"resolution wins over quality",
       attrs([](JobAttributes &a) {
         // High quality alone gives 1200 x 600, so getting 300 x 600 here proves that the explicit
         // resolution wins.
         a.quality = Quality::High;
         a.resolution = Resolution{300, 600};
       }),
       Resolution{300, 600},
       {},
       {},
       {},
       {},
       true},
      {"vendor keywords",
       attrs([](JobAttributes &a) {
         // Error diffusion is method 0, a real choice that must stay distinct from an empty
         // optional. The profile keyword comes back as the path listed in kProfiles.
         a.inkSet = "cmyk-orgrrb";
         a.dither = "error-diffusion";
         a.profile = "wax";
       }),
       {},
       5,
       0,
       {},
       std::string("/p/Wax.icc"),
       true},
      {"default keeps the settings' values",
       attrs([](JobAttributes &a) {
         a.inkSet = a.dither = a.profile = "default";
         a.intent = "auto";
       }),
       {},
       {},
       {},
       {},
       {},
       true},
      {"perceptual is the photo set",
       attrs([](JobAttributes &a) { a.intent = "perceptual"; }),
       {},
       {},
       {},
       3,
       {},
       true},
      {"saturation",
       attrs([](JobAttributes &a) { a.intent = "saturation"; }),
       {},
       {},
       {},
       2,
       {},
       true},
      {"relative is the accurate set",
       attrs([](JobAttributes &a) { a.intent = "relative"; }),
       {},
       {},
       {},
       1,
       {},
       true},
      {"cut off", attrs([](JobAttributes &a) { a.cut = "off"; }), {}, {}, {}, {}, {}, false},
      {"cut off but trim asked",
       attrs([](JobAttributes &a) {
         // Asking for trim outweighs switching the cut off, so the result is true.
         a.cut = "off";
         a.trim = true;
       }),
       {},
       {},
       {},
       {},
       {},
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto got = ChoicesFor(c.in, kProfiles, &error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(got->resolution, c.resolution);
    EXPECT_EQ(got->inkSet, c.inkSet);
    EXPECT_EQ(got->ditherMethod, c.dither);
    EXPECT_EQ(got->intent, c.intent);
    EXPECT_EQ(got->profilePath, c.profile);
    EXPECT_EQ(got->cut, c.cut);
  }
}

TEST(JobChoices, UnknownValuesAreRefusedWithTheirName) {
  struct Case {
    JobAttributes in;
    const char *mentions;
  };
  // Each case sets a single attribute and leaves the others at their defaults, so the refusal can
  // be blamed on that attribute.
  std::vector<Case> cases(5);
  // 300 x 600 is accepted above; with the two numbers swapped it is not, so the order of the axes
  // matters.
  cases[0].in.resolution = Resolution{600, 300};
  cases[0].mentions = "600x300dpi";
  cases[1].in.inkSet = "rgb";
  cases[1].mentions = "tx40-ink-set";
  cases[2].in.dither = "stipple";
  cases[2].mentions = "tx40-dither";
  cases[3].in.profile = "glossy";
  cases[3].mentions = "glossy";
  cases[4].in.cut = "maybe";
  cases[4].mentions = "tx40-cut";
  for (const Case &c : cases) {
    std::string error;
    EXPECT_FALSE(ChoicesFor(c.in, kProfiles, &error));
    // The message must name either the refused value, as for "glossy", or the option that carried
    // it, as for "tx40-cut".
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(JobChoices, SettingsEditsNameTheRecordsFields) {
  JobChoices c;
  c.resolution = Resolution{1200, 600};
  c.inkSet = 3;
  c.ditherMethod = 0;
  c.media = Media{105, 148, false};
  c.cut = false;
  // Vectors compare in order, so the sequence of edits is part of the check. Intent and profile
  // were left unset and must produce no edit.
  const std::vector<std::pair<std::string, std::string>> want = {
      {"ResolutionX", "1200"}, {"ResolutionY", "600"}, {"InkSet", "3"},
      {"DitherMethod", "0"},   {"RollMedia", "false"}, {"PageWidth", "105"},
      {"PageHeight", "148"},   {"CutMedia", "false"}};
  EXPECT_EQ(SettingsEdits(c), want);
  // A roll keeps the settings' page size: the roll's own width applies.
  JobChoices roll;
  roll.media = Media{323, 0, true};
  const auto edits = SettingsEdits(roll);
  EXPECT_EQ(edits.front(), (std::pair<std::string, std::string>{"RollMedia", "true"}));
  // Two edits in all leave no room for both PageWidth and PageHeight beside RollMedia.
  EXPECT_EQ(edits.size(), 2u);
}

TEST(JobChoices, ProfilesAreFoundByKeywordFirstNameWinning) {
  kvtest::TempDir dir;
  // Both names reduce to tx40-resin: small letters, a hyphen for the space, and the extension
  // matched in either case. Capital T sorts before small t in byte order, so this file comes first
  // and wins.
  kvtest::WriteFile(dir / "TX40 Resin.icc", "x");
  kvtest::WriteFile(dir / "tx40-resin.ICC", "x");  // same keyword, later by name
  kvtest::WriteFile(dir / "notes.txt", "x");
  // A folder whose name ends like a profile must not be listed.
  std::filesystem::create_directory(dir / "sub.icc");
  const auto found = FindProfiles(dir.path().string());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].keyword, "tx40-resin");
  EXPECT_EQ(found[0].path, (dir / "TX40 Resin.icc").string());
  // A missing folder gives an empty list and no exception.
  EXPECT_TRUE(FindProfiles((dir / "missing").string()).empty());
}

TEST(JobChoices, GreyIsRoundedLuma) {
  // The values noted below correspond to weights of 0.299, 0.587 and 0.114, which add up to 1, so
  // white stays 255. Pure green shows the rounding: cutting off the fraction would give 149.
  EXPECT_EQ(GreyOf(0, 0, 0), 0);
  EXPECT_EQ(GreyOf(255, 255, 255), 255);
  EXPECT_EQ(GreyOf(255, 0, 0), 76);   // 76.245
  EXPECT_EQ(GreyOf(0, 255, 0), 150);  // 149.685
  EXPECT_EQ(GreyOf(0, 0, 255), 29);   // 29.07
}

}  // namespace
}  // namespace tx40app

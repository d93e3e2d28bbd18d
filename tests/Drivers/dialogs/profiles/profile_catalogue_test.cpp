/*
 * Checks how a folder of profiles becomes the browser's filter lists and tree. ScanProfileFolder
 * reads the entries and brings their spelling into line, FilterChoices collects the distinct
 * values, and BuildProfileTree nests the entries that pass a selection, one level per value with
 * the profile below. The spelling has to be settled before the tree is built, or one printer
 * written two ways would get two nodes. ProfileCompiled stands apart and looks for the table file
 * that belongs to a profile.
 */
#include "Drivers/dialogs/profiles/profile_catalogue.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

using namespace kv::dialogs;

// Builds a profile's text with the five filter values, the description and the category. A key is
// written even when its value is empty, so "d.icc" has an INK_Set line with nothing after it.
std::string Profile(const std::string &printer, const std::string &media, const std::string &ink,
                    const std::string &inkSet, const std::string &res, const std::string &desc,
                    const std::string &category = "CLR") {
  return "[Profile Info]\nProfile_Desc=" + desc + "\n[Search Info]\nProfile_Catagory=" + category +
         "\nPRN_Catagory=" + printer + "\nMEDIA_Catagory=" + media + "\nINK_Catagory=" + ink +
         "\nINK_Set=" + inkSet + "\nOutput_Catagory=" + res + "\n";
}

// A fixture folder: two printers written two ways, profiles without an ink
// set or of another category, a file that is not ".icc".
struct Folder {
  Folder() {
    kvtest::WriteFile(dir / "a.icc",
                      Profile("wide-jet 800 (o'neil)", "PAPER", "RESIN", "cmyk", "NORMAL", "A"));
    kvtest::WriteFile(dir / "B.ICC",
                      Profile("WIDE-JET 800 (O'NEIL)", "film", "resin", "CMYK", "fine", "B"));
    kvtest::WriteFile(dir / "c.Icc", Profile("VANTOR_TX", "PAPER", "WAX", "CMYKOG", "NORMAL", ""));
    kvtest::WriteFile(dir / "d.icc",
                      Profile("VANTOR_TX", "PAPER", "WAX", "", "NORMAL", "no ink set"));
    kvtest::WriteFile(dir / "e.icc",
                      Profile("VANTOR_TX", "PAPER", "WAX", "CMYK", "NORMAL", "E", "MON"));
    // The content would pass as a profile, so its extension alone keeps it out.
    kvtest::WriteFile(dir / "f.ini", Profile("VANTOR_TX", "PAPER", "WAX", "CMYK", "NORMAL", "F"));
  }
  kvtest::TempDir dir;
};

// A letter is raised at the start and after a space, hyphen, bracket, apostrophe, quote or full
// stop, and the rest are lowered. The underscore does not count as a separator: "vantor_tx"
// becomes "Vantor_tx".
TEST(TitleCase, CapitalisesAfterTheSeparators) {
  struct Case {
    const char *in, *out;
  } cases[] = {{"wide-jet 800 (o'neil)", "Wide-Jet 800 (O'Neil)"},
               {"WIDE-JET 800 (O'NEIL)", "Wide-Jet 800 (O'Neil)"},
               {"vantor_tx", "Vantor_tx"},
               {"a.b\"c", "A.B\"C"},
               {"", ""}};
  for (const Case &c : cases) EXPECT_EQ(TitleCase(c.in), c.out) << c.in;
  EXPECT_EQ(UpperCase("cmykOg"), "CMYKOG");
}

TEST(ProfileCatalogue, ListsColourProfilesWithAllFiveValues) {
  Folder f;
  const auto entries = ScanProfileFolder(f.dir.path());
  // Three of the six files remain: d has no ink set, e is of category MON and f is not ".icc". The
  // order ignores case, or "B.ICC" would come before "a.icc".
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].path.filename(), "a.icc");
  EXPECT_EQ(entries[1].path.filename(), "B.ICC");
  EXPECT_EQ(entries[2].description, "c") << "no description: the file name";
  // The values stand in the order printer, media, ink, ink set, resolution. The ink set is put in
  // capitals where the others get title case.
  EXPECT_EQ(entries[1].values[1], "Film");
  EXPECT_EQ(entries[1].values[3], "CMYK");

  const auto choices = FilterChoices(entries);
  // Entry 0 stands for no filter, and the values follow in the order they are first met: "Normal"
  // from a.icc comes before "Fine" from B.ICC.
  EXPECT_EQ(choices[0],
            (std::vector<std::string>{"All Printers", "Wide-Jet 800 (O'Neil)", "Vantor_tx"}));
  EXPECT_EQ(choices[3], (std::vector<std::string>{"All InkSets", "CMYK", "CMYKOG"}));
  EXPECT_EQ(choices[4], (std::vector<std::string>{"All Resolutions", "Normal", "Fine"}));
}

TEST(ProfileCatalogue, TreeSharesNodesAndFollowsTheFilters) {
  Folder f;
  const auto entries = ScanProfileFolder(f.dir.path());
  const auto all = BuildProfileTree(
      entries, {"All Printers", "All Media", "All Inks", "All InkSets", "All Resolutions"});
  EXPECT_EQ(CountProfiles(all), 3);
  // One printer node for both spellings; a and B part at the media.
  ASSERT_GE(all.size(), 6u);
  EXPECT_EQ(all[0].text, "Wide-Jet 800 (O'Neil)");
  EXPECT_EQ(all[0].level, 0);
  // Levels 0 to 4 are the five values and level 5 the profile, so the first profile sits at index
  // 5 below its five groups.
  EXPECT_EQ(all[5].text, "A");
  EXPECT_EQ(all[5].level, 5);
  EXPECT_EQ(all[5].path.filename(), "a.icc");
  int printers = 0;
  // The comparison adds 1 for a node at level 0 and 0 for the others.
  for (const TreeNode &n : all) printers += n.level == 0;
  EXPECT_EQ(printers, 2);
  const TreeNode &b = all[static_cast<std::size_t>(
      std::find_if(all.begin(), all.end(), [](const TreeNode &n) { return n.text == "B"; }) -
      all.begin())];
  // Parents are indexes into the same list and a root has a negative one, so the climb stops at
  // the printer node.
  int up = b.parent;
  while (all[static_cast<std::size_t>(up)].parent >= 0)
    up = all[static_cast<std::size_t>(up)].parent;
  EXPECT_EQ(up, 0) << "B hangs under the same printer node as A";

  struct Case {
    std::array<std::string, 5> selection;
    int profiles;
  } cases[] = {
      {{"All Printers", "Paper", "", "", ""}, 2},
      {{"All Printers", "All Media", "All Inks", "CMYK", "All Resolutions"}, 2},
      {{"Vantor_tx", "", "", "", ""}, 1},
      {{"", "", "", "", "Fine"}, 1},
      {{"", "Film", "Wax", "", ""}, 0},
  };
  // Paper finds a and c, and CMYK finds a and B, as a's "cmyk" was raised when it was read. Film
  // with Wax finds nothing, since the one film profile is for resin.
  for (const Case &c : cases)
    EXPECT_EQ(CountProfiles(BuildProfileTree(entries, c.selection)), c.profiles) << c.selection[1];
}

TEST(ProfileCatalogue, CompiledWhenTheTableFileExists) {
  kvtest::TempDir dir;
  struct Case {
    const char *profile;
    const char *table;  // written beside it, or null
    bool compiled;
  } cases[] = {
      {"[Lookup Tables]\nCIECAM97LUT=named.LUT\n", "named.LUT", true},
      {"[Lookup Tables]\nCIECAM97LUT=named.LUT\n", nullptr, false},
      {"[Profile Info]\nProfile_Desc=x\n", "p.LUT", true},  // its own name with .LUT
      {"[Profile Info]\nProfile_Desc=x\n", nullptr, false},
  };
  for (const Case &c : cases) {
    // Emptied for each case, or named.LUT from the first case would make the second one look
    // compiled.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    kvtest::WriteFile(dir / "p.icc", c.profile);
    if (c.table) kvtest::WriteFile(dir / c.table, "table");
    EXPECT_EQ(ProfileCompiled(dir / "p.icc"), c.compiled) << c.profile << (c.table ? c.table : "");
  }
  EXPECT_FALSE(ProfileCompiled(dir / "missing.icc"));
}

}  // namespace

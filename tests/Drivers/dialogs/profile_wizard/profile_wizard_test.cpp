// The profile wizard's rules: required fields, the summary lines, the
// resolution labels, and the lists and details it remembers.
#include "Drivers/dialogs/profile_wizard/profile_wizard.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace kv::dialogs {
namespace {

namespace ps = profile_service;

// Copies the record's fields into the plain list that Summarise and Accept take, in field order,
// so a test can edit it by field index without touching the record.
std::vector<std::string> Typed(const ps::ProfileSheetInfo &r) {
  return {r.fields.begin(), r.fields.end()};
}

TEST(ProfileWizard, SummaryLinesArePaddedLabelsTabAndValueWithinFiftyFiveCharacters) {
  struct Case {
    int field;
    std::string value, line;
  };
  for (const Case &c : {
           Case{ps::kBusinessName, "Acme", "Name          \tAcme"},
           Case{ps::kMediaBrand, "NF", "MediaBrand    \tNF"},
           Case{ps::kEmail, std::string(40, 'e'), "Email         \t" + std::string(40, 'e')},
           Case{ps::kCityState, std::string(45, 'c'), "City,Zip      \t" + std::string(40, 'c')},
       }) {
    // The label is padded to 14 characters, and with the tab and 40 characters of value that makes
    // 14 + 1 + 40 = 55. The city of 45 characters therefore loses its last five.
    const std::string line = SummaryLine(c.field, c.value);
    EXPECT_EQ(line, c.line.substr(0, 55));
    EXPECT_LE(line.size(), kSummaryLineChars);
  }
}

TEST(ProfileWizard, CannotBeAcceptedWithoutBusinessNameAndMail) {
  kvtest::TempDir dir;
  ps::ProfileSheetInfo record = ps::PresetProfileSheetInfo(0);
  // The wizard keeps hold of the caller's record: a successful Accept shows up in this variable,
  // so the record has to outlive the wizard.
  ProfileWizard w(record, dir / "profilewiz.ini");
  auto fields = Typed(record);
  fields[ps::kBusinessName] = "Acme";
  const auto missing = w.Summarise(fields);
  EXPECT_FALSE(missing.canAccept);
  EXPECT_EQ(missing.lines,
            (std::vector<std::string>{"Not all the required fields have been completed."}));
  // Accept applies the same rule as Summarise and does nothing while a required field is empty, so
  // a caller has to ask Accepted() before using the record.
  w.Accept(fields);
  EXPECT_FALSE(w.Accepted());
  EXPECT_EQ(record[ps::kBusinessName], "");  // the record stays as it was

  fields[ps::kEmail] = "a@acme.example";
  const auto ok = w.Summarise(fields);
  EXPECT_TRUE(ok.canAccept);
  EXPECT_EQ(ok.lines.size(), 20u);  // every field but the ink set
  EXPECT_EQ(ok.lines[0], "Name          \tAcme");
  w.Accept(fields);
  EXPECT_TRUE(w.Accepted());
  EXPECT_EQ(record[ps::kEmail], "a@acme.example");
}

TEST(ProfileWizard, ResolutionChoicesAndLabels) {
  kvtest::TempDir dir;
  struct Case {
    const char *label;
    int choice;
  };
  for (const Case &c : {Case{"DRAFT", 0}, Case{"NORMAL", 1}, Case{"HIRES", 2}, Case{"CUSTOM", 3},
                        Case{"other", -1}}) {
    // The choice is derived from the label already in the record, so the label is set before the
    // wizard is made. An unknown label gives -1, for which there is no label to ask back.
    ps::ProfileSheetInfo record;
    record[ps::kResolution] = c.label;
    ProfileWizard w(record, dir / "none.ini");
    EXPECT_EQ(w.ResolutionChoice(), c.choice) << c.label;
    if (c.choice >= 0) {
      EXPECT_EQ(w.ResolutionLabel(c.choice), c.label);
    }
  }
}

TEST(ProfileWizard, RemembersTypedNamesSortedAndTheDetailsForNextTime) {
  kvtest::TempDir dir;
  const auto memory = dir / "profilewiz.ini";
  ps::ProfileSheetInfo record = ps::PresetProfileSheetInfo(0);
  {
    // This wizard is gone before the next one opens the same file, so what the second one shows
    // has come through the file.
    ProfileWizard w(record, memory);
    EXPECT_EQ(w.Lists().mediaTypes, (std::vector<std::string>{"GLOSS", "SEMIGLOSS", "MATTE"}));
    EXPECT_EQ(w.Lists().mediaDescriptions.size(), 17u);
    auto f = Typed(record);
    f[ps::kBusinessName] = "Acme";
    f[ps::kEmail] = "a@acme.example";
    f[ps::kPhone] = "555";
    f[ps::kInkMaker] = "Zeta Ribbons";
    f[ps::kMediaMaker] = "Alpha Films";
    f[ps::kMediaDesc] = "Aardvark Vinyl";
    w.Accept(f);
    ASSERT_TRUE(w.Accepted());
  }
  // A new preset record, so the phone number and the business name seen below can come from
  // nowhere but the remembered details.
  ps::ProfileSheetInfo fresh = ps::PresetProfileSheetInfo(0);
  ProfileWizard again(fresh, memory);
  EXPECT_EQ(again.Fields()[ps::kPhone], "555");
  EXPECT_EQ(again.Fields()[ps::kBusinessName], "Acme");
  EXPECT_EQ(again.Lists().inkMakers, (std::vector<std::string>{"Zeta Ribbons"}));
  EXPECT_EQ(again.Lists().mediaMakers, (std::vector<std::string>{"Alpha Films"}));
  EXPECT_EQ(again.Lists().mediaDescriptions.front(), "Aardvark Vinyl");  // sorted in
  // The 17 descriptions offered at first and the typed one; a name typed by the user joins the
  // list and replaces none.
  EXPECT_EQ(again.Lists().mediaDescriptions.size(), 18u);
}

TEST(ProfileWizard, HeadlessItIsCancelledAndTheRecordStays) {
  ps::ProfileSheetInfo record = ps::PresetProfileSheetInfo(0);
  const ps::ProfileSheetInfo before = record;
  // With no one to answer, the wizard reports false, and the caller can go on with the record it
  // passed in.
  EXPECT_FALSE(RunProfileWizard(record));
  EXPECT_EQ(record, before);
}

}  // namespace
}  // namespace kv::dialogs

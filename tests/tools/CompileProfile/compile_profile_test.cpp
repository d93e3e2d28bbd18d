/*
 * Runs the profile compiler on profiles written to a scratch folder and checks the lookup table
 * and the sections it writes, mostly through the driver's own readers. CompileDraft does one run
 * and loads the results; the failure tests call CompileProfile directly, and the last test starts
 * the program through the shell. Expected values come from a printer model, separation solver or
 * hue-shift function that the tests call themselves, so the fixture and the profile text must
 * describe the same printer.
 */
#include "tools/CompileProfile/compiler/compile_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/test_support.h"
#include "tests/tools/CompileProfile/compiler_fixture.h"
#include "tools/CompileProfile/compiler/lut_builder.h"
#include "tools/CompileProfile/compiler/primary_hue_shifts.h"

namespace kv::compiler {
namespace {

// A profile as a user would hand it to the compiler: its own sections, a
// gamut-mapping set and a note, then the printer.
std::string ProfileText(const std::string &extraModelLines) {
  // The printer section stands last, so extra lines become keys of [Printer Model] unless they
  // open a section of their own.
  return std::string(
             "; my ribbons\r\n"
             "[Profile Info]\r\nProfile_Desc=Test print\r\n"
             "[GMA_0]\r\nDESC=Mine\r\nRI#=0\r\n") +
         kvtest::kFixtureModelSection + extraModelLines;
}

// What one run leaves: its report, the table read from the reported path, and the profile as it
// stands afterwards.
struct Compiled {
  CompileReport report;
  std::unique_ptr<gamut::TSeparationLut> lut;
  ini::IniFile profile;
};

Compiled CompileDraft(const std::filesystem::path &icc, int threads = 2) {
  CompileOptions opt;
  opt.threads = threads;
  // Only every eighth column in a and b is separated; those between are filled in from their
  // neighbours. Tests that expect exact solver results must therefore use column indices divisible
  // by 8.
  opt.draftStep = 8;
  Compiled c;
  c.report = CompileProfile(icc, opt);
  c.lut = gamut::ReadSeparationLut(c.report.lutPath);
  // Loaded after the run, because the compiler writes its sections into this same file.
  c.profile = ini::IniFile::Load(icc);
  return c;
}

TEST(CompileProfile, WritesTableAndSectionsTheDriverReadsBack) {
  kvtest::TempDir dir;
  const auto icc = dir / "Test Ribbons.icc";
  kvtest::WriteFile(icc, ProfileText("Linearise=1\r\n"));
  Compiled c = CompileDraft(icc);
  ASSERT_TRUE(c.report.ok) << c.report.error;

  // The table lies beside the profile under its name, and the profile names it.
  EXPECT_EQ(c.report.lutPath, dir / "Test Ribbons.LUT");
  ASSERT_TRUE(c.lut);
  EXPECT_TRUE(c.lut->valid);
  EXPECT_EQ(c.profile.ReadString("Lookup Tables", "CIECAM97LUT", ""), "Test Ribbons.LUT");

  // The gamut boundary reads back whole, with the black lightness written.
  gamut::TGamutDescriptor d;
  // The reader's complaints would appear on stderr, so an empty capture is part of the check.
  testing::internal::CaptureStderr();
  double blackJ = gamut::GamutLoadFromProfile(c.profile, d);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NEAR(blackJ, c.report.blackJ, 1e-4);
  EXPECT_LT(blackJ, 20.0);
  // One cell for each step of the first index shows up a step that did not come back.
  for (int i = 0; i < gamut::kGamutSteps; ++i) EXPECT_GT(d.Cell(i, 10).Radius, 20.0) << i;

  // White point: the paper of the model; curves and black generation tables
  // parse as the driver parses them.
  PrinterModel printer(kvtest::FixtureModelData());
  // The default of 0 cannot match the paper, so a missing key fails here. The narrow tolerance
  // also demands that the number is written with nearly full precision.
  EXPECT_NEAR(c.profile.ReadFloat("WhitePoint", "Yn", 0.0), printer.PaperXyz()[1], 1e-12);
  // The default of 1.0 lies above the limit, so a missing key fails here too.
  EXPECT_LT(c.profile.ReadFloat("BlackPoint", "Yn", 1.0), 0.03);
  // Only receives the parsed values; the checks look at the parser's result alone.
  gamut::Table256 t{};
  for (const char *key : {"Black", "Cyan", "Magenta", "Yellow"})
    EXPECT_EQ(gamut::ParseTableList(c.profile.ReadString("Curves", key, ""), t),
              gamut::TableListResult::Table)
        << key;
  for (const char *key : gamut::kBlackGenKeys)
    EXPECT_EQ(gamut::ParseTableList(c.profile.ReadString("Black Generation", key, ""), t),
              gamut::TableListResult::Table)
        << key;

  // What was there before is still there.
  EXPECT_EQ(c.profile.ReadString("Profile Info", "Profile_Desc", ""), "Test print");
  TGmaRecord gma{};
  gamut::GmaRead(gma, "GMA_0", c.profile);
  EXPECT_EQ(kv::GetShortString(gma.Description), "Mine");
  // rfind from position 0 can match only at the start, so the user's comment must still be the
  // first line.
  EXPECT_EQ(c.profile.Text().rfind("; my ribbons", 0), 0u);
  EXPECT_EQ(c.profile.ReadFloat("Printer Model", "YN_Factor", 0), 1.7);
}

// Separated columns hold exactly what the solver gives for their colours,
// whatever the number of threads.
TEST(CompileProfile, TableNodesAreTheSolversSeparations) {
  kvtest::TempDir dir;
  const auto icc = dir / "p.icc";
  kvtest::WriteFile(icc, ProfileText(""));
  Compiled one = CompileDraft(icc, 1);
  ASSERT_TRUE(one.report.ok) << one.report.error;
  // This run starts from the profile that the first run has already updated and replaces p.LUT.
  // The first table was loaded before that, so the two can be compared byte for byte.
  Compiled three = CompileDraft(icc, 3);
  ASSERT_TRUE(three.lut);
  EXPECT_EQ(std::memcmp(one.lut->nodes.get(), three.lut->nodes.get(), gamut::kLutDataBytes), 0);

  // The profile has no curves and does not ask for linearising, so identity curves give the
  // compiler's model. The ink limit 3.0 is the fixture's Max_Ink=300 with a full ink counted as 1.
  SeparationModel model(PrinterModel(kvtest::FixtureModelData()), kvtest::IdentityCurves());
  SeparationSolver solver(model, 3.0);
  gamut::ModelState media;
  const Vec3 &paper = model.PaperXyz();
  // The paper is the media white, and it must be set before SetupModels works on the state.
  ASSERT_TRUE(gamut::SetMediaWhite(media, {paper[0], paper[1], paper[2]}));
  gamut::SetupModels(media);
  // All these indices are divisible by 8, so the draft run separated these columns itself and the
  // match must be exact.
  for (auto [ia, ib] : {std::pair{32, 32}, {40, 16}, {8, 56}}) {
    std::array<Separation, gamut::kLutGridSize> nodes;
    SeparateLutColumn(solver, media, ia, ib, nodes);
    for (int iJ = 0; iJ < gamut::kLutGridSize; ++iJ) {
      gamut::SixInks want = SeparationToNode(nodes[iJ]);
      const std::uint8_t *got = one.lut->Node(ia, ib, iJ);
      for (int k = 0; k < 6; ++k) ASSERT_EQ(got[k], want[k]) << ia << " " << ib << " " << iJ;
    }
  }
  // A node between separated columns lies between them.
  const std::uint8_t *mid = one.lut->Node(36, 32, 40);
  const std::uint8_t *lo = one.lut->Node(32, 32, 40), *hi = one.lut->Node(40, 32, 40);
  for (int k = 0; k < 4; ++k) {
    EXPECT_GE(mid[k], std::min(lo[k], hi[k]));
    EXPECT_LE(mid[k], std::max(lo[k], hi[k]));
  }
}

// Without linearising, the profile's own curves stand between the table
// and the printer, so the table must be inverted through them.
TEST(CompileProfile, HonoursTheProfilesOwnCurves) {
  kvtest::TempDir dir;
  const auto icc = dir / "curved.icc";
  // A square-root curve: 0 and 255 stay, while 64 becomes 255 * sqrt(64 / 255), rounded to 128. It
  // is far enough from the identity that a table made without it would miss the colours.
  gamut::Table256 steep{};
  for (int i = 0; i < 256; ++i)
    steep[i] = static_cast<std::uint8_t>(std::lround(255.0 * std::pow(i / 255.0, 0.5)));
  kvtest::WriteFile(
      icc, ProfileText("") + "[Curves]\r\nMagenta=" + gamut::FormatTableList(steep) + "\r\n");
  Compiled c = CompileDraft(icc);
  ASSERT_TRUE(c.report.ok) << c.report.error;
  // Without linearising the compiler must leave the given curve as it was.
  EXPECT_EQ(c.profile.ReadString("Curves", "Magenta", ""), gamut::FormatTableList(steep));

  // The profile gives a curve for magenta only; the other inks count as identity.
  SeparationCurves curves = kvtest::IdentityCurves();
  curves[kInkM] = steep;
  SeparationModel curved(PrinterModel(kvtest::FixtureModelData()), curves);
  gamut::ModelState media;
  const Vec3 &paper = curved.PaperXyz();
  gamut::SetMediaWhite(media, {paper[0], paper[1], paper[2]});
  gamut::SetupModels(media);
  SeparationSolver solver(curved, 3.0);
  // Printable reddish nodes: their inks, through the curve, print their colour.
  int checked = 0;
  // Ten lightness steps of one separated column, so no filled-in node blurs the comparison.
  for (int iJ = 20; iJ <= 56; iJ += 4) {
    gamut::Lab want = gamut::JabToLab(media, LutNodeJab(40, 32, iJ));
    const Vec3 target{want.L, want.a, want.b};
    // A colour that the printer cannot reach has no inks that print it, so it proves nothing here.
    if (solver.Separate(target).deltaE >= kInGamutDeltaE) continue;
    const std::uint8_t *n = c.lut->Node(40, 32, iJ);
    // Without magenta the curve under test would have no effect on the node.
    ASSERT_GT(n[kInkM], 0) << iJ;
    // The model sends the node's inks through the curves before it predicts the colour, as
    // printing would.
    Vec3 got = curved.Lab({n[0] / 255.0, n[1] / 255.0, n[2] / 255.0, n[3] / 255.0});
    EXPECT_LT(DeltaE76(got, target), 1.0) << iJ;
    ++checked;
  }
  // Keeps the test from passing because nearly every node was skipped.
  EXPECT_GE(checked, 4);
}

TEST(CompileProfile, FailuresLeaveNoTable) {
  kvtest::TempDir dir;
  struct Case {
    const char *text;
    const char *reason;
  };
  // GMA_0 exists and GMA_2 does not; one bad name in the list is enough to fail. The string has to
  // outlive the cases, which keep only a pointer to its text.
  const std::string noSet = "[GMA_0]\r\nRI#=0\r\n" + std::string(kvtest::kFixtureModelSection) +
                            "Primary_Hue_Shifts=GMA_0,GMA_2\r\n";
  const Case cases[] = {
      {"[Profile Info]\r\nProfile_Desc=x\r\n", "no section [Printer Model]"},
      {noSet.c_str(), "names GMA_2, which the profile does not have"},
      {"[Printer Model]\r\nPaper=94,0,0\r\nNP_K=17,0,0\r\n", "no colour for the overprint C"},
      {"[Printer Model]\r\nInks=KCMYO\r\nPaper=94,0,0\r\n", "overprint"},
  };
  for (const Case &c : cases) {
    const auto icc = dir / "bad.icc";
    kvtest::WriteFile(icc, c.text);
    CompileReport r = CompileProfile(icc, {});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
    // The cases share one file name, so a table left by one case would fail the later ones as
    // well.
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.LUT"));
    EXPECT_EQ(kvtest::ReadFile(icc), c.text);  // untouched
  }
  CompileReport missing = CompileProfile(dir / "none.icc", {});
  EXPECT_NE(missing.error.find("cannot find"), std::string::npos);
}

// The listed sets get the printed primaries' hue shifts through the driver's
// GMA writer; everything else in them, and the sets not listed, stay.
TEST(CompileProfile, WritesPrimaryHueShiftsIntoTheListedSets) {
  kvtest::TempDir dir;
  const auto icc = dir / "hues.icc";
  // Kept apart so that the whole section can be searched for afterwards, character for character.
  const std::string set1 = "[GMA_1]\r\nDESC=Other\r\nRI#=1\r\nH#7=0.1000,0,0,0,0,0,0,0,0,0,0\r\n";
  kvtest::WriteFile(icc,
                    "[GMA_0]\r\nDESC=Mine\r\nRI#=0\r\nM#=1\r\nNOTE=kept\r\n"
                    "GMA=0.0000,0.7000,0.5000,0.6000,0.5000,0.3800,0\r\n"
                    "H#7=0.5000,0.2500,0,0,0,0.1000,0,0,0,0,0\r\n" +
                        set1 + kvtest::kFixtureModelSection +
                        "Primary_Hue_Shifts=GMA_0\r\nPrimary_Hue_Amount=0.5\r\n");
  Compiled c = CompileDraft(icc);
  ASSERT_TRUE(c.report.ok) << c.report.error;
  EXPECT_EQ(c.report.hueShiftSets, (std::vector<std::string>{"GMA_0"}));

  TGmaRecord gma{};
  gamut::GmaRead(gma, "GMA_0", c.profile);
  std::array<double, 12> entry{};
  // The shifts depend on the hue of each entry, taken here from the set as the driver reads it.
  for (std::size_t e = 0; e < 12; ++e) entry[e] = gma.Hues[e].Hue;
  // The amount 0.5 repeats Primary_Hue_Amount in the profile above; change both together.
  const std::array<double, 12> want = PrimaryHueShifts(c.report.printedHues, entry, 0.5);
  // Only the first value of an entry is replaced. The tolerance is half a unit of the fourth
  // decimal, which allows for rounding in the written text.
  for (std::size_t e = 0; e < 12; ++e)
    EXPECT_NEAR(gma.Hues[e].HueValues[0], want[e], 0.5e-4) << "entry " << e;
  // The resin cyan is bluer than display cyan: a positive shift at cyan.
  EXPECT_GT(gma.Hues[7].HueValues[0], 0.2);
  // The second and sixth values of H#7 come through unchanged, although its first value, 0.5
  // before the run, was replaced.
  EXPECT_EQ(gma.Hues[7].HueValues[1], 0.25);
  EXPECT_EQ(gma.Hues[7].HueValues[5], 0.1);
  EXPECT_EQ(kv::GetShortString(gma.Description), "Mine");
  EXPECT_EQ(gma.Method, 1);
  EXPECT_EQ(gma.Values[1], 0.7);
  EXPECT_EQ(c.profile.ReadString("GMA_0", "NOTE", ""), "kept");
  EXPECT_NE(c.profile.Text().find(set1), std::string::npos) << "GMA_1 is not listed";
}

// As the profile browser starts it: the path in double quotes.
TEST(CompileProfileCommand, CompilesTheQuotedProfileAndReportsFailures) {
  kvtest::TempDir dir;
  const auto icc = dir / "with space.icc";
  kvtest::WriteFile(icc, ProfileText(""));
  std::string exe = KV_COMPILEPROFILE_PATH;
  // The shell removes the single quotes, so the program receives the double quotes as part of its
  // argument and has to strip them itself to find the file.
  std::string cmd = "'" + exe + "' --draft --quiet '\"" + icc.string() + "\"'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  EXPECT_TRUE(gamut::ReadSeparationLut(dir / "with space.LUT"));

  auto status = [](const std::string &c) {
    int s = std::system((c + " 2>/dev/null").c_str());
    // A program killed by a signal has no exit status; -1 then matches none of the expected codes.
    return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  };
  // Exit code 1 means that the compile failed; 2 means an unusable command line, here a missing
  // profile or a thread count that is no number.
  EXPECT_EQ(status("'" + exe + "' '" + (dir / "none.icc").string() + "'"), 1);
  EXPECT_EQ(status("'" + exe + "'"), 2);
  EXPECT_EQ(status("'" + exe + "' --threads x p.icc"), 2);
}

}  // namespace
}  // namespace kv::compiler

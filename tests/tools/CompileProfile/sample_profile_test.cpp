// The sample profile shipped in samples/profiles, as the driver would use it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "Drivers/Gamut/colour/blackgen/black_generate.h"
#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gamut/source_gamut.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/colour_to_inks.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/Gamut/colour/profile/profile_search.h"
#include "Drivers/print_core/common/short_string.h"
#include "support/test_support.h"
#include "tools/CompileProfile/compiler/lut_builder.h"
#include "tools/CompileProfile/compiler/separation_model.h"
#include "tools/CompileProfile/model/model_section.h"

namespace kv::compiler {
namespace {

const char kSampleName[] = "TX40_CMYK_Resin_Paper_600";

std::filesystem::path SampleFolder() {
  return kvtest::SourceDir() / "samples" / "profiles";
}
std::filesystem::path SamplePath() {
  return SampleFolder() / (std::string(kSampleName) + ".icc");
}

// The sample as the compiler sees it: its printer model through its curves.
class SampleProfile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    profile_ = std::make_unique<ini::IniFile>(ini::IniFile::Load(SamplePath()));
    lut_ = gamut::ReadSeparationLut(SampleFolder() / (std::string(kSampleName) + ".LUT"));
    ModelSectionResult section = ReadModelSection(*profile_, SampleFolder());
    ASSERT_TRUE(section.section) << section.error;
    FitReport fit = FitPrinterModel(section.section->measurements, section.section->fit);
    ASSERT_TRUE(fit.data) << fit.error;
    SeparationCurves curves{};
    for (int ink = 0; ink < kSeparationInks; ++ink)
      ASSERT_EQ(
          gamut::ParseTableList(
              profile_->ReadString(gamut::kCurvesSection, gamut::kCurveKeys[ink], ""), curves[ink]),
          gamut::TableListResult::Table);
    model_ = std::make_unique<SeparationModel>(PrinterModel(*fit.data), curves);
    maxInk_ = section.section->maxInk;
    media_ = std::make_unique<gamut::ModelState>();
    gamut::SetMediaWhite(*media_, {profile_->ReadFloat("WhitePoint", "Xn", 0),
                                   profile_->ReadFloat("WhitePoint", "Yn", 0),
                                   profile_->ReadFloat("WhitePoint", "Zn", 0)});
    gamut::SetupModels(*media_);
  }
  static void TearDownTestSuite() {
    profile_.reset();
    lut_.reset();
    model_.reset();
    media_.reset();
  }

  static Vec3 PrintedLab(const gamut::SixInks &n) {
    return model_->Lab({n[0] / 255.0, n[1] / 255.0, n[2] / 255.0, n[3] / 255.0});
  }
  static Vec3 TargetLab(const gamut::Jab &jab) {
    gamut::Lab l = gamut::JabToLab(*media_, jab);
    return {l.L, l.a, l.b};
  }

  static std::unique_ptr<ini::IniFile> profile_;
  static std::unique_ptr<gamut::TSeparationLut> lut_;
  static std::unique_ptr<SeparationModel> model_;
  static double maxInk_;
  static std::unique_ptr<gamut::ModelState> media_;
};
std::unique_ptr<ini::IniFile> SampleProfile::profile_;
std::unique_ptr<gamut::TSeparationLut> SampleProfile::lut_;
std::unique_ptr<SeparationModel> SampleProfile::model_;
double SampleProfile::maxInk_ = 4.0;
std::unique_ptr<gamut::ModelState> SampleProfile::media_;

TEST_F(SampleProfile, TableAndGamutReadBackWithTheDriversReaders) {
  ASSERT_NE(lut_, nullptr);
  EXPECT_TRUE(lut_->valid);
  EXPECT_EQ(profile_->ReadString("Lookup Tables", "CIECAM97LUT", ""),
            std::string(kSampleName) + ".LUT");
  gamut::TGamutDescriptor d;
  testing::internal::CaptureStderr();
  double blackJ = gamut::GamutLoadFromProfile(*profile_, d);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_GT(blackJ, 5.0);
  EXPECT_LT(blackJ, 15.0);
  for (int i = 0; i < gamut::kGamutSteps; ++i)
    for (int j = 0; j < gamut::kGamutSteps; ++j) EXPECT_EQ(d.Cell(i, j).Count, 1);
  // The media white is the paper of the model, not the default.
  EXPECT_NEAR(profile_->ReadFloat("WhitePoint", "Yn", 0.0), model_->PaperXyz()[1], 1e-12);
  EXPECT_LT(profile_->ReadFloat("WhitePoint", "Yn", 1.0), 0.9);
}

TEST_F(SampleProfile, IsFoundForTheDefaultPrintingCondition) {
  gamut::TProfileSearchInfo info =
      gamut::ReadProfileSearchInfo(*profile_, TBlackGenSettings{0, 0.5, 1, 1, 1020, 1});
  EXPECT_EQ(info.ProfileCategory, "CLR");
  EXPECT_EQ(info.PrinterCategory, "VANTOR_TX");
  EXPECT_EQ(info.InkSetName, "CMYK");
  EXPECT_EQ(info.InkSetNumber, 0);
  EXPECT_EQ(info.XResolution, 600);
  EXPECT_EQ(info.YResolution, 600);
  EXPECT_EQ(info.OutputCategory, "NORMAL");
  EXPECT_LE(info.UcrMaxInk, 1020);
  EXPECT_GE(info.UcrMaxInk, 255);
  // What the settings dialog asks for with ink set 0 at 600 x 600.
  gamut::TProfileSearchInfo wanted = info;
  wanted.InkCategory = "RESIN";
  wanted.MediaCategory = "PAPER";
  EXPECT_EQ(gamut::ProfileMatchScore(wanted, info), 5);
  EXPECT_EQ(std::filesystem::path(gamut::FindBestProfile(wanted, SampleFolder())), SamplePath());

  const char *names[] = {"Default", "Accurate", "Saturation", "Photo"};
  for (int intent = 0; intent < 4; ++intent) {
    std::string section = gamut::GmaSectionForIntent(*profile_, intent);
    EXPECT_EQ(section, "GMA_" + std::to_string(intent));
    TGmaRecord gma{};
    gamut::GmaRead(gma, section, *profile_);
    EXPECT_EQ(gma.RenderingIntent, intent);
    EXPECT_EQ(GetShortString(gma.Description), names[intent]);
    EXPECT_GT(gma.Values[1], 0.5);  // a sensible knee
  }
}

// Neutral greys: the table lays them down in black with a trace of colour,
// each prints the grey it stands for, and the driver's black generation with
// the profile's own settings turns the light ones into cyan, magenta and
// yellow that print the same grey.
TEST_F(SampleProfile, NeutralGreysSeparateToPlausibleInks) {
  TBlackGenSettings bg{profile_->ReadFloat("PrintedSettings", "UCR_X1", 0),
                       profile_->ReadFloat("PrintedSettings", "UCR_Y1", 0),
                       profile_->ReadFloat("PrintedSettings", "UCR_X2", 0),
                       profile_->ReadFloat("PrintedSettings", "UCR_Y2", 0),
                       profile_->ReadInteger("PrintedSettings", "UCR_MaxInk", 0),
                       1};
  gamut::LoadCurves(SamplePath(), 0.0);
  ASSERT_TRUE(gamut::ColourEngine().blackGen.BlackGenTables);
  int previousK = -1;
  for (int iJ = 64; iJ >= 8; iJ -= 4) {
    const gamut::Jab grey{1.5625 * iJ, 0.0, 0.0};
    gamut::SixInks n = gamut::LutLookup(*lut_, 0.0, 0.0, (iJ - 32) / 32.0);
    if (iJ == 64) {
      EXPECT_EQ(n, (gamut::SixInks{0, 0, 0, 0, 0, 0})) << "paper white";
      continue;
    }
    EXPECT_GT(n[0], previousK) << "black grows as the grey darkens, J " << grey.J;
    previousK = n[0];
    EXPECT_LE(std::max({n[1], n[2], n[3]}), 40) << "J " << grey.J;
    EXPECT_EQ(n[4] + n[5], 0);
    const Vec3 want = TargetLab(grey);
    const Vec3 got = PrintedLab(n);
    if (grey.J < 15.0) continue;  // below the printer's black
    EXPECT_LT(DeltaE76(got, want), 0.5) << "J " << grey.J;

    std::int32_t c = n[1], m = n[2], y = n[3], k = n[0];
    gamut::BlackGenerate(bg, c, m, y, k);
    const Vec3 generated = PrintedLab({k, c, m, y, 0, 0});
    EXPECT_LT(std::fabs(generated[0] - want[0]), 1.5) << "J " << grey.J;
    EXPECT_LT(std::hypot(generated[1], generated[2]), 1.5) << "J " << grey.J;
    if (grey.J > 80.0) {  // highlights without black dots
      EXPECT_EQ(k, 0) << "J " << grey.J;
      EXPECT_GT(std::min({c, m, y}), 0) << "J " << grey.J;
    }
    if (grey.J < 35.0) {
      EXPECT_GT(k, 150) << "J " << grey.J;
    }
  }
  gamut::FreeCurves();
}

// Display colours after the profile's gamut mapping land where the table
// prints them: the boundary descriptor and the table describe one gamut.
TEST_F(SampleProfile, MappedDisplayColoursPrintAsMapped) {
  gamut::BuildSourceGamut();
  gamut::GamutState gamuts = gamut::ColourEngine().gamuts;
  gamuts.DestBlackJ = gamut::GamutLoadFromProfile(*profile_, gamuts.DestGamut);
  const gamut::ModelState &display = gamut::ColourEngine().models;
  for (int intent = 0; intent < 4; ++intent) {
    TGmaRecord gma{};
    gamut::GmaRead(gma, "GMA_" + std::to_string(intent), *profile_);
    gamut::GmaMapSourceGamut(gma, true, gamuts);
    gamut::GmaContext ctx{gma, gamuts, true};
    double sum = 0.0, worst = 0.0;
    int count = 0;
    for (int r = 0; r <= 255; r += 51)
      for (int g = 0; g <= 255; g += 51)
        for (int b = 0; b <= 255; b += 51) {
          gamut::Jab jab =
              gamut::NeutraliseDisplayBlack(display, gamut::RGBToJab(display, r, g, b));
          gamut::GmaMapColour(ctx, jab.J, jab.a, jab.b);
          gamut::TableCoord t = gamut::NormaliseJab(jab);
          gamut::SixInks n = gamut::LutLookup(*lut_, t.u, t.v, t.w);
          double de = DeltaE76(PrintedLab(n), TargetLab(gamut::DenormaliseJab(t)));
          sum += de;
          worst = std::max(worst, de);
          ++count;
        }
    EXPECT_LT(sum / count, 1.0) << "intent " << intent;
    EXPECT_LT(worst, 2.5) << "intent " << intent;
  }
  // Display red prints in magenta and yellow (shifted a little toward
  // magenta, to the hue of the full magenta and yellow overprint, so less
  // yellow than magenta).
  TGmaRecord gma{};
  gamut::GmaRead(gma, "GMA_0", *profile_);
  gamut::GmaMapSourceGamut(gma, true, gamuts);
  gamut::Jab red = gamut::NeutraliseDisplayBlack(display, gamut::RGBToJab(display, 255, 0, 0));
  gamut::GmaMapColour(gamut::GmaContext{gma, gamuts, true}, red.J, red.a, red.b);
  gamut::TableCoord t = gamut::NormaliseJab(red);
  gamut::SixInks n = gamut::LutLookup(*lut_, t.u, t.v, t.w);
  EXPECT_GT(n[2], 150);
  EXPECT_GT(n[3], 120);
  EXPECT_LT(n[1], 30);
}

// Through the driver's own loading and lookup, a Lab colour the printer can
// reach comes out as the inks that print it (gamut mapping off, so the table
// alone decides): the compiler and the driver work in one appearance space.
TEST_F(SampleProfile, DriverPrintsLabColoursAsTheyAreNamed) {
  gamut::LoadProfile(SamplePath().string(), true, 0.0);
  ASSERT_TRUE(gamut::ColourEngine().profile.CurrentLut);
  gamut::ColourEngine().gma.CurrentGma.Disabled = 1;
  const int colours[][3] = {{50, 0, 0},    {70, 20, 10}, {60, -30, -20}, {40, 30, -30},
                            {80, -10, 40}, {30, 10, 0},  {90, 0, 20},    {55, 50, 30}};
  for (const auto &c : colours) {
    gamut::SixInks n = gamut::ColourToInks(c[0], c[1], c[2], true);
    Vec3 printed = PrintedLab(n);
    EXPECT_LT(DeltaE76(printed, {double(c[0]), double(c[1]), double(c[2])}), 0.6)
        << c[0] << " " << c[1] << " " << c[2];
  }
  gamut::ColourEngine().gma.CurrentGma.Disabled = 0;
  gamut::FreeProfile();
  EXPECT_EQ(gamut::ColourToInks(50, 0, 0, true), (gamut::SixInks{}));
}

// The printer gamut reaches the white pole in every hue: a top-row cell
// holding a near-neutral mid grey made the mapping pull the light colours of
// its hue down to that grey.
TEST_F(SampleProfile, GamutTopRowLiesNearThePaper) {
  gamut::LoadProfile(SamplePath().string(), false, 0);
  const auto &dest = gamut::ColourEngine().gamuts.DestGamut;
  for (int i = 0; i < 21; ++i) EXPECT_GT(dest.Cells[i][20].J, 90.0) << "hue cell " << i;
  int collapsed = 0;
  for (int r = 0; r <= 255; r += 15)
    for (int g = 0; g <= 255; g += 15)
      for (int b = 0; b <= 255; b += 15) {
        const gamut::Jab in = gamut::NeutraliseDisplayBlack(gamut::RGBToJab(r, g, b));
        double J = in.J, a = in.a, bb = in.b;
        gamut::GmaMapColour(J, a, bb);
        if (in.J - J > 30) ++collapsed;
      }
  EXPECT_EQ(collapsed, 0) << "display colours mapped far darker than they are";
  gamut::FreeProfile();
}

// The committed table is what the compiler makes of the committed model
// (it goes stale when the model, the solver or the appearance model change;
// rebuild it with the "sample_profiles" target).
TEST_F(SampleProfile, TableIsUpToDateWithItsModel) {
  SeparationSolver solver(*model_, maxInk_);
  for (auto [ia, ib] : {std::pair{32, 32}, {44, 40}, {20, 12}, {48, 18}}) {
    std::array<Separation, gamut::kLutGridSize> nodes;
    SeparateLutColumn(solver, *media_, ia, ib, nodes);
    int worst = 0;
    for (int iJ = 0; iJ < gamut::kLutGridSize; ++iJ) {
      gamut::SixInks want = SeparationToNode(nodes[iJ]);
      const std::uint8_t *got = lut_->Node(ia, ib, iJ);
      for (int k = 0; k < 6; ++k) worst = std::max(worst, std::abs(got[k] - want[k]));
    }
    EXPECT_LE(worst, 1) << "column " << ia << ", " << ib;
  }
}

}  // namespace
}  // namespace kv::compiler

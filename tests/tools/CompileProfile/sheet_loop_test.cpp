// From a printed sheet to a profile, with a simulated instrument: the
// profile sheet is printed with straight curves and its target written
// (kvhost sheet --target), every patch is "measured" through the sample
// profile's own printer model with a little noise, CompileProfile fits its
// model from the target and the measurement, and the fitted model must
// reproduce the simulated printer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "support/child_process.h"
#include "support/test_support.h"
#include "tools/CompileProfile/model/cgats.h"
#include "tools/CompileProfile/model/cie.h"
#include "tools/CompileProfile/model/model_fit.h"
#include "tools/CompileProfile/model/model_section.h"
#include "tools/CompileProfile/model/printer_model.h"

namespace kv::compiler {
namespace {

namespace fs = std::filesystem;

// The average colour difference the fitted model may show against the
// simulated printer over ink combinations within the 300 % limit.
constexpr double kMaxMeanDeltaE = 1.5;
constexpr double kNoiseDeltaE = 0.3;  // standard deviation per L*, a*, b*

fs::path SampleProfile() {
  return kvtest::SourceDir() / "samples" / "profiles" / "TX40_CMYK_Resin_Paper_600.icc";
}

PrinterModel ModelOf(const fs::path &profile) {
  auto section = ReadModelSection(ini::IniFile::Load(profile), profile.parent_path());
  EXPECT_TRUE(section.section) << section.error;
  auto fit = FitPrinterModel(section.section->measurements, section.section->fit);
  EXPECT_TRUE(fit.data) << fit.error;
  return PrinterModel(*fit.data);
}

kvtest::RunResult RunTool(const std::vector<std::string> &argv, const kvtest::TempDir &dir) {
  return kvtest::RunProgram(argv, dir / "config", dir.path());
}

TEST(SheetToProfile, AMeasuredProfileSheetCompilesIntoTheSamePrinter) {
  if (!fs::exists(SampleProfile())) GTEST_SKIP() << "no sample profile";
  kvtest::TempDir dir;
  const std::string kvhost = KV_KVHOST_PATH;
  // A characterisation print: the sample's ink set and resolution, no black
  // generation and no ink limit in the driver (the sheet's own list keeps
  // to three solid inks), straight curves.
  const auto set =
      RunTool({kvhost, "--driver", KV_DRIVER_PATH, "settings", "set", "InkSet=0",
               "ProfileName=" + SampleProfile().string(), "BlackGen.Y2=0", "BlackGen.MaxInk=1020"},
              dir);
  ASSERT_EQ(set.exitCode, 0) << set.err;
  const fs::path target = dir / "target.txt";
  const auto printed =
      RunTool({kvhost, "--driver", KV_DRIVER_PATH, "sheet", "profile-sheet", "--gamma", "1",
               "--target", target.string(), "--out", (dir / "sheet.prn").string()},
              dir);
  ASSERT_EQ(printed.exitCode, 0) << printed.err;

  // The instrument: each patch of the target through the sample's printer.
  auto table = ReadCgats(target);
  ASSERT_TRUE(table.table) << table.error;
  const CgatsTable &t = *table.table;
  const auto id = t.Field("SAMPLE_ID");
  const auto k = t.Field("CMYK_K"), c = t.Field("CMYK_C"), m = t.Field("CMYK_M"),
             y = t.Field("CMYK_Y");
  ASSERT_TRUE(id && k && c && m && y);
  ASSERT_GT(t.sets.size(), 250u);
  const PrinterModel truth = ModelOf(SampleProfile());
  std::mt19937 random(7);
  std::normal_distribution<double> noise(0.0, kNoiseDeltaE);
  std::string measured =
      "CGATS.17\nNUMBER_OF_FIELDS 4\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L LAB_A LAB_B\n"
      "END_DATA_FORMAT\nNUMBER_OF_SETS " +
      std::to_string(t.sets.size()) + "\nBEGIN_DATA\n";
  for (const auto &s : t.sets) {
    const double cov[4] = {*ini::ParseFloat(s[*k]) / 100, *ini::ParseFloat(s[*c]) / 100,
                           *ini::ParseFloat(s[*m]) / 100, *ini::ParseFloat(s[*y]) / 100};
    const Vec3 lab = XyzToLab(truth.PredictXyz(cov), kD50White);
    char line[128];
    std::snprintf(line, sizeof line, "%s %.2f %.2f %.2f\n", s[*id].c_str(), lab[0] + noise(random),
                  lab[1] + noise(random), lab[2] + noise(random));
    measured += line;
  }
  measured += "END_DATA\n";
  kvtest::WriteFile(dir / "measured.txt", measured);
  kvtest::WriteFile(dir / "mine.icc",
                    "[Printer Model]\nInks=KCMY\nCGATS=measured.txt\nTarget=target.txt\n"
                    "YN_Factor=AUTO\nMax_Ink=300\n");
  const auto reported =
      RunTool({KV_COMPILEPROFILE_PATH, "--draft", (dir / "mine.icc").string()}, dir);
  ASSERT_EQ(reported.exitCode, 0) << reported.err;
  EXPECT_NE(reported.out.find("patches used   " + std::to_string(t.sets.size())), std::string::npos)
      << reported.out;
  EXPECT_NE(reported.out.find("95th percentile dE"), std::string::npos) << reported.out;
  EXPECT_NE(reported.out.find("estimated      overprint KCMY"), std::string::npos) << reported.out;

  // The fitted model against the simulated printer on a grid of ink
  // combinations the printer can lay down.
  const PrinterModel fitted = ModelOf(dir / "mine.icc");
  double sum = 0, worst = 0;
  int n = 0;
  for (int a = 0; a <= 4; ++a)
    for (int b = 0; b <= 4; ++b)
      for (int cc = 0; cc <= 4; ++cc)
        for (int d = 0; d <= 4; ++d) {
          if (a + b + cc + d > 12) continue;  // 300 %
          const double cov[4] = {a / 4.0, b / 4.0, cc / 4.0, d / 4.0};
          const double de = DeltaE76(XyzToLab(fitted.PredictXyz(cov), kD50White),
                                     XyzToLab(truth.PredictXyz(cov), kD50White));
          sum += de;
          worst = std::max(worst, de);
          ++n;
        }
  const double mean = sum / n;
  EXPECT_LT(mean, kMaxMeanDeltaE) << "worst " << worst;
  std::printf("%sfitted against the simulated printer: %d combinations, mean dE %.2f, worst %.2f\n",
              reported.out.c_str(), n, mean, worst);
}

}  // namespace
}  // namespace kv::compiler

/*
 * Gives the tests one printer in two forms: as profile text to write into files, and as the fitted
 * data that the same text yields through the compiler's own reader and fit. Both come from a
 * single string, so a changed value reaches the profiles and the expected results together.
 */
#pragma once
// A resin CMYK printer as the compiler's tests use it: paper, the sixteen
// overprints, dot gain and the Yule-Nielsen factor, in the form a profile
// carries them.
#include <gtest/gtest.h>

#include <string>

#include "Drivers/print_core/ini/ini_file.h"
#include "tools/CompileProfile/compiler/separation_model.h"
#include "tools/CompileProfile/model/model_fit.h"
#include "tools/CompileProfile/model/model_section.h"

namespace kvtest {

// Ends inside its only section, so callers can append further keys. All sixteen ink combinations
// are given, and none has to be estimated. A dot area of 50:61 means that a nominal 50 % prints as
// 61 %.
inline const char *kFixtureModelSection =
    "[Printer Model]\n"
    "Model=YNSN\n"
    "Inks=KCMY\n"
    "Data=LAB\n"
    "YN_Factor=1.7\n"
    "Max_Ink=300\n"
    "Paper=94.0,0.6,-3.2\n"
    "NP_K=17.5,0.4,0.6\n"
    "NP_C=54.5,-36.5,-50.5\n"
    "NP_M=47.5,74.5,-4.5\n"
    "NP_Y=88.0,-4.5,91.0\n"
    "NP_CM=23.5,21.0,-48.0\n"
    "NP_CY=49.5,-65.5,24.5\n"
    "NP_MY=46.5,68.0,46.5\n"
    "NP_CMY=22.0,1.0,-0.5\n"
    "NP_KC=14.5,-5.0,-10.5\n"
    "NP_KM=14.5,9.5,-3.0\n"
    "NP_KY=16.5,-0.5,9.5\n"
    "NP_KCM=11.0,3.5,-9.5\n"
    "NP_KCY=12.5,-6.5,3.5\n"
    "NP_KMY=12.5,8.0,5.5\n"
    "NP_KCMY=9.5,0.5,-0.5\n"
    "Dot_Area_K=25:34,50:61,75:83\n"
    "Dot_Area_C=25:32,50:58,75:81\n"
    "Dot_Area_M=25:33,50:59,75:82\n"
    "Dot_Area_Y=25:31,50:56,75:80\n";

// Reads and fits the section anew on each call. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
inline kv::compiler::PrinterModelData FixtureModelData() {
  auto section = kv::compiler::ReadModelSection(kv::ini::IniFile::Parse(kFixtureModelSection),
                                                std::filesystem::path("."));
  EXPECT_TRUE(section.section) << section.error;
  auto fit = kv::compiler::FitPrinterModel(section.section->measurements, section.section->fit);
  EXPECT_TRUE(fit.data) << fit.error;
  return *fit.data;
}

inline kv::compiler::SeparationCurves IdentityCurves() {
  using kv::compiler::IdentityCurve;
  // One table for each ink, in the order K, C, M, Y.
  return {IdentityCurve(), IdentityCurve(), IdentityCurve(), IdentityCurve()};
}

}  // namespace kvtest

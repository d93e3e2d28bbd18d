/*
 * Runs the whole compilation as one chain in which each result feeds the next. The model section
 * yields measurements, the fit yields a printer model, and that model with its ink curves yields
 * the solver from which the black generation tables, the gamut and the separation table are all
 * derived. The media state, set from the paper's colour, is shared by the gamut, the table and the
 * hue shifts, so it must be ready before any of them. The table file is written first and the
 * profile saved last; a failure on the way ends the run with a report holding the reason.
 */
#include "tools/CompileProfile/compiler/compile_profile.h"

#include <chrono>
#include <cstring>
#include <exception>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/Gamut/colour/gamut/gamut_profile.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "tools/CompileProfile/compiler/gamut_builder.h"
#include "tools/CompileProfile/compiler/ink_tables.h"
#include "tools/CompileProfile/compiler/lut_builder.h"
#include "tools/CompileProfile/compiler/primary_hue_shifts.h"
#include "tools/CompileProfile/model/model_section.h"

namespace kv::compiler {
namespace {

constexpr const char *kLutSection = "Lookup Tables";
constexpr const char *kLutKey = "CIECAM97LUT";
// Recognisable text in the part of the table header the driver ignores.
constexpr char kLutHeaderTag[] = "Vantor TX40 table, CompileProfile (YNSN model)";

// Curves of K, C, M, Y as the profile holds them (identity when absent or
// not a table of 256 numbers, as the driver reads them).
SeparationCurves ProfileCurves(const ini::IniFile &profile) {
  SeparationCurves curves{};
  for (int ink = 0; ink < kSeparationInks; ++ink) {
    gamut::Table256 t = gamut::IdentityTable();
    std::string value = profile.ReadString(gamut::kCurvesSection, gamut::kCurveKeys[ink], "");
    // Parsed into a table of its own, so a list that fails halfway cannot leave part of its
    // numbers in the identity curve.
    gamut::Table256 parsed{};
    if (gamut::ParseTableList(value, parsed) == gamut::TableListResult::Table) t = parsed;
    curves[ink] = t;
  }
  return curves;
}

void WriteXyz(ini::IniFile &profile, const char *section, const gamut::Xyz &xyz) {
  profile.WriteFloat(section, "Xn", xyz.X);
  profile.WriteFloat(section, "Yn", xyz.Y);
  profile.WriteFloat(section, "Zn", xyz.Z);
}

}  // namespace

CompileReport CompileProfile(const std::filesystem::path &profilePath,
                             const CompileOptions &options) {
  const auto start = std::chrono::steady_clock::now();
  CompileReport report;
  // Returns a copy of the report as filled so far, so a failed run still carries the figures
  // gathered before the failure, such as the patch counts; ok stays false.
  auto fail = [&](std::string why) {
    report.error = std::move(why);
    return report;
  };
  std::error_code ec;
  if (!std::filesystem::is_regular_file(profilePath, ec))
    return fail("cannot find the profile " + profilePath.string());
  ini::IniFile profile = ini::IniFile::Load(profilePath);
  const std::filesystem::path folder = profilePath.parent_path();

  ModelSectionResult section = ReadModelSection(profile, folder);
  if (!section.section) return fail(section.error);
  // Checked before the fit and the table, so a wrong set name ends the run before the long work
  // and before anything is written.
  for (const std::string &set : section.section->hueShiftSets)
    if (!profile.HasSection(set))
      return fail("Primary_Hue_Shifts names " + set + ", which the profile does not have");
  report.measuredPatches = section.section->measurements.patches.size();
  report.unmeasuredPatches = section.section->unmeasuredTargetPatches;
  report.fit = FitPrinterModel(section.section->measurements, section.section->fit);
  if (!report.fit.data) return fail(report.fit.error);
  report.yuleNielsen = report.fit.data->yuleNielsen;

  try {
    PrinterModel printer(*report.fit.data);
    const bool linearise = section.section->linearise;
    // The solver must work with the curves the profile will carry, since its ink amounts are found
    // through them. Computed curves are written back below; the profile's own are left as they
    // stand.
    const SeparationCurves curves =
        linearise ? LinearisationCurves(printer) : ProfileCurves(profile);
    const SeparationModel model(printer, curves);
    const SeparationSolver solver(model, section.section->maxInk);

    // The driver sees this media through the profile's white point; the
    // table must be built in the same appearance space.
    const Vec3 &paper = printer.PaperXyz();
    gamut::ModelState media;
    if (!gamut::SetMediaWhite(media, {paper[0], paper[1], paper[2]}))
      return fail("the paper's colour cannot serve as a white point");
    gamut::SetupModels(media);

    const BlackGenTables blackGen = MakeBlackGenTables(solver);
    // From here on a local variable shares its name with the namespace. A name before "::" is
    // looked up among namespaces and types only, so gamut::X still means the namespace and gamut.x
    // the variable.
    const PrinterGamut gamut = BuildPrinterGamut(solver, media);
    report.blackJ = gamut.blackJ;
    report.darkestL = gamut.darkest.lab[0];

    LutBuildStats stats;
    auto lut = BuildSeparationLut(solver, media, options.threads, options.progress, &stats,
                                  options.draftStep);
    report.printableNodes = stats.printable;
    // The first four header bytes are left alone, and the length is capped so that the tag cannot
    // run past the header.
    std::memcpy(lut->header.data() + 4, kLutHeaderTag,
                std::min(sizeof(kLutHeaderTag), lut->header.size() - 4));

    report.lutPath = profilePath;
    // Only the last extension is replaced: "a.b.ini" gives "a.b.LUT".
    report.lutPath.replace_extension(".LUT");
    // Written before the profile is saved, so a table that cannot be written does not end up named
    // in the profile.
    if (!gamut::WriteSeparationLut(report.lutPath, *lut))
      return fail("cannot write " + report.lutPath.string());

    gamut::GamutSaveToProfile(profile, gamut.descriptor, gamut.blackJ);
    WriteXyz(profile, "WhitePoint", {paper[0], paper[1], paper[2]});
    // The solver's Lab is relative to the paper, so it goes back to XYZ through the same media
    // state.
    gamut::Xyz black =
        gamut::LabToXYZ(media, {gamut.darkest.lab[0], gamut.darkest.lab[1], gamut.darkest.lab[2]});
    WriteXyz(profile, "BlackPoint", black);
    for (int t = 0; t < gamut::kBlackGenTableCount; ++t)
      profile.WriteString(gamut::kBlackGenSection, gamut::kBlackGenKeys[t],
                          gamut::FormatTableList(blackGen[t]));
    if (linearise)
      for (int ink = 0; ink < kSeparationInks; ++ink)
        profile.WriteString(gamut::kCurvesSection, gamut::kCurveKeys[ink],
                            gamut::FormatTableList(curves[ink]));
    profile.WriteString(kLutSection, kLutKey, report.lutPath.filename().string());
    if (!section.section->hueShiftSets.empty()) {
      report.printedHues = PrintedPrimaryHues(model, media);
      // Through the driver's own reader and writer, so the section keeps the
      // driver's form and everything but the hue shifts.
      for (const std::string &set : section.section->hueShiftSets) {
        // A fresh record for each set, so nothing carries over from the one before. An amount of 0
        // leaves the record as read, and a shift of size 1 or more is set to 0 before it is
        // stored.
        TGmaRecord record{};
        gamut::GmaRead(record, set, profile);
        ApplyPrimaryHueShifts(record, report.printedHues, section.section->hueShiftAmount);
        gamut::GmaWrite(record, set, profile);
        report.hueShiftSets.push_back(set);
      }
    }
    if (!profile.Save(profilePath)) return fail("cannot write the profile " + profilePath.string());
  } catch (const std::exception &e) {
    return fail(e.what());
  }
  report.ok = true;
  // Filled on success only; a failed run reports 0 seconds.
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

}  // namespace kv::compiler

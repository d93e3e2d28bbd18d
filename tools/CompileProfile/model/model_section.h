#pragma once
// The profile's own description of the printer, section "Printer Model":
//
//   Model=YNSN                 the only model there is (optional)
//   Inks=KCMY                  ink letters; K C M Y O G
//   Data=LAB                   colours as D50 L*a*b* (LAB) or XYZ 0..100 (XYZ)
//   Paper=94.0,0.6,-3.2        the unprinted media
//   NP_C=...  NP_CM=...        every overprint of solids, letters in any order
//   Tint_C_50=...              a measured tint: ink letter, nominal percent
//   Dot_Area_C=25:31,50:58     or the effective dot area directly (percent)
//   YN_Factor=1.7              Yule-Nielsen n; fitted from tints when absent
//   CGATS=chart.txt            measured patch sheet (beside the profile)
//   Target=sheet.txt           what each patch of that sheet carries (kvhost sheet --target),
//                              joined to the measurement by SAMPLE_ID
//   Max_Ink=300                total ink limit of the table, percent
//   Linearise=1                also write output curves from the model
//   Primary_Hue_Shifts=GMA_0,GAM_0  gamut-mapping sets (GMA_n, GAM_0) whose
//                              hue shifts follow the printed primaries
//   Primary_Hue_Amount=1.0     how much of those shifts, 0 .. 1
//
// Patches from the keys and from the CGATS file are pooled.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"
#include "tools/CompileProfile/model/cgats.h"
#include "tools/CompileProfile/model/model_fit.h"

namespace kv::compiler {

inline constexpr std::string_view kModelSection = "Printer Model";

struct ModelSection {
  Measurements measurements;
  FitOptions fit;
  double maxInk = 4.0;  // 1 per 100 %
  bool linearise = false;
  std::vector<std::string> hueShiftSets;  // "GMA_n" / "GAM_0" sections, upper-case
  double hueShiftAmount = 1.0;
  // With a Target: patches of the sheet that the measurement does not have.
  std::size_t unmeasuredTargetPatches = 0;
};

struct ModelSectionResult {
  std::optional<ModelSection> section;
  std::string error;
};

// profileFolder resolves a relative CGATS path.
ModelSectionResult ReadModelSection(const ini::IniFile &profile,
                                    const std::filesystem::path &profileFolder);

// Patches of a CGATS table for the inks (only K, C, M, Y are known to
// CGATS files); error text when fields are missing or values are not numbers.
std::string PatchesFromCgats(const CgatsTable &table, const std::string &inks,
                             std::vector<Patch> &out);

}  // namespace kv::compiler

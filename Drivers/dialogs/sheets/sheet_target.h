#pragma once
// The target of a printed sheet: one CGATS.17 record per patch with its id,
// its place on the sheet in millimetres and the ink amounts it really
// carries. The amounts come from the conversion the job's rows go through
// (black generation, ink limit, curves as the colour engine holds them after
// the print), so a measurement of the sheet pairs with what was printed.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"
#include "Drivers/raster/sheets/swatch_sheet.h"

namespace kv::dialogs::sheets {

struct TargetPatch {
  int x = 0, y = 0, width = 0, height = 0;  // sheet pixels
  // Ink amounts in channel order (0 black, 1 cyan, 2 magenta, 3 yellow,
  // 4 orange, 5 green, 6 red, 7 blue), 255 = full ink.
  std::array<int, 8> amounts{};
};

// What the job lays down for the patches of an ink-code sheet.
std::vector<TargetPatch> InkCodeTargets(const raster::PatchList &patches);
// The swatches of a six-ink sheet (the places DrawSwatchSheet fills).
std::vector<TargetPatch> SwatchTargets(const std::vector<std::string> &lines);

struct TargetInfo {
  std::string sheet;          // the sheet's name
  std::string profile;        // the profile it was printed through
  std::string curves;         // "profile" or "gamma G"
  std::int32_t inkLimit = 0;  // 255 per 100 %
  int channels = 4;           // inks the job prints; the others are left out
  double pixelsPerInch = 100;
};

// The CGATS.17 text: SAMPLE_ID, POS_X_MM, POS_Y_MM (patch centre from the
// sheet's top left), WIDTH_MM, HEIGHT_MM, CMYK_C, CMYK_M, CMYK_Y, CMYK_K
// in percent and, for six and eight inks, INK_O, INK_G (INK_R, INK_B).
// Patches that carry no ink are kept: they are the paper.
std::string FormatTarget(const TargetInfo &info, const std::vector<TargetPatch> &patches);
bool WriteTarget(const std::filesystem::path &path, const TargetInfo &info,
                 const std::vector<TargetPatch> &patches, std::string *error);

}  // namespace kv::dialogs::sheets

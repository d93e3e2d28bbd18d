/*
 * Turns the patches of a printed sheet into CGATS text that a measurement can be paired with.
 * InkCodeTargets and SwatchTargets both invert device values, where 255 means no ink, into amounts
 * where 255 is full ink, stored with black first. FormatTarget converts these to percent and sheet
 * pixels to millimetres, and WriteTarget saves its text. The patch lists are to be built after the
 * print, while the colour engine holds the job's curves.
 */
#include "Drivers/dialogs/sheets/sheet_target.h"

#include <cstdio>
#include <fstream>

#include "Drivers/raster/ink_codes.h"
#include "Drivers/raster/sheets/six_ink_row.h"

namespace kv::dialogs::sheets {

namespace {

std::string Number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

// An inner quote is doubled and line breaks are dropped, so a value stays one string on one line:
// 5" roll becomes "5"" roll".
std::string Quoted(const std::string &s) {
  std::string r = "\"";
  for (char c : s) {
    if (c == '"') r += '"';
    if (c != '\r' && c != '\n') r += c;
  }
  return r + "\"";
}

}  // namespace

std::vector<TargetPatch> InkCodeTargets(const raster::PatchList &patches) {
  std::vector<TargetPatch> out;
  out.reserve(patches.size());
  for (const raster::PlacedPatch &p : patches) {
    const raster::InkSlots s =
        raster::InkCodeToInks(p.pixel.v0, p.pixel.v1, p.pixel.v2, p.pixel.code);
    // Slots run cyan, magenta, yellow, black, orange, green, red, blue.
    TargetPatch t{p.x, p.y, p.width, p.height, {}};
    // Black is slot 3 but channel 0, so the first three slots move up by one: a slot 3 value of 55
    // becomes amounts[0] = 200.
    constexpr int kChannelOfSlot[8] = {1, 2, 3, 0, 4, 5, 6, 7};
    for (int i = 0; i < 8; ++i)
      t.amounts[static_cast<std::size_t>(kChannelOfSlot[i])] = 255 - s[static_cast<std::size_t>(i)];
    out.push_back(t);
  }
  return out;
}

std::vector<TargetPatch> SwatchTargets(const std::vector<std::string> &lines) {
  std::vector<TargetPatch> out;
  const std::size_t n = std::min(lines.size(), raster::kSwatchesPerSheet);
  for (std::size_t index = 0; index < n; ++index) {
    const raster::SwatchInks inks = raster::ParseSwatchLine(lines[index]);
    // A line without a first ink triple leaves its place empty; index still advances, so later
    // swatches keep their positions.
    if (!inks.first) continue;
    const int i = static_cast<int>(index % raster::kSwatchesPerRow);
    const int j = static_cast<int>(index / raster::kSwatchesPerRow);
    std::array<int, 6> a{(*inks.first)[0], (*inks.first)[1], (*inks.first)[2], 0, 0, 0};
    if (inks.second) {
      a[3] = (*inks.second)[0];
      a[4] = (*inks.second)[1];
      a[5] = (*inks.second)[2];
    }
    const auto dv = raster::SixInkPixel(a[0], a[1], a[2], a[3], a[4], a[5]);
    // Swatches sit 44 pixels apart and are 36 wide, leaving gaps of 8; the first is at (4, 48),
    // the first of the second row at (4, 92).
    TargetPatch t{44 * i + 4, 44 * j + 48, 36, 36, {}};
    for (std::size_t c = 0; c < 8; ++c) t.amounts[c] = 255 - dv[c];
    out.push_back(t);
  }
  return out;
}

std::string FormatTarget(const TargetInfo &info, const std::vector<TargetPatch> &patches) {
  const int extra = info.channels >= 8 ? 4 : info.channels >= 6 ? 2 : 0;
  static constexpr const char *kExtraFields[4] = {"INK_O", "INK_G", "INK_R", "INK_B"};
  std::string t;
  t += "CGATS.17\n";
  t += "ORIGINATOR \"Vantor TX40 driver\"\n";
  t += "DESCRIPTOR " + Quoted(info.sheet) + "\n";
  t += "KEYWORD \"PROFILE\"\nPROFILE " + Quoted(info.profile) + "\n";
  t += "KEYWORD \"CURVES\"\nCURVES " + Quoted(info.curves) + "\n";
  t += "KEYWORD \"INK_LIMIT_PERCENT\"\nINK_LIMIT_PERCENT " + Number(info.inkLimit * 100.0 / 255.0) +
       "\n";
  t += "# Ink amounts are what each patch carries on the printer, in percent.\n";
  // The nine fixed fields are the id, four for place and size, and four for CMYK; eight inks make
  // 13.
  t += "NUMBER_OF_FIELDS " + std::to_string(9 + extra) + "\n";
  t += "BEGIN_DATA_FORMAT\n";
  t += "SAMPLE_ID POS_X_MM POS_Y_MM WIDTH_MM HEIGHT_MM CMYK_C CMYK_M CMYK_Y CMYK_K";
  for (int e = 0; e < extra; ++e) t += std::string(" ") + kExtraFields[e];
  t += "\nEND_DATA_FORMAT\n";
  t += "NUMBER_OF_SETS " + std::to_string(patches.size()) + "\n";
  t += "BEGIN_DATA\n";
  const double mm = 25.4 / info.pixelsPerInch;
  auto pct = [](int amount) { return Number(amount * 100.0 / 255.0); };
  for (std::size_t i = 0; i < patches.size(); ++i) {
    const TargetPatch &p = patches[i];
    // Positions are patch centres: x 4 and width 36 give 22 pixels, 5.59 mm at 100 pixels per
    // inch. The amounts are picked 1, 2, 3, 0 because black is stored first but CMYK_K comes last.
    t += std::to_string(i + 1) + " " + Number((p.x + p.width / 2.0) * mm) + " " +
         Number((p.y + p.height / 2.0) * mm) + " " + Number(p.width * mm) + " " +
         Number(p.height * mm) + " " + pct(p.amounts[1]) + " " + pct(p.amounts[2]) + " " +
         pct(p.amounts[3]) + " " + pct(p.amounts[0]);
    for (int e = 0; e < extra; ++e) t += " " + pct(p.amounts[static_cast<std::size_t>(4 + e)]);
    t += "\n";
  }
  t += "END_DATA\n";
  return t;
}

bool WriteTarget(const std::filesystem::path &path, const TargetInfo &info,
                 const std::vector<TargetPatch> &patches, std::string *error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const std::string text = FormatTarget(info, patches);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // Checked after close, since buffered data may fail only when it is flushed.
  if (!out) {
    if (error) *error = "cannot write the target file \"" + path.string() + "\"";
    return false;
  }
  return true;
}

}  // namespace kv::dialogs::sheets

/*
 * Draws the calibration and test sheets, prints them through the job calls and, when asked, writes
 * a target describing the printed patches. A command picks a sheet function, which draws a bitmap
 * and its patch list and hands them to PrintInkSheet; swatch lists go page by page through
 * PrintSwatchPages instead. Both routes borrow the shared driver settings for the profile and
 * destination and put them back through scope guards. The target is written right after printing,
 * because it reads the ink limit and channel count that the job left in the engine and the driver
 * state.
 */
#include "Drivers/dialogs/sheets/sheet_commands.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <variant>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/dialogs/profile_service/builtin_swatches.h"
#include "Drivers/dialogs/settings/advanced_menu.h"
#include "Drivers/dialogs/sheets/sheet_target.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/sheets/print_sheet.h"
#include "Drivers/platform/cache/table_cache.h"
#include "Drivers/platform/fonts/sheet_fonts.h"
#include "Drivers/platform/paths/paths.h"
#include "Drivers/platform/store/vendor_settings.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/raster/sheets/header_block.h"
#include "Drivers/raster/sheets/ink_bmp.h"
#include "Drivers/raster/sheets/ink_mixture.h"
#include "Drivers/raster/sheets/ink_proof.h"
#include "Drivers/raster/sheets/patch_grid.h"
#include "Drivers/raster/sheets/ramp_strips.h"
#include "Drivers/raster/sheets/swatch_sheet.h"
#include "Drivers/raster/sheets/test_colours.h"

namespace kv::dialogs::sheets {

namespace {

namespace ks = kv::sheets;
namespace fs = std::filesystem;

constexpr const char *kJobTestPage = "Kelvastor Test Page";
constexpr const char *kDocTestPage = "Test Page";
constexpr const char *kJobProfileSheet = "Kelvastor ProfileSheet";
constexpr const char *kDocCustomProfile = "Custom Profile";
// The drawing unit passed to the sheets here, apart from the test page, which uses 2, and the
// swatch pages, which take none.
constexpr int kSheetRowUnit = 6;

// Callers may supply their own job calls; without them the driver's are used. The object supplied
// must outlive the print.
ks::JobCalls &Calls(const SheetOptions &o) {
  return o.calls ? *o.calls : ks::DriverJobCalls();
}

// The settings' profile is replaced for one print and put back whatever
// happens.
class ProfileForPrint {
 public:
  // The old name is copied before the body overwrites it. An empty profile means printing with the
  // settings' own, and then neither constructor nor destructor writes to the settings.
  explicit ProfileForPrint(const std::string &profile)
      : saved_(GetShortString(Driver().Settings.ProfileName)), active_(!profile.empty()) {
    if (active_) SetShortString(Driver().Settings.ProfileName, profile);
  }
  ~ProfileForPrint() {
    if (active_) SetShortString(Driver().Settings.ProfileName, saved_);
  }
  // A copy would restore the old name a second time, possibly while the other guard is still in
  // use.
  ProfileForPrint(const ProfileForPrint &) = delete;
  ProfileForPrint &operator=(const ProfileForPrint &) = delete;

 private:
  std::string saved_;
  bool active_;
};

// The sheet's own destination, for one print.
class DestinationForPrint {
 public:
  // Both values are saved whether or not the options replace them. A printer chosen without a file
  // clears the settings' output file for this print, while a file given together with a printer is
  // kept.
  explicit DestinationForPrint(const SheetOptions &o)
      : file_(GetShortString(Driver().Settings.OutputFile)),
        index_(Driver().Settings.PrinterIndex) {
    TDriverSettings &s = Driver().Settings;
    if (o.outputFile) SetShortString(s.OutputFile, *o.outputFile);
    if (o.printerIndex) {
      s.PrinterIndex = *o.printerIndex;
      if (!o.outputFile) SetShortString(s.OutputFile, "");
    }
  }
  ~DestinationForPrint() {
    SetShortString(Driver().Settings.OutputFile, file_);
    Driver().Settings.PrinterIndex = index_;
  }
  DestinationForPrint(const DestinationForPrint &) = delete;
  DestinationForPrint &operator=(const DestinationForPrint &) = delete;

 private:
  std::string file_;
  std::int32_t index_;
};

// The result is the complaint, so an empty optional means the gamma is usable. Negative, infinite
// and NaN values are refused; 0 passes and selects the profile's curves.
std::optional<std::string> BadGamma(double g) {
  if (std::isfinite(g) && g >= 0) return std::nullopt;
  return std::string("The gamma must be a number above 0 (0 uses the profile's curves).");
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%d", &tm);
  return b;
}

// Drops the folders, so "/a/b.ini" gives "b.ini"; an empty path gives an empty name.
std::string FileNamePart(const std::string &path) {
  return fs::path(path).filename().string();
}

// Gives "profile" for 0 and, for example, "gamma 0.450" for 0.45.
std::string CurvesText(double gamma) {
  if (gamma == 0) return "profile";
  char b[32];
  std::snprintf(b, sizeof b, "gamma %.3f", gamma);
  return b;
}

SheetResult Failed(std::string message) {
  SheetResult r;
  r.message = std::move(message);
  return r;
}

// Writes the target of the sheet just printed. The colour engine still
// holds the curves and black generation the rows went through.
bool WriteSheetTarget(const SheetOptions &o, const std::string &sheet, double gamma,
                      const std::vector<TargetPatch> &patches, std::string *error) {
  // Asking for no target counts as success, so callers can call this after any print.
  if (o.target.empty()) return true;
  TargetInfo info;
  info.sheet = sheet;
  info.profile = GetShortString(Driver().Settings.ProfileName);
  info.curves = CurvesText(gamma);
  // Read from the engine and the job record rather than the settings, so nothing may load another
  // profile or prepare another job between the print and this call.
  info.inkLimit = gamut::ColourEngine().blackGen.CurrentBlackGen.MaxInk;
  info.channels = Driver().JobRecord.ChannelCount;
  info.pixelsPerInch = ks::kSheetResolution;
  return WriteTarget(o.target, info, patches, error);
}

// Prints an ink-code sheet through the options' profile and writes its
// target.
// The sheets a user pastes into a report after printing; a sheet too big
// for a clipboard picture is left off it.
inline constexpr std::int64_t kMaxClipboardPixels = std::int64_t{1} << 24;

void CopySheetToClipboard(const raster::InkBitmap &sheet) {
  // The product is formed in 64 bits so that large sides cannot overflow. The limit is 16,777,216
  // pixels; a sheet of 4096 by 4096 just fits.
  if (sheet.empty() ||
      static_cast<std::int64_t>(sheet.width()) * sheet.height() > kMaxClipboardPixels)
    return;
  raster::ProofPicture proof = raster::InkProof(sheet);
  Ui().SetClipboardImage({proof.width, proof.height, std::move(proof.rgb)});
}

SheetResult PrintInkSheet(const SheetOptions &o, const raster::InkBitmap &sheet,
                          const raster::PatchList &patches, double gamma, const char *jobName,
                          const char *docName, const std::string &sheetName) {
  // Checked before the guards below, so a bad gamma fails without touching the settings.
  if (auto why = BadGamma(gamma)) return Failed(*why);
  // Both guards last until the function returns, so WriteSheetTarget still finds the replaced
  // profile name in the settings.
  ProfileForPrint profile(o.profile);
  DestinationForPrint destination(o);
  const bool failed =
      ks::PrintInkBitmap(Calls(o), ks::RowsOf(sheet), ks::kSheetResolution, ks::kSheetResolution,
                         ks::kImageTypeInkCodes, gamma, jobName, docName);
  // The job call returns true for failure, the reverse of the result's ok.
  if (failed) return Failed("The sheet did not print.");
  SheetResult r;
  r.ok = true;
  r.pages = 1;
  std::string error;
  // The paper is already out when the target fails, so pages stays 1 while ok turns false.
  if (!WriteSheetTarget(o, sheetName, gamma, InkCodeTargets(patches), &error)) {
    r.ok = false;
    r.message = error;
  }
  return r;
}

std::unique_ptr<raster::TextRenderer> HeaderFont() {
  return platform::LoadSheetFont(platform::SheetFace::Mono);
}

int CropToSixtyPercent(raster::InkBitmap &sheet, int keepAtLeast) {
  // Keeps 60 percent, raised to the requested minimum but never beyond the sheet. A height of 1000
  // with a minimum of 700 keeps 700; a height of 500 with the same minimum keeps all 500.
  const int h = std::max(sheet.height() * 60 / 100, std::min(keepAtLeast, sheet.height()));
  sheet.CropHeight(h);
  return h;
}

// The unit does double duty: it sizes the drawing, and 2 also selects the name "Test Page" for the
// target, with any other value giving "Linear Curve Test". A gamma in the options overrides the
// default.
SheetResult RampSheet(const SheetOptions &o, int u, double defaultGamma) {
  const std::vector<std::string> header{"KELVASTOR Test File", " ", "Created: " + Today()};
  auto font = HeaderFont();
  raster::PatchList patches;
  raster::InkBitmap sheet = raster::DrawRampStrips(header, u, 4, font.get(), &patches);
  const int h = CropToSixtyPercent(sheet, 0);
  // Patches that reach past the cut are removed so the target does not list what was cropped away.
  // One that ends exactly at the cut stays.
  std::erase_if(patches, [&](const raster::PlacedPatch &p) { return p.y + p.height > h; });
  return PrintInkSheet(o, sheet, patches, o.gamma.value_or(defaultGamma), kJobTestPage,
                       kDocTestPage, u == 2 ? "Test Page" : "Linear Curve Test");
}

std::string VendorLine(const platform::VendorSettings &v) {
  return v.name + " " + v.address;
}

}  // namespace

std::string AskSwatchPage(int page) {
  return "Ready to Print Profile Sheet (" + std::to_string(page) +
         ") ?\r\rMake sure your printer is ready.";
}

std::string SwatchSheetTitle(const std::string &profile, int page) {
  return "Profile (" + FileNamePart(profile) + ")  " + UcrLine() + " PP." + std::to_string(page);
}

// Built from the settings record, not the engine, at the moment of the call. The fixed buffer
// bounds the text; snprintf would shorten a longer line.
std::string UcrLine() {
  const TDriverSettings &s = Driver().Settings;
  char b[160];
  std::snprintf(b, sizeof b, "VANTOR_TX UCR: %.2f,%.2f,%.2f,%.2f  Res: %d x %d", s.BlackGen.X1,
                s.BlackGen.Y1, s.BlackGen.X2, s.BlackGen.Y2, s.ResolutionX, s.ResolutionY);
  return b;
}

// Uses the small unit and a gamma of 0.45 unless the options give another.
SheetResult PrintTestPage(const SheetOptions &o) {
  return RampSheet(o, 2, 0.45);
}

// The same strips at the larger unit, by default through the profile's own curves, since gamma is
// 0.
SheetResult PrintLinearCurveTest(const SheetOptions &o) {
  return RampSheet(o, kSheetRowUnit, 0);
}

// The minimum height handed to the crop is 13 * 6 + 1 = 79 rows, or the full bitmap if that is
// shorter.
SheetResult PrintSingleRamp(const SheetOptions &o) {
  raster::PatchList patches;
  raster::InkBitmap sheet = raster::DrawGrayRamp(kSheetRowUnit, &patches);
  // Sixty percent of the ramp's bitmap would cut through its second row;
  // the sheet keeps the whole ramp.
  CropToSixtyPercent(sheet, 13 * kSheetRowUnit + 1);
  return PrintInkSheet(o, sheet, patches, o.gamma.value_or(0), kJobTestPage, kDocTestPage,
                       "Single Ramp");
}

// Turns an answer into an ink code. Only the first letter counts, in either case, so "b" and "Bx"
// both give 7. Each letter's code has three of the low six bits set, for example 21 = 16 + 4 + 1.
// Anything else has to parse as an integer from 0 to 255.
std::optional<std::uint8_t> InkComboCode(const std::string &answer) {
  std::string a = answer;
  for (char &c : a) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!a.empty()) {
    switch (a[0]) {
      case 'A':
        return 14;
      case 'B':
        return 7;
      case 'C':
        return 21;
      case 'D':
        return 25;
      case 'E':
        return 41;
      case 'F':
        return 35;
      default:
        break;
    }
  }
  auto v = ini::ParseInteger(a);
  if (!v || *v < 0 || *v > 255) return std::nullopt;
  // Bit 64 together with all six low bits is refused, which rules out 127 and 255; 63 and 126 are
  // still accepted.
  if ((*v & 64) && (*v & 63) == 63) return std::nullopt;  // no combination table entry
  return static_cast<std::uint8_t>(*v);
}

SheetResult PrintColourPatches(int gridKind, const SheetOptions &o) {
  // Without a profile the patches default to 0.45; naming a profile switches the default to 0,
  // that is, to its curves.
  const double gamma = o.gamma.value_or(o.profile.empty() ? 0.45 : 0.0);
  // PrintInkSheet tests this again, but the header below already prints the gamma, so a bad one
  // has to stop here.
  if (auto why = BadGamma(gamma)) return Failed(*why);
  const auto code = InkComboCode(o.inkCombo);
  if (!code) return Failed("\"" + o.inkCombo + "\" is no ink combination (A to F or an ink code).");
  const platform::VendorSettings vendor = platform::LoadVendorSettings();
  char gammaLine[64];
  std::snprintf(gammaLine, sizeof gammaLine, "Gamma: %.3f", gamma);
  // The header shows the answer as typed, in capitals, beside the code it resolved to: "b" prints
  // as "InkMask: B #7".
  std::string combo = o.inkCombo;
  for (char &c : combo) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::vector<std::string> header{
      " ",
      "Kelvastor Custom Profile Sheet2: " + FileNamePart(o.saveName),
      gammaLine,
      UcrLine(),
      " ",
      vendor.name,
      vendor.address,
      " ",
      "InkMask: " + combo + " #" + std::to_string(*code)};
  auto font = HeaderFont();
  raster::PatchList patches;
  const auto kind = raster::PatchGridKindOf(gridKind);
  raster::InkBitmap sheet =
      raster::DrawPatchGrid(header, kSheetRowUnit, *code, kind, font.get(), &patches);
  // Grid kinds other than 10 and 20 share the plain name.
  const char *name = gridKind == 10   ? "Color Patches (5x5x5)"
                     : gridKind == 20 ? "Color Patches (6x6x6)"
                                      : "Color Patches";
  SheetResult r =
      PrintInkSheet(o, sheet, patches, gamma, kJobProfileSheet, kDocCustomProfile, name);
  // Reached after a failed print as well, so the drawn sheet can still be pasted; the copy does
  // not affect the result.
  CopySheetToClipboard(sheet);
  return r;
}

SheetResult PrintCombinations(int inks, const SheetOptions &o) {
  // Only 4 and 6 are tested; every other number selects the largest set, which RunSheetCommand
  // requests with 8.
  const auto set = inks == 4   ? raster::CombinationSet::Cmyk
                   : inks == 6 ? raster::CombinationSet::CmykOrGr
                               : raster::CombinationSet::CmykOrGrRdBl;
  const raster::CombinationChart chart = raster::CombinationPatches(set);
  auto font = HeaderFont();
  raster::PatchList patches;
  raster::InkBitmap sheet = raster::DrawTestColours(
      {"Test Colors"}, kSheetRowUnit, static_cast<int>(chart.patches.size()) - 1, chart.patches,
      o.testColour, font.get(), &patches);
  // Straight curves: the chart shows the inks as they are.
  SheetResult r = PrintInkSheet(o, sheet, patches, o.gamma.value_or(1.0), kJobTestPage,
                                kDocTestPage, "Primary Combinations");
  // The listing is written only after a successful print, and only when the chart has one and the
  // caller named a file. Binary mode keeps the explicit carriage return and line feed as they are.
  if (r.ok && !chart.listing.empty() && !o.listing.empty()) {
    std::ofstream out(o.listing, std::ios::binary | std::ios::trunc);
    for (const std::string &line : chart.listing) out << line << "\r\n";
    // Closing flushes the buffer, so the test that follows also catches a write that fails only at
    // the end, such as on a full disk. The sheet then counts as printed but the result as failed.
    out.close();
    if (!out) {
      r.ok = false;
      r.message = "cannot write the listing \"" + o.listing.string() + "\"";
    }
  }
  return r;
}

SheetResult PrintSavedPatches(const SheetOptions &o) {
  auto read = raster::ReadInkBmp(o.inkFile);
  if (auto *why = std::get_if<std::string>(&read)) return Failed(*why);
  // Refers into the variant above, which must stay alive through the print. The file supplies only
  // the bitmap, so the patch list passed on is empty.
  const raster::InkBitmap &sheet = std::get<raster::InkBitmap>(read);
  return PrintInkSheet(o, sheet, {}, o.gamma.value_or(0), kJobProfileSheet, kDocCustomProfile,
                       "Saved Patches");
}

std::vector<std::string> ReadProfileSwatches(const fs::path &profile) {
  const ini::IniFile doc = ini::IniFile::Load(profile);
  // The clamp turns a negative count into 0 and caps an oversized one, which bounds the loop
  // whatever the profile says.
  const std::int32_t count =
      std::clamp(doc.ReadInteger("SWATCHES", "COUNT", 0), 0, kMaxProfileSwatches);
  std::vector<std::string> lines;
  for (std::int32_t i = 0; i < count; ++i) {
    std::string v = doc.ReadString("SWATCHES", std::to_string(i), "");
    // Missing or empty entries are skipped and the rest close up, so a count of 5 with entry 3
    // empty returns four lines, and positions need not match the profile's numbers.
    if (!v.empty()) lines.push_back(std::move(v));
  }
  return lines;
}

namespace {

// Prints the pages of a swatch list on the six-ink sheet.
SheetResult PrintSwatchPages(const SheetOptions &o, const std::vector<std::string> &lines,
                             const std::string &profileShown, const std::string &profileForPrint,
                             const std::string &sheetName) {
  const platform::VendorSettings vendor = platform::LoadVendorSettings();
  auto font = platform::LoadSheetFont(platform::SheetFace::Sans);
  const auto pages = raster::SwatchPages(lines);
  const double gamma = o.gamma.value_or(0);
  // Tested before the first page, so no question is asked and nothing is printed with a bad gamma.
  if (auto why = BadGamma(gamma)) return Failed(*why);
  SheetResult r;
  r.ok = true;
  std::vector<TargetPatch> targets;
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const int page = static_cast<int>(k) + 1;
    const std::string title = SwatchSheetTitle(profileShown, page);
    raster::SwatchSheet sheet =
        raster::DrawSwatchSheet(pages[k], title, "Send to: " + VendorLine(vendor), font.get());
    if (!o.infoLines.empty()) {
      // The font may be missing; rows are then 16 pixels apart.
      const int lineHeight = font ? font->LineHeight(raster::kSwatchTextHeight) : 16;
      // The pairs go on the first of the two bitmaps only, from row 900 down, left text at 4 and
      // right text at 400 on the same row.
      int y = 900;
      for (const auto &[left, right] : o.infoLines) {
        raster::DrawCarrierText(sheet.a, left, 4, y, raster::kSwatchTextHeight, font.get());
        raster::DrawCarrierText(sheet.a, right, 400, y, raster::kSwatchTextHeight, font.get());
        y += lineHeight;
      }
    }
    // Declining skips this page alone and the next one is still asked about. Page numbers follow
    // the list, so they do not close up after a skipped page.
    if (o.confirmPage && !o.confirmPage(AskSwatchPage(page))) continue;
    // The guards are made after the question and end with each pass, so the user's own profile and
    // destination are in place whenever a question is open.
    ProfileForPrint profile(profileForPrint);
    DestinationForPrint destination(o);
    // True means failure here too. The run stops at once, no target is written, and pages keeps
    // the number already printed.
    if (ks::PrintSixInkSheet(Calls(o), sheet.a, sheet.b, ks::kSheetResolution, kJobProfileSheet,
                             kDocCustomProfile, gamma)) {
      r.ok = false;
      r.message = "Page " + std::to_string(page) + " did not print.";
      return r;
    }
    ++r.pages;
    if (k == 0) targets = SwatchTargets(pages[k]);
  }
  std::string error;
  // Declining every page is not an error: ok stays true with 0 pages, and no target is written.
  if (r.pages > 0 && !WriteSheetTarget(o, sheetName, gamma, targets, &error)) {
    r.ok = false;
    r.message = error;
  }
  return r;
}

}  // namespace

SheetResult PrintSwatches(const SheetOptions &o) {
  // The swatches come out of the profile file itself, so the settings' profile is not used as a
  // substitute for a missing one.
  if (o.profile.empty()) return Failed("Choose the profile whose swatches print.");
  const std::vector<std::string> lines = ReadProfileSwatches(o.profile);
  if (lines.empty()) {
    // Shown to the user as well as returned, unlike the other failures in this function.
    Ui().Message(kNoSwatches, Severity::Error);
    return Failed(kNoSwatches);
  }
  return PrintSwatchPages(o, lines, o.profile, o.profile, "Swatches");
}

// Prints the built-in swatches, so no profile file is read for the list; an empty profile prints
// through the settings' own.
SheetResult PrintProfileSheet(const SheetOptions &o) {
  const std::string shown = o.profile;
  return PrintSwatchPages(o, profile_service::BuiltinSwatches(), shown, o.profile, "Profile Sheet");
}

// The gamma argument is only a default; one in the options takes precedence.
SheetResult PrintRampStripsSheet(const std::vector<std::string> &header, int strips, double gamma,
                                 const std::string &documentName, const SheetOptions &o) {
  auto font = HeaderFont();
  raster::PatchList patches;
  const raster::InkBitmap sheet =
      raster::DrawRampStrips(header, kSheetRowUnit, strips, font.get(), &patches);
  SheetResult r = PrintInkSheet(o, sheet, patches, o.gamma.value_or(gamma), kJobProfileSheet,
                                documentName.c_str(), "Custom Profile (Part 1.)");
  CopySheetToClipboard(sheet);  // whatever became of the print
  return r;
}

// As with the ramp strips, the options' gamma wins over the argument, and the sheet reaches the
// clipboard even when printing fails.
SheetResult PrintPatchGridSheet(const std::vector<std::string> &header, int gridKind,
                                std::uint8_t inkCode, double gamma, const SheetOptions &o) {
  auto font = HeaderFont();
  raster::PatchList patches;
  const raster::InkBitmap sheet = raster::DrawPatchGrid(
      header, kSheetRowUnit, inkCode, raster::PatchGridKindOf(gridKind), font.get(), &patches);
  SheetResult r = PrintInkSheet(o, sheet, patches, o.gamma.value_or(gamma), kJobProfileSheet,
                                kDocCustomProfile, "Custom Profile (Part 2.)");
  CopySheetToClipboard(sheet);
  return r;
}

// A text that does not parse returns its error message, and a query that names no inks is
// calculated without any profile; both carry false. Only a query naming inks loads the settings'
// profile with the query's gamma, and true tells the caller so. The profile is still loaded on
// return.
InkMixtureText CalcInkMixtureText(const std::string &answer) {
  auto parsed = raster::ParseInkMixture(answer);
  if (auto *message = std::get_if<std::string>(&parsed)) return {*message, false};
  const raster::InkMixtureQuery &q = std::get<raster::InkMixtureQuery>(parsed);
  if (!raster::InkMixtureNamesInks(q)) return {raster::CalcInkMixture(q), false};
  gamut::LoadProfile(GetShortString(Driver().Settings.ProfileName), false, q.gamma);
  // The engine gets the settings' black generation after the load and before the calculation.
  gamut::ColourEngine().blackGen.CurrentBlackGen = Driver().Settings.BlackGen;
  return {raster::CalcInkMixture(q), true};
}

FlushResult FlushCache() {
  // Only regular files of ours go, and only what really went is counted.
  FlushResult r;
  const auto folder = platform::CacheFolder(platform::DefaultFolder("TempDir"));
  if (folder) r.removed = FlushCacheFolder(*folder);
  // The report is made even when there is no cache folder to empty.
  r.message = FlushCacheReport(r.removed);
  return r;
}

// Maps each command to its sheet, with the grid kinds 0, 10 and 20 and the ink counts 4, 6 and 8
// fixed here.
SheetResult RunSheetCommand(SheetCommand command, const SheetOptions &o) {
  switch (command) {
    case SheetCommand::TestPage:
      return PrintTestPage(o);
    case SheetCommand::LinearCurve:
      return PrintLinearCurveTest(o);
    case SheetCommand::SingleRamp:
      return PrintSingleRamp(o);
    case SheetCommand::Patches:
      return PrintColourPatches(0, o);
    case SheetCommand::Patches5:
      return PrintColourPatches(10, o);
    case SheetCommand::Patches6:
      return PrintColourPatches(20, o);
    case SheetCommand::CombinationsCmyk:
      return PrintCombinations(4, o);
    case SheetCommand::CombinationsCmykOrGr:
      return PrintCombinations(6, o);
    case SheetCommand::Combinations8:
      return PrintCombinations(8, o);
    case SheetCommand::Swatches:
      return PrintSwatches(o);
    case SheetCommand::SavedPatches:
      return PrintSavedPatches(o);
    case SheetCommand::ProfileSheet:
      return PrintProfileSheet(o);
  }
  // Reached only by a value outside the cases above. With no default label, a compiler can warn
  // when a new command is left out of the switch.
  return Failed("unknown sheet");
}

}  // namespace kv::dialogs::sheets

/*
 * Reads the printer description from a profile and turns it into the patches and options that the
 * model fit takes. Settings are checked as they are read, and the first bad one ends the reading
 * with an error text and no section. The ink list comes first, because the colour keys, dot areas
 * and measurement columns are all placed by a letter's position in it. Colours from the keys go
 * into one patch list, and those of a measurement sheet, joined to its target if one is named, are
 * appended to the same list.
 */
#include "tools/CompileProfile/model/model_section.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "tools/CompileProfile/model/target_join.h"

namespace kv::compiler {
namespace {

// The cast to unsigned char is needed because toupper is undefined for negative char values other
// than EOF.
std::string Upper(std::string_view s) {
  std::string r(s);
  for (char &c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return r;
}

// The parts are views into s, so its storage must outlive them. Empty parts are kept: "a,,b" gives
// three and an empty text gives one, which lets callers reject stray separators by count or by a
// failed number.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::optional<Vec3> ParseTriple(std::string_view text) {
  auto parts = Split(text, ',');
  if (parts.size() != 3) return std::nullopt;
  Vec3 v;
  for (int i = 0; i < 3; ++i) {
    auto d = ini::ParseFloat(parts[i]);
    // Infinity and NaN are refused here, before any range check.
    if (!d || !std::isfinite(*d)) return std::nullopt;
    v[i] = *d;
  }
  return v;
}

// Measured colours to absolute XYZ (perfect white Y = 1).
Vec3 ToXyz(const Vec3 &v, bool lab) {
  // kD50White has Y = 1, so Lab input lands on the same scale that XYZ input reaches through the
  // division by 100: L = 100 and Y = 100 both give Y = 1.
  if (lab) return LabToXyz(v, kD50White);
  return {v[0] / 100.0, v[1] / 100.0, v[2] / 100.0};
}

// Wide limits that catch a wrong Data setting or a misplaced column rather than judge the colour.
// The comparisons are false for NaN, so NaN fails too.
bool PlausibleColour(const Vec3 &v, bool lab) {
  if (lab)
    return v[0] >= 0.0 && v[0] <= 110.0 && std::fabs(v[1]) <= 250.0 && std::fabs(v[2]) <= 250.0;
  return v[0] >= 0.0 && v[1] >= 0.0 && v[2] >= 0.0 && v[0] <= 200.0 && v[1] <= 200.0 &&
         v[2] <= 200.0;
}

// Ink letters -> coverage vector; false for a letter not in the model.
bool MaskCoverage(std::string_view letters, const std::string &inks, Patch &p) {
  // Only the set of letters matters: CM and MC give the same coverage, and a repeated letter sets
  // 1.0 again. The model's ink string is expected in upper case, since only the letters are
  // converted here.
  for (char c : letters) {
    std::size_t at = inks.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (at == std::string::npos) return false;
    p.coverage[at] = 1.0;
  }
  return true;
}

}  // namespace

std::string PatchesFromCgats(const CgatsTable &table, const std::string &inks,
                             std::vector<Patch> &out) {
  // The order must match the string "KCMY" searched below, because the position found there
  // indexes this table.
  static constexpr const char *kFields[] = {"CMYK_K", "CMYK_C", "CMYK_M", "CMYK_Y"};
  std::array<std::optional<std::size_t>, kMaxModelInks> column{};
  for (std::size_t i = 0; i < inks.size(); ++i) {
    // O and G are valid model inks but have no column here, so a model that uses them is refused
    // as soon as a measurement file is read.
    std::size_t k = std::string_view("KCMY").find(inks[i]);
    if (k == std::string_view::npos)
      return std::string("a measurement file cannot describe ink ") + inks[i];
    column[i] = table.Field(kFields[k]);
    if (!column[i]) return std::string("the measurement file has no field ") + kFields[k];
  }
  // Lab is preferred; XYZ is used only when one or more of the Lab fields is missing. This is
  // decided by the table's own fields and does not depend on the profile's Data setting.
  bool lab = true;
  std::array<std::optional<std::size_t>, 3> colour{table.Field("LAB_L"), table.Field("LAB_A"),
                                                   table.Field("LAB_B")};
  if (!colour[0] || !colour[1] || !colour[2]) {
    lab = false;
    colour = {table.Field("XYZ_X"), table.Field("XYZ_Y"), table.Field("XYZ_Z")};
    if (!colour[0] || !colour[1] || !colour[2])
      return "the measurement file has neither LAB_L, LAB_A, LAB_B nor XYZ_X, XYZ_Y, XYZ_Z";
  }
  for (std::size_t row = 0; row < table.sets.size(); ++row) {
    const auto &set = table.sets[row];
    Patch p;
    for (std::size_t i = 0; i < inks.size(); ++i) {
      auto v = ini::ParseFloat(set[*column[i]]);
      // Written as a negated range so that NaN is rejected as well. Rows are counted from 1 in the
      // messages.
      if (!v || !(*v >= 0.0 && *v <= 100.0))
        return "data set " + std::to_string(row + 1) + ": ink values must be 0 to 100";
      p.coverage[i] = *v / 100.0;
    }
    Vec3 c;
    for (int k = 0; k < 3; ++k) {
      auto v = ini::ParseFloat(set[*colour[k]]);
      if (!v) return "data set " + std::to_string(row + 1) + ": colour value is not a number";
      c[k] = *v;
    }
    // Also the guard against NaN and infinity in this path, as the loop above only checks that a
    // number was parsed.
    if (!PlausibleColour(c, lab))
      return "data set " + std::to_string(row + 1) + ": colour out of range";
    p.xyz = ToXyz(c, lab);
    // Rows are appended as they are read, so after an error out still holds the patches of the
    // rows before the bad one.
    out.push_back(p);
  }
  return {};
}

ModelSectionResult ReadModelSection(const ini::IniFile &profile,
                                    const std::filesystem::path &profileFolder) {
  ModelSectionResult result;
  // Records the reason and returns a copy of the result, whose section is still empty because it
  // is assigned only at the very end.
  auto fail = [&](std::string why) {
    result.error = std::move(why);
    return result;
  };
  if (!profile.HasSection(kModelSection))
    return fail("the profile has no section [" + std::string(kModelSection) + "]");
  const std::string sec(kModelSection);
  std::string model = Upper(profile.ReadString(sec, "Model", "YNSN"));
  if (model != "YNSN") return fail("unknown model \"" + model + "\" (only YNSN is known)");

  ModelSection ms;
  ms.measurements.inks = Upper(profile.ReadString(sec, "Inks", "KCMY"));
  // Refers into ms, so it is valid only until ms is moved into the result.
  const std::string &inks = ms.measurements.inks;
  if (inks.empty() || inks.size() > kMaxModelInks) return fail("Inks must name 1 to 6 inks");
  // A letter found at an earlier position is a repeat: in KCK the last K is found at 0, not 2.
  for (std::size_t i = 0; i < inks.size(); ++i)
    if (std::string_view(kInkLetters).find(inks[i]) == std::string_view::npos ||
        inks.find(inks[i]) != i)
      return fail("Inks must be distinct letters of K, C, M, Y, O, G");

  std::string data = Upper(profile.ReadString(sec, "Data", "LAB"));
  if (data != "LAB" && data != "XYZ") return fail("Data must be LAB or XYZ");
  const bool lab = data == "LAB";

  // One entry per ink, all empty; an ink whose entry stays empty gets its curve from its tints.
  ms.fit.dotAreas.resize(inks.size());
  // Key names are matched in upper case, while the value is read with the key as written. A key
  // that matches no prefix is passed over without an error, because the other settings share this
  // section.
  for (const std::string &key : profile.Keys(sec)) {
    std::string k = Upper(key);
    std::string value = profile.ReadString(sec, key, "");
    auto colour = [&]() -> std::optional<Vec3> {
      auto v = ParseTriple(value);
      if (!v || !PlausibleColour(*v, lab)) return std::nullopt;
      return ToXyz(*v, lab);
    };
    if (k == "PAPER" || k.rfind("NP_", 0) == 0) {
      // Coverage starts at zero for each ink, which already describes the paper; an NP_ key then
      // sets its letters to 1.
      Patch p;
      if (k != "PAPER" && !MaskCoverage(std::string_view(k).substr(3), inks, p))
        return fail("key " + key + " names an ink the model does not have");
      auto c = colour();
      if (!c) return fail("key " + key + " is not a colour of three numbers");
      p.xyz = *c;
      ms.measurements.patches.push_back(p);
    } else if (k.rfind("TINT_", 0) == 0) {
      // Tint_<ink>_<percent>
      auto parts = Split(std::string_view(k).substr(5), '_');
      // TINT_C_50 leaves the parts C and 50, giving coverage 0.5 for C. The bounds exclude 0 and
      // 100, which would be paper and solid and have their own keys.
      std::size_t at =
          parts.size() == 2 && parts[0].size() == 1 ? inks.find(parts[0][0]) : std::string::npos;
      auto pct = parts.size() == 2 ? ini::ParseFloat(parts[1]) : std::nullopt;
      if (at == std::string::npos || !pct || !(*pct > 0.0 && *pct < 100.0))
        return fail("key " + key + " is not Tint_<ink>_<percent>");
      auto c = colour();
      if (!c) return fail("key " + key + " is not a colour of three numbers");
      Patch p;
      p.coverage[at] = *pct / 100.0;
      p.xyz = *c;
      ms.measurements.patches.push_back(p);
    } else if (k.rfind("DOT_AREA_", 0) == 0) {
      // The prefix DOT_AREA_ has 9 characters, so a length of 10 means exactly one ink letter, at
      // index 9.
      std::size_t at = k.size() == 10 ? inks.find(k[9]) : std::string::npos;
      if (at == std::string::npos) return fail("key " + key + " names no ink of the model");
      DotAreaPoints pts;
      for (std::string_view item : Split(value, ',')) {
        auto pair = Split(item, ':');
        auto x = pair.size() == 2 ? ini::ParseFloat(pair[0]) : std::nullopt;
        auto y = pair.size() == 2 ? ini::ParseFloat(pair[1]) : std::nullopt;
        // The ends 0 and 100 are not accepted as nominal values because the fit adds both itself.
        // The area may reach either end. The pair 25:31 becomes (0.25, 0.31), and the pairs need
        // no order, as the fit sorts them.
        if (!x || !y || !(*x > 0.0 && *x < 100.0) || !(*y >= 0.0 && *y <= 100.0))
          return fail("key " + key + " is not a list of percent:area pairs");
        pts.push_back({*x / 100.0, *y / 100.0});
      }
      ms.fit.dotAreas[at] = std::move(pts);
    }
  }

  std::string yn = profile.ReadString(sec, "YN_Factor", "");
  // An absent factor and AUTO both leave the option empty, which makes the fit search for it.
  if (!yn.empty() && Upper(yn) != "AUTO") {
    auto v = ini::ParseFloat(yn);
    if (!v || !(*v >= kMinYuleNielsen && *v <= kMaxYuleNielsen))
      return fail("YN_Factor must be a number from 0.5 to 20, or AUTO");
    ms.fit.yuleNielsen = *v;
  }
  double maxInk = profile.ReadFloat(sec, "Max_Ink", 400.0);
  if (!(maxInk >= 100.0 && maxInk <= 400.0)) return fail("Max_Ink must lie between 100 and 400");
  // Converts percent to the unit of coverage sums: 300 becomes 3.0, three full solids.
  ms.maxInk = maxInk / 100.0;
  ms.linearise = profile.ReadBool(sec, "Linearise", false);

  std::string sets = profile.ReadString(sec, "Primary_Hue_Shifts", "");
  if (!ini::Trim(sets).empty()) {
    for (std::string_view item : Split(sets, ',')) {
      std::string name = Upper(ini::Trim(item));
      // Only the sets the driver looks for, named as it names them: the
      // intents' GMA_0 .. GMA_20, and GAM_0, the set a job uses once the
      // profile is chosen.
      bool known = name == "GAM_0";
      for (int n = 0; n <= gamut::kMaxGmaSection && !known; ++n)
        known = name == "GMA_" + std::to_string(n);
      if (!known)
        return fail("Primary_Hue_Shifts must list sections GMA_0 to GMA_" +
                    std::to_string(gamut::kMaxGmaSection) + " or GAM_0, not \"" +
                    std::string(ini::Trim(item)) + "\"");
      // A set named twice is kept once, at its first place, so its shifts are not requested twice.
      if (std::find(ms.hueShiftSets.begin(), ms.hueShiftSets.end(), name) == ms.hueShiftSets.end())
        ms.hueShiftSets.push_back(name);
    }
  }
  std::string amount = profile.ReadString(sec, "Primary_Hue_Amount", "");
  if (!ini::Trim(amount).empty()) {
    auto v = ini::ParseFloat(amount);
    if (!v || !(*v >= 0.0 && *v <= 1.0)) return fail("Primary_Hue_Amount must lie between 0 and 1");
    ms.hueShiftAmount = *v;
  }

  std::string cgats = profile.ReadString(sec, "CGATS", "");
  std::string target = profile.ReadString(sec, "Target", "");
  if (!target.empty() && cgats.empty())
    return fail("Target needs the measurement of the sheet in CGATS");
  if (!cgats.empty()) {
    std::filesystem::path path(cgats);
    // Relative paths are taken from the profile's folder, so the result does not depend on the
    // working directory.
    if (path.is_relative()) path = profileFolder / path;
    CgatsResult table = ReadCgats(path);
    if (!table.table) return fail("measurement file " + path.string() + ": " + table.error);
    if (!target.empty()) {
      // The sheet's own record of what each patch carries replaces any ink
      // values the instrument's file has.
      std::filesystem::path targetPath(target);
      if (targetPath.is_relative()) targetPath = profileFolder / targetPath;
      CgatsResult targetTable = ReadCgats(targetPath);
      if (!targetTable.table)
        return fail("target file " + targetPath.string() + ": " + targetTable.error);
      JoinResult joined = JoinTargetAndMeasurement(*targetTable.table, *table.table);
      if (!joined.table) return fail("target file " + targetPath.string() + ": " + joined.error);
      // From here on the joined table stands in for the raw measurement, so the ink columns read
      // below are those of the join.
      table.table = std::move(joined.table);
      ms.unmeasuredTargetPatches = joined.unmeasured;
    }
    // Appends to the patches from the keys. A solid given in both places is therefore averaged by
    // the fit, and neither source overrides the other.
    if (std::string why = PatchesFromCgats(*table.table, inks, ms.measurements.patches);
        !why.empty())
      return fail("measurement file " + path.string() + ": " + why);
  }
  // Must stay last, because inks refers to the string inside ms.
  result.section = std::move(ms);
  return result;
}

}  // namespace kv::compiler

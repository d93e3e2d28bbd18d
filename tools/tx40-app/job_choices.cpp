/*
 * Turns a job's IPP attributes into driver settings in two steps. ChoicesFor checks the request
 * against the keyword tables, the device's resolutions and the offered profiles, and fills
 * optional fields; SettingsEdits then writes the fields that are set as name and value text. An
 * empty optional means that the settings keep their own value, so an unknown keyword is refused
 * with an error rather than left unset. The tables are constant and nothing is remembered between
 * calls.
 */
#include "tools/tx40-app/job_choices.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "Drivers/print_core/ini/ini_file.h"

namespace tx40app {
namespace {

// The profile ink-set names of the driver, written as IPP keywords.
constexpr Keyword kInkSets[] = {{"cmyk", 0},           {"cmyk-orgr", 1},      {"cmyk-lclm", 2},
                                {"cmyk-orgr-lclm", 3}, {"cmyk-lclm-mcmm", 4}, {"cmyk-orgrrb", 5}};
constexpr Keyword kDithers[] = {{"error-diffusion", 0}, {"bayer", 1},
                                {"dispersed-dot", 2},   {"clustered-dot", 3},
                                {"custom-screen", 4},   {"multi-custom-screen", 5}};
// IPP's intents onto the profile's gamut-mapping sets: the colorimetric ones
// keep in-gamut colours where they are ("Accurate"), perceptual compresses
// the whole gamut as photographs want ("Photo").
constexpr Keyword kIntents[] = {
    {"perceptual", 3}, {"relative", 1}, {"relative-bpc", 1}, {"absolute", 1}, {"saturation", 2}};

std::string Number(double v) {
  return kv::ini::FormatGeneral(v);
}

}  // namespace

// The indices rely on kResolutions being ordered lowest first: Draft gives 300x600 and High
// 1200x600. Normal leaves the switch for the return below it, 600x600.
Resolution ResolutionForQuality(Quality quality) {
  switch (quality) {
    case Quality::Draft:
      return kResolutions[0];
    case Quality::High:
      return kResolutions[2];
    case Quality::Normal:
      break;
  }
  return kResolutions[1];
}

// Both axes must match exactly: 300x600 is found, 600x300 is not.
std::optional<Resolution> SupportedResolution(std::int32_t x, std::int32_t y) {
  for (const Resolution &r : kResolutions)
    if (r.x == x && r.y == y) return r;
  return std::nullopt;
}

std::span<const Keyword> InkSetKeywords() {
  return kInkSets;
}
std::span<const Keyword> DitherKeywords() {
  return kDithers;
}
std::span<const Keyword> IntentKeywords() {
  return kIntents;
}

// The comparison is case-sensitive. Callers must test for nullopt and not for zero, because 0 is a
// real value, such as "cmyk".
std::optional<std::int32_t> ValueOf(std::span<const Keyword> table, std::string_view keyword) {
  for (const Keyword &k : table)
    if (k.keyword == keyword) return k.value;
  return std::nullopt;
}

// Where keywords share a value the first in the table wins: intent 1 gives "relative", not
// "relative-bpc" or "absolute".
std::string_view KeywordOf(std::span<const Keyword> table, std::int32_t value) {
  for (const Keyword &k : table)
    if (k.value == value) return k.keyword;
  return {};
}

// Works byte by byte without the locale, so a two-byte UTF-8 letter becomes two dashes. "Glossy
// (A4)" becomes "glossy--a4-".
std::string ProfileKeyword(std::string_view fileStem) {
  std::string k;
  for (char c : fileStem) {
    const char l = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const bool plain =
        (l >= 'a' && l <= 'z') || (l >= '0' && l <= '9') || l == '.' || l == '_' || l == '-';
    k.push_back(plain ? l : '-');
  }
  return k;
}

std::vector<ProfileChoice> FindProfiles(const std::string &folder) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> byKeyword;
  std::vector<fs::path> files;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends,
  // with whatever was found until then.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path &p = it->path();
    if (kv::ini::FoldCase(p.extension().string()) != ".icc") continue;
    // Kept apart from ec, so that an entry whose type cannot be read is skipped without ending the
    // walk.
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    files.push_back(p);
  }
  // Directory order is arbitrary; the first by name wins a shared keyword.
  std::sort(files.begin(), files.end());
  // emplace leaves an existing key alone, which is why the sort must come first: "A B.icc" and
  // "a-b.icc" both give "a-b", and the former is kept. The map also puts the result in keyword
  // order.
  for (const fs::path &p : files) byKeyword.emplace(ProfileKeyword(p.stem().string()), p.string());
  std::vector<ProfileChoice> out;
  for (auto &[k, path] : byKeyword) out.push_back({k, path});
  return out;
}

std::vector<std::pair<std::string, std::string>> SettingsEdits(const JobChoices &c) {
  std::vector<std::pair<std::string, std::string>> e;
  if (c.resolution) {
    e.emplace_back("ResolutionX", std::to_string(c.resolution->x));
    e.emplace_back("ResolutionY", std::to_string(c.resolution->y));
  }
  if (c.inkSet) e.emplace_back("InkSet", std::to_string(*c.inkSet));
  if (c.ditherMethod) e.emplace_back("DitherMethod", std::to_string(*c.ditherMethod));
  if (c.media) {
    e.emplace_back("RollMedia", c.media->roll ? "true" : "false");
    // A roll changes only RollMedia; the page size fields are written for sheets alone.
    if (!c.media->roll) {
      e.emplace_back("PageWidth", Number(c.media->widthMm));
      e.emplace_back("PageHeight", Number(c.media->lengthMm));
    }
  }
  // Written for every job, since cut is a plain bool with no unset state.
  e.emplace_back("CutMedia", c.cut ? "true" : "false");
  return e;
}

// `error` must not be null: it is written without a check, though only on the paths that return
// nullopt.
std::optional<JobChoices> ChoicesFor(const JobAttributes &a,
                                     const std::vector<ProfileChoice> &profiles,
                                     std::string *error) {
  JobChoices c;
  if (a.resolution) {
    c.resolution = SupportedResolution(a.resolution->x, a.resolution->y);
    if (!c.resolution) {
      *error = "printer-resolution " + std::to_string(a.resolution->x) + "x" +
               std::to_string(a.resolution->y) + "dpi is not one of the device's";
      return std::nullopt;
    }
  } else if (a.quality) {
    c.resolution = ResolutionForQuality(*a.quality);
  }
  c.media = a.media;
  c.monochrome = a.monochrome;
  // Returns true with the field still unset for an empty value or "default", and false only for a
  // keyword that the table lacks.
  const auto keyword = [&](std::span<const Keyword> table, const std::string &value,
                           const char *attribute, std::optional<std::int32_t> &field) {
    if (value.empty() || value == kKeepKeyword) return true;
    field = ValueOf(table, value);
    if (!field) *error = std::string(attribute) + " \"" + value + "\" is not supported";
    return field.has_value();
  };
  if (!keyword(InkSetKeywords(), a.inkSet, "tx40-ink-set", c.inkSet)) return std::nullopt;
  if (!keyword(DitherKeywords(), a.dither, "tx40-dither", c.ditherMethod)) return std::nullopt;
  if (!a.intent.empty() && a.intent != kAutoIntent &&
      !keyword(IntentKeywords(), a.intent, "print-rendering-intent", c.intent))
    return std::nullopt;
  if (!a.profile.empty() && a.profile != kKeepKeyword) {
    // Relies on the keywords being unique, as FindProfiles makes them; with duplicates the last
    // one would be taken.
    for (const ProfileChoice &p : profiles)
      if (p.keyword == a.profile) c.profilePath = p.path;
    if (!c.profilePath) {
      *error = "tx40-profile \"" + a.profile + "\" is not one of the printer's profiles";
      return std::nullopt;
    }
  }
  if (a.cut == "on") {
    c.cut = true;
  } else if (a.cut == "off") {
    c.cut = a.trim;
  } else if (a.cut.empty()) {
    c.cut = true;
  } else {
    *error = "tx40-cut \"" + a.cut + "\" is not supported (on, off)";
    return std::nullopt;
  }
  return c;
}

// The weights add up to 1000, so equal channels come back unchanged and white stays 255, within
// the byte. Pure red gives 299 * 255 = 76245, plus 500 is 76745, so 76.
std::uint8_t GreyOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // 299/587/114 per thousand, rounded half up in integers.
  const std::uint32_t v = 299u * r + 587u * g + 114u * b;
  return static_cast<std::uint8_t>((v + 500u) / 1000u);
}

}  // namespace tx40app

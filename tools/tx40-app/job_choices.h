#pragma once
// What a print job asks of the driver, in the driver's own terms: the IPP
// attributes of the printer application (print-quality, printer-resolution,
// print-color-mode, print-rendering-intent, media, finishings and the
// tx40-* vendor attributes) turned into changes of the settings record.
// Plain values and tables only, so every mapping is tested without a server.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tx40app {

struct Resolution {
  std::int32_t x = 0, y = 0;
  bool operator==(const Resolution &) const = default;
};

// The device's three print modes, lowest first: what printer-resolution-
// supported lists and what print-quality draft, normal and high choose.
inline constexpr Resolution kResolutions[] = {{300, 600}, {600, 600}, {1200, 600}};

enum class Quality { Draft, Normal, High };
Resolution ResolutionForQuality(Quality quality);
// One of kResolutions, else nullopt.
std::optional<Resolution> SupportedResolution(std::int32_t x, std::int32_t y);

// Keyword <-> number tables of the vendor attributes.
struct Keyword {
  std::string_view keyword;
  std::int32_t value;
};
// tx40-ink-set: the settings' InkSet 0..5.
std::span<const Keyword> InkSetKeywords();
// tx40-dither: the settings' DitherMethod 0..5.
std::span<const Keyword> DitherKeywords();
// print-rendering-intent: the profile's gamut-mapping set by its "RI#"
// (0 Default, 1 Accurate, 2 Saturation, 3 Photo). "auto" is absent: it keeps
// the gamut mapping the settings already hold.
std::span<const Keyword> IntentKeywords();

std::optional<std::int32_t> ValueOf(std::span<const Keyword> table, std::string_view keyword);
// The keyword of a value; empty when the table has none.
std::string_view KeywordOf(std::span<const Keyword> table, std::int32_t value);

// A profile offered by tx40-profile: its keyword (the file name's stem,
// lower-cased, every character outside [a-z0-9._-] made '-') and its path.
struct ProfileChoice {
  std::string keyword;
  std::string path;
};
std::string ProfileKeyword(std::string_view fileStem);
// The *.icc files of a folder, sorted by keyword; the first of two that
// share a keyword wins. An unreadable or missing folder gives none.
std::vector<ProfileChoice> FindProfiles(const std::string &folder);

// A media size in millimetres; length 0 = endless roll.
struct Media {
  double widthMm = 0, lengthMm = 0;
  bool roll = false;
};

// Everything a job may change; unset fields keep the settings' own value.
struct JobChoices {
  std::optional<std::string> profilePath;  // applied first, as a profile manager does
  std::optional<Resolution> resolution;
  std::optional<std::int32_t> inkSet;
  std::optional<std::int32_t> ditherMethod;
  std::optional<std::int32_t> intent;  // "RI#"
  std::optional<Media> media;
  bool cut = true;          // send the artwork's cut contours
  bool monochrome = false;  // print-color-mode monochrome: rows printed as their grey
};

// A job's attributes as the printer application reads them: the standard
// ones only when the request carried them, the vendor keywords from the
// request or else the printer's defaults.
struct JobAttributes {
  std::optional<Resolution> resolution;              // printer-resolution
  std::optional<Quality> quality;                    // print-quality
  std::optional<Media> media;                        // media or media-col
  bool monochrome = false;                           // print-color-mode monochrome
  bool trim = false;                                 // finishings trim
  std::string inkSet, dither, profile, intent, cut;  // keywords; empty = not given
};

// Keyword values besides the tables: "default" keeps the settings' own
// ink set, halftone or profile; "auto" keeps their gamut mapping.
inline constexpr std::string_view kKeepKeyword = "default";
inline constexpr std::string_view kAutoIntent = "auto";

// The job's choices, or nullopt with the reason (an unknown keyword or a
// resolution the device does not have). A printer-resolution wins over a
// print-quality. The knife cuts with tx40-cut "on" (or not given); with
// "off" only when finishings trim asks for it, the one cut request that
// passes a CUPS queue.
std::optional<JobChoices> ChoicesFor(const JobAttributes &attributes,
                                     const std::vector<ProfileChoice> &profiles,
                                     std::string *error);

// "Name=value" edits for the settings fields (the names kvhost settings
// uses), in the order they are applied; the profile and the intent are not
// fields and are applied apart.
std::vector<std::pair<std::string, std::string>> SettingsEdits(const JobChoices &choices);

// The grey (Rec. 601 luma, rounded) that print-color-mode monochrome prints
// for an RGB pixel.
std::uint8_t GreyOf(std::uint8_t r, std::uint8_t g, std::uint8_t b);

}  // namespace tx40app

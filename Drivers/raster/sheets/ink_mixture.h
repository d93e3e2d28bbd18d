#pragma once
// "Calc Ink Mixture": what one ink-code pixel becomes on the printer, as the
// row separation turns it into inks.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace kv::raster {

struct InkMixtureQuery {
  int v0 = 0, v1 = 0, v2 = 0, code = 0;  // clamped to 0..255
  double gamma = 0;                      // 0 = the profile's own curves
};
// Reads "ix iy iz [im] gamma" (commas or spaces between). nullopt-like:
// returns the message to show when the text cannot be used; an empty answer
// gives an empty message (nothing to do).
std::variant<InkMixtureQuery, std::string> ParseInkMixture(std::string_view answer);

// The text shown: the pixel, then the eight amounts (255 = full ink).
// amounts: cyan, magenta, yellow, black, orange, green, red, blue.
std::string FormatInkMixture(const InkMixtureQuery &q, const std::array<int, 8> &amounts);

// The whole calculation with the curves and black generation the colour
// engine has loaded; codes that name no inks give a message instead.
std::string CalcInkMixture(const InkMixtureQuery &q);
// Whether the query's code names inks at all (spot codes 127 and 255 do not).
bool InkMixtureNamesInks(const InkMixtureQuery &q);

}  // namespace kv::raster

#pragma once
// The six-ink swatch list of the profile sheet the profile service measures:
// a ramp of every ink and of the pairs of cyan, magenta and yellow, every
// combination of black, cyan, magenta and yellow at three levels, and the
// solids of every ink combination, 18 places to a sheet row.
#include <string>
#include <vector>

namespace kv::dialogs::profile_service {

inline constexpr std::size_t kBuiltinSwatchCount = 335;
inline constexpr const char *kSpacerLine = "0,0,0,0,0,0, S,100.00,100.00,100.00,FFFFFF";
inline constexpr const char *kPaperLine = "00,00,00,00,00,00, C,79.48,82.35,70.61,CEE7FA";

// Lines of "K,C,M,Y,O,G, C,,,," (hexadecimal amounts); combinations over
// 765 have every ink but black scaled down to fit.
const std::vector<std::string> &BuiltinSwatches();

}  // namespace kv::dialogs::profile_service

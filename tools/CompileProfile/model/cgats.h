#pragma once
// CGATS.17 measurement files as spectrophotometer software writes them:
// keyword lines, then a data format (the field names) and the data sets,
//   CGATS.17
//   NUMBER_OF_FIELDS 8
//   BEGIN_DATA_FORMAT
//   SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B
//   END_DATA_FORMAT
//   NUMBER_OF_SETS 2
//   BEGIN_DATA
//   1 0 0 0 0 95.1 0.4 -2.9
//   2 100 0 0 0 54.2 -36.8 -50.4
//   END_DATA
// Only the first table of a file is read. Values may be quoted; "#" starts
// a comment.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::compiler {

// A chart of a few thousand patches is large; these bound what a damaged or
// foreign file can make us allocate.
inline constexpr std::uintmax_t kMaxCgatsFileBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxCgatsFields = 512;
inline constexpr std::size_t kMaxCgatsSets = 100000;

struct CgatsTable {
  std::vector<std::string> fields;             // upper case
  std::vector<std::vector<std::string>> sets;  // each has fields.size() values

  // Column of a field name (any case), or nullopt.
  std::optional<std::size_t> Field(std::string_view name) const;
};

struct CgatsResult {
  std::optional<CgatsTable> table;
  std::string error;  // why there is no table
};

CgatsResult ParseCgats(std::string_view text);
CgatsResult ReadCgats(const std::filesystem::path &path);

}  // namespace kv::compiler

#pragma once
// The profile browser's catalogue: the colour profiles of the profiles
// folder, their five search values written alike, the filter choices and
// the tree printer > media > ink > ink set > resolution > profile.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::dialogs {

inline constexpr int kCatalogueLevels = 5;  // printer, media, ink, ink set, resolution
inline constexpr std::array<std::string_view, kCatalogueLevels> kFilterLabels = {
    "Printer type", "Media Type", "Ink Type", "Ink Set", "Resolution"};
inline constexpr std::array<std::string_view, kCatalogueLevels> kFilterAll = {
    "All Printers", "All Media", "All Inks", "All InkSets", "All Resolutions"};
inline constexpr std::string_view kMatchingFormat = "Matching Profiles: %d profiles found";

// Lower case, then upper case for the first character and every one after a
// blank, double quote, apostrophe, opening parenthesis, hyphen or full stop.
std::string TitleCase(std::string_view text);
std::string UpperCase(std::string_view text);

struct CatalogueEntry {
  std::filesystem::path path;
  std::array<std::string, kCatalogueLevels> values;  // normalised
  std::string description;                           // the leaf's text
};

// Every "*.icc" (any case) of the folder whose "Profile_Catagory" is "CLR"
// and whose five values are all there, in file-name order (case ignored).
std::vector<CatalogueEntry> ScanProfileFolder(const std::filesystem::path &folder);

// Each filter's choices: its "All ..." entry, then the values in the order
// first met.
std::array<std::vector<std::string>, kCatalogueLevels> FilterChoices(
    const std::vector<CatalogueEntry> &entries);

struct TreeNode {
  std::string text;
  int level = 0;               // 0 ... 4 inner nodes, 5 a profile
  int parent = -1;             // index into the node list; -1 at the top
  std::filesystem::path path;  // profiles only
};

// selection[i]: the filter's chosen text; its "All ..." entry (or "")
// matches everything.
std::vector<TreeNode> BuildProfileTree(const std::vector<CatalogueEntry> &entries,
                                       const std::array<std::string, kCatalogueLevels> &selection);
int CountProfiles(const std::vector<TreeNode> &tree);

// Whether the profile's separation table file exists (the "CIECAM97LUT" it
// names, beside it when bare, else its own name with ".LUT").
bool ProfileCompiled(const std::filesystem::path &profile);

}  // namespace kv::dialogs

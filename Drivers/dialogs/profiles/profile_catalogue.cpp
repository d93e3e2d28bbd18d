/*
 * Turns the .icc files of a folder into the choices and tree rows a profile browser can show.
 * ScanProfileFolder reads each file as ini text and normalises its search values; FilterChoices
 * and BuildProfileTree then compare those strings exactly, so both rely on the casing settled in
 * the scan. No state is kept between calls, and ProfileCompiled asks the disk afresh.
 */
#include "Drivers/dialogs/profiles/profile_catalogue.h"

#include <algorithm>
#include <cctype>

#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {
namespace {

// The step through unsigned char matters: tolower is undefined for a negative char, which a byte
// above 127 can be.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char &c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool IsIcc(const std::filesystem::path &p) {
  return Lower(p.extension().string()) == ".icc";
}

}  // namespace

// One flag remembers that the next character opens a word: "PHOTO-paper (MATTE)" becomes
// "Photo-Paper (Matte)".
std::string TitleCase(std::string_view text) {
  std::string out = Lower(text);
  bool start = true;
  for (char &c : out) {
    if (start) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    start = c == ' ' || c == '"' || c == '\'' || c == '(' || c == '-' || c == '.';
  }
  return out;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char &c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::vector<CatalogueEntry> ScanProfileFolder(const std::filesystem::path &folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A folder that can't be opened sets ec and gives an empty list instead of an exception.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && IsIcc(it->path())) files.push_back(it->path());
  // Directory order is unspecified; sorting here fixes the order in which filter choices and tree
  // nodes are first met.
  std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) {
    return Lower(a.filename().string()) < Lower(b.filename().string());
  });
  std::vector<CatalogueEntry> out;
  for (const auto &file : files) {
    const ini::IniFile doc = ini::IniFile::Load(file);
    if (UpperCase(doc.ReadString("Search Info", "Profile_Catagory", "")) != "CLR") continue;
    CatalogueEntry e;
    e.path = file;
    e.values = {TitleCase(doc.ReadString("Search Info", "PRN_Catagory", "")),
                TitleCase(doc.ReadString("Search Info", "MEDIA_Catagory", "")),
                TitleCase(doc.ReadString("Search Info", "INK_Catagory", "")),
                UpperCase(doc.ReadString("Search Info", "INK_Set", "")),
                TitleCase(doc.ReadString("Search Info", "Output_Catagory", ""))};
    // BuildProfileTree needs a text on every level, so one blank value drops the profile.
    if (std::any_of(e.values.begin(), e.values.end(),
                    [](const std::string &v) { return v.empty(); }))
      continue;
    e.description = doc.ReadString("Profile Info", "Profile_Desc", file.stem().string());
    if (e.description.empty()) e.description = file.stem().string();
    out.push_back(std::move(e));
  }
  return out;
}

std::array<std::vector<std::string>, kCatalogueLevels> FilterChoices(
    const std::vector<CatalogueEntry> &entries) {
  std::array<std::vector<std::string>, kCatalogueLevels> out;
  for (int i = 0; i < kCatalogueLevels; ++i)
    out[static_cast<std::size_t>(i)].emplace_back(kFilterAll[static_cast<std::size_t>(i)]);
  for (const CatalogueEntry &e : entries)
    for (std::size_t i = 0; i < kCatalogueLevels; ++i)
      if (std::find(out[i].begin(), out[i].end(), e.values[i]) == out[i].end())
        out[i].push_back(e.values[i]);
  return out;
}

// Parents are indices into the same list and are pushed before their children. The first profile
// adds nodes 0 to 4 and leaf 5; a second one sharing only printer and media hangs its ink node 6
// under node 1, then adds 7, 8 and leaf 9. A branch's nodes therefore need not be adjacent.
std::vector<TreeNode> BuildProfileTree(const std::vector<CatalogueEntry> &entries,
                                       const std::array<std::string, kCatalogueLevels> &selection) {
  std::vector<TreeNode> tree;
  for (const CatalogueEntry &e : entries) {
    bool listed = true;
    for (std::size_t i = 0; i < kCatalogueLevels; ++i)
      if (!selection[i].empty() && selection[i] != kFilterAll[i] && selection[i] != e.values[i])
        listed = false;
    if (!listed) continue;
    int parent = -1;
    for (int level = 0; level < kCatalogueLevels; ++level) {
      const std::string &text = e.values[static_cast<std::size_t>(level)];
      int found = -1;
      // The parent is compared as well as the text, so the same media under two printers gets a
      // node under each.
      for (std::size_t n = 0; n < tree.size(); ++n)
        if (tree[n].parent == parent && tree[n].level == level && tree[n].text == text)
          found = static_cast<int>(n);
      if (found < 0) {
        tree.push_back({text, level, parent, {}});
        found = static_cast<int>(tree.size() - 1);
      }
      parent = found;
    }
    // Leaves are added without a search: two profiles with the same description stay two rows, and
    // CountProfiles counts both.
    tree.push_back({e.description, kCatalogueLevels, parent, e.path});
  }
  return tree;
}

int CountProfiles(const std::vector<TreeNode> &tree) {
  return static_cast<int>(std::count_if(
      tree.begin(), tree.end(), [](const TreeNode &n) { return n.level == kCatalogueLevels; }));
}

bool ProfileCompiled(const std::filesystem::path &profile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(profile, ec)) return false;
  const std::filesystem::path table = gamut::ProfileTablePath(profile, ini::IniFile::Load(profile));
  return !table.empty() && std::filesystem::is_regular_file(table, ec);
}

}  // namespace kv::dialogs

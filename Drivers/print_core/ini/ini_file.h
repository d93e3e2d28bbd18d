#pragma once
// INI text files as profiles, screen lists and settings files use them:
// section and key names compare without regard to case, the first occurrence
// wins, values are trimmed. Writes change one line in place and keep every
// other line (comments, order, duplicates) exactly as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::ini {

// Profiles run to a few hundred kilobytes; anything far beyond that is not an
// INI file of ours and is refused before it is read into memory.
inline constexpr std::uintmax_t kMaxIniFileBytes = 64u * 1024u * 1024u;

class IniFile {
 public:
  IniFile() = default;
  // A missing, unreadable or oversized file gives an empty document.
  static IniFile Load(const std::filesystem::path &path);
  static IniFile Parse(std::string_view text);

  bool HasSection(std::string_view section) const;
  // Raw (trimmed) value of the first matching key in the first matching section.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // Key names of a section in file order (first section of that name); a
  // name repeated in the section is listed once, as first spelt.
  std::vector<std::string> Keys(std::string_view section) const;
  // Section names in file order; a repeated name is listed once.
  std::vector<std::string> Sections() const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // Decimal or "0x" hexadecimal; anything else gives the fallback.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // Full stop as the decimal separator, whatever the locale.
  double ReadFloat(std::string_view section, std::string_view key, double fallback) const;
  // "1"/"0", "true"/"false", "yes"/"no" (any case); else the fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // In-place writes: replace the first matching key's line, else append the
  // key to the first matching section, else append a new section.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // General format with up to 15 significant digits ("0.85", "320").
  void WriteFloat(std::string_view section, std::string_view key, double value);
  // Removes every line of the first matching section (header included).
  void EraseSection(std::string_view section);

  std::string Text() const;
  // Writes the whole text to a temporary file and renames it over path.
  bool Save(const std::filesystem::path &path) const;

 private:
  // A document is a run of sections; the lines before the first header form
  // a section without a header that lookups never reach. Each section keeps
  // its own lines and an index of its keys, so a write that adds a line only
  // touches its own section and no lookup ever scans the file.
  struct Section {
    bool hasHeader = false;
    std::string header;                                 // the header line as written
    std::string name;                                   // trimmed name as spelt
    std::string folded;                                 // lower-case trimmed name
    std::vector<std::string> lines;                     // lines after the header, as written
    std::unordered_map<std::string, std::size_t> keys;  // folded key -> first line
    std::vector<std::string> keyOrder;                  // first spelling, file order
    std::size_t insertAt = 0;                           // one past the last key line
  };
  const Section *FindSection(std::string_view section) const;
  Section *FindSection(std::string_view section);
  void IndexSections();
  static void IndexLine(Section &s, std::size_t lineNo);

  std::vector<Section> sections_;
  std::unordered_map<std::string, std::size_t> sectionIndex_;  // folded name -> first
  bool trailing_newline_ = true;
  std::string newline_ = "\r\n";
};

// One-shot helpers in the manner of the private-profile calls: each opens,
// reads or changes, and closes the file within the call.
std::string ReadIniString(const std::filesystem::path &file, std::string_view section,
                          std::string_view key, std::string_view fallback);
bool WriteIniString(const std::filesystem::path &file, std::string_view section,
                    std::string_view key, std::string_view value);

// Formats a double the way the driver writes numbers into profiles.
std::string FormatGeneral(double value, int significant = 15);
// Parses a number with a full stop as decimal separator; nullopt if not one.
std::optional<double> ParseFloat(std::string_view text);
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ASCII case folding and blank trimming as the INI layer applies them.
std::string FoldCase(std::string_view text);
std::string_view Trim(std::string_view text);

}  // namespace kv::ini

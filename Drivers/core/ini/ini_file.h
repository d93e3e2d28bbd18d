#pragma once
// INI text files as profiles, screen lists and settings files use them:
// section and key names compare without regard to case, the first occurrence
// wins, values are trimmed. Writes change one line in place and keep every
// other line (comments, order, duplicates) exactly as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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
  // Key names of a section in file order (first section of that name).
  std::vector<std::string> Keys(std::string_view section) const;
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
  struct Line;
  std::vector<std::string> lines_;
  bool trailing_newline_ = true;
  std::string newline_ = "\r\n";
  friend struct IniIndex;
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

}  // namespace kv::ini

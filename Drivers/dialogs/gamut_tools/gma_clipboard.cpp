/*
 * Renders a mapping record as INI text for the clipboard and writes an edited record into a
 * profile. The write path first reduces the section name to its number, and touches the record
 * only once that has succeeded.
 */
#include "Drivers/dialogs/gamut_tools/gma_clipboard.h"

#include <charconv>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/dialogs/gamut_tools/gma_files.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs::gamut_tools {

std::string GmaClipboardText(const TGmaRecord &record) {
  std::string t = "[GMA_0]\r\n";
  t += "DESC=" + GetShortString(record.Description) + "\r\n";
  t += "RI#=" + std::to_string(record.RenderingIntent) + "\r\n";
  t += "GMA=" + gamut::FormatGmaList(record.Values, 6) + "\r\n";
  for (int n = 0; n < 12; ++n)
    t += "H#" + std::to_string(n) + "=" + gamut::FormatGmaList(record.Hues[n].HueValues, 10) +
         "\r\n";
  return t;
}

std::optional<int> WritableGmaSection(std::string_view section) {
  const std::string s = ini::FoldCase(ini::Trim(section));
  // Four characters of prefix plus one or two digits give the 5 or 6 allowed here.
  if (s.size() < 5 || s.size() > 6 || s.compare(0, 4, "gma_") != 0) return std::nullopt;
  const std::string_view digits(s.data() + 4, s.size() - 4);
  if (digits.size() > 1 && digits[0] == '0') return std::nullopt;  // "GMA_01" is another section
  int n = -1;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The parse must reach the end of the text, or "GMA_1x" would pass as section 1.
  if (r.ec != std::errc{} || r.ptr != digits.data() + digits.size()) return std::nullopt;
  if (n < 0 || n > gamut::kMaxGmaSection) return std::nullopt;
  return n;
}

bool WriteGmaToProfile(TGmaRecord &record, std::string_view description, int intent,
                       std::string_view section, const std::string &profilePath) {
  const auto n = WritableGmaSection(section);
  if (!n) return false;
  SetShortString(record.Description, std::string(description.substr(0, kMaxDescriptionChars)));
  record.RenderingIntent = intent;
  // The name is rebuilt from the number, so " gma_3 " is written as "GMA_3" and not as a second
  // spelling.
  return gamut::GmaWrite(record, "GMA_" + std::to_string(*n), profilePath);
}

}  // namespace kv::dialogs::gamut_tools

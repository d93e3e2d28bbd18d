/*
 * Converts a 256-entry byte table from and to comma-separated text. Parsing works on a local table
 * and copies it out only after the last entry has proved to be a number.
 */
#include "Drivers/Gamut/colour/blackgen/table_list.h"

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::gamut {

Table256 IdentityTable() {
  Table256 t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<std::uint8_t>(i);
  return t;
}

TableListResult ParseTableList(std::string_view text, Table256 &out) {
  // Count first: a list of the wrong length is ignored whatever it holds.
  std::size_t entries = 1;
  for (char c : text)
    if (c == ',') ++entries;
  if (entries != 256) return TableListResult::Unused;

  Table256 parsed{};
  std::size_t start = 0;
  for (int i = 0; i < 256; ++i) {
    std::size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    auto value = ini::ParseInteger(text.substr(start, end - start));
    if (!value) {
      out = IdentityTable();
      return TableListResult::NotANumber;
    }
    // Wraps modulo 256: 256 becomes 0 and -1 becomes 255.
    parsed[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(*value) & 0xFFu);
    // After the last entry this lies past the end of the text, but the loop is over by then.
    start = end + 1;
  }
  out = parsed;
  return TableListResult::Table;
}

std::string FormatTableList(const Table256 &table) {
  std::string s;
  s.reserve(256 * 4);
  for (int i = 0; i < 256; ++i) {
    if (i > 0) s += ',';
    s += std::to_string(table[i]);
  }
  return s;
}

}  // namespace kv::gamut

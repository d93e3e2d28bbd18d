/*
 * Takes a topic from the text in two passes: the INI parser supplies the title, key and PDF value,
 * then a scan over the raw lines finds the section header again and collects the body between the
 * braces. Each early return hands back the fields read so far with an empty body.
 */
#include "Drivers/dialogs/help/help_file.h"

#include <vector>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {
namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Dropping the carriage return here is what lets the exact header and brace comparisons match
    // in CRLF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsSectionLine(std::string_view line) {
  std::string_view t = ini::Trim(line);
  return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

}  // namespace

HelpTopic FindHelpTopic(std::string_view fileText, std::string_view topic) {
  HelpTopic t;
  const ini::IniFile ini = ini::IniFile::Parse(fileText);
  t.title = ini.ReadString(topic, "Title", "");
  t.key = ini.ReadString(topic, "Key", "");
  t.pdf = ini.ReadString(topic, "PDF", "");

  const std::string header = ini::FoldCase("[" + std::string(topic) + "]");
  const std::vector<std::string_view> lines = Lines(fileText);
  std::size_t i = 0;
  while (i < lines.size() && ini::FoldCase(lines[i]) != header) ++i;
  if (i == lines.size()) return t;
  for (++i; i < lines.size() && lines[i] != "{"; ++i)
    if (IsSectionLine(lines[i])) return t;  // the next topic begins: no body
  if (i == lines.size()) return t;
  std::string body;
  // A missing closing brace lets the body run to the end of the text. Blank lines inside are kept,
  // and only the last added newline is removed.
  for (++i; i < lines.size() && lines[i] != "}"; ++i) body.append(lines[i]).push_back('\n');
  if (!body.empty()) body.pop_back();
  t.body = std::move(body);
  return t;
}

}  // namespace kv::dialogs

/*
 * Stores a chart's lines as an INI file and reads such a file back into a name and a list of Lab
 * colours.
 */
#include <system_error>

#include "Drivers/dialogs/gamut_tools/colour_chart.h"
#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs::gamut_tools {

bool WriteChartFile(const std::filesystem::path &path, const std::vector<std::string> &lines) {
  std::string text;
  for (const std::string &line : lines) text += line + "\r\n";
  std::error_code ec;
  // With ec the call does not throw; a folder that could not be made is not reported here, and the
  // result is Save's alone.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return ini::IniFile::Parse(text).Save(path);
}

std::optional<ChartFile> ReadChartFile(const std::filesystem::path &path) {
  const ini::IniFile doc = ini::IniFile::Load(path);
  if (!doc.HasSection(kChartInfoSection) && !doc.HasSection(kChartColoursSection))
    return std::nullopt;
  ChartFile chart;
  chart.name = doc.ReadString(kChartInfoSection, kChartNameKey, "");
  for (const std::string &key : doc.Keys(kChartColoursSection)) {
    const std::string value = doc.ReadString(kChartColoursSection, key, "");
    double v[3];
    std::size_t at = 0;
    int n = 0;
    for (; n < 3; ++n) {
      const std::size_t comma = value.find(',', at);
      const auto part = ini::ParseFloat(value.substr(at, comma - at));
      // A comma must follow the first two numbers and not the third: "1,2" stops at n = 1 and
      // "1,2,3,4" at n = 2, so neither is kept.
      if (!part || (comma == std::string::npos) != (n == 2)) break;
      v[n] = *part;
      at = comma + 1;
    }
    if (n == 3) chart.colours.push_back({key, {v[0], v[1], v[2]}});
  }
  return chart;
}

}  // namespace kv::dialogs::gamut_tools

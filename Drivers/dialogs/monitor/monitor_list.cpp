/*
 * Lists the monitor sections that have a description, then uses that list to propose a name and a
 * section for an added entry. Selections are list indexes, not section numbers: with only sections
 * 0 and 2 described, index 1 is section 2.
 */
#include "Drivers/dialogs/monitor/monitor_list.h"

#include <algorithm>

#include "Drivers/Gamut/colour/preview/monitor_settings.h"

namespace kv::dialogs {

std::vector<MonitorEntry> ReadMonitorList(const ini::IniFile &doc) {
  std::vector<MonitorEntry> list;
  for (int n = 0; n <= gamut::kMaxMonitorSection; ++n) {
    const auto desc = doc.Find(gamut::MonitorSectionName(n), "DESC");
    if (desc && !desc->empty()) list.push_back({n, *desc});
  }
  return list;
}

std::string ProposedMonitorName(const std::vector<MonitorEntry> &list, int selected) {
  if (selected > 0 && selected < static_cast<int>(list.size()))
    return list[static_cast<std::size_t>(selected)].description;
  return "Untitled" + std::to_string(list.size() + 1);
}

int SectionForNewEntry(const std::vector<MonitorEntry> &list, int selected, std::string_view name) {
  // Keeping the name reuses the section, so the entry is replaced rather than doubled.
  if (selected >= 0 && selected < static_cast<int>(list.size()) &&
      list[static_cast<std::size_t>(selected)].description == name)
    return list[static_cast<std::size_t>(selected)].section;
  // Starts at 1, so section 0 is never given out as a free one; with 0, 1 and 3 in use the result
  // is 2.
  for (int n = 1; n <= gamut::kMaxMonitorSection; ++n)
    if (std::none_of(list.begin(), list.end(),
                     [n](const MonitorEntry &e) { return e.section == n; }))
      return n;
  return -1;
}

}  // namespace kv::dialogs

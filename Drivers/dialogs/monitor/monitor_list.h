#pragma once
// The standard monitors of "Monitors.ini": the sections "MON_0" ... "MON_20"
// that have a description. Entries keep their own section numbers, so
// removing a section by hand never makes a later "Add" overwrite another.
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/ini/ini_file.h"

namespace kv::dialogs {

inline constexpr std::string_view kMonitorListFullMessage =
    "The list of monitors is full (20 entries). Edit the list to make room.";
inline constexpr std::string_view kAddMonitorCaption = "Add Settings to List";
inline constexpr std::string_view kAddMonitorPrompt = "Please enter a Description for this Monitor";

struct MonitorEntry {
  int section = 0;  // the n of "MON_n"
  std::string description;
};

std::vector<MonitorEntry> ReadMonitorList(const ini::IniFile &doc);

// What "Add Current to List" proposes: the selected entry's name when one
// other than the first is selected, else "Untitled" + (entries + 1).
std::string ProposedMonitorName(const std::vector<MonitorEntry> &list, int selected);

// Where an added entry goes: the selected entry's own section when the name
// is the selected entry's, else the first number 1 ... 20 no entry uses;
// -1 when all are taken.
int SectionForNewEntry(const std::vector<MonitorEntry> &list, int selected, std::string_view name);

}  // namespace kv::dialogs

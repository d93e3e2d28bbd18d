/*
 * Tests how monitor entries are read from numbered ini sections, which section a new entry is
 * written to, and which command opens the list in an editor. An index into the list is not a
 * section number, because gaps in the numbering are kept; the first two tests guard that
 * difference.
 */
#include "Drivers/dialogs/monitor/monitor_list.h"

#include <gtest/gtest.h>

#include "Drivers/dialogs/monitor/editor_command.h"

namespace {

using namespace kv::dialogs;

TEST(MonitorList, EntriesKeepTheirSectionNumbers) {
  // MON_6 has no DESC and MON_21 lies past the last number, 20, so neither is listed. That leaves
  // index 2 standing for section 5.
  const auto doc = kv::ini::IniFile::Parse(
      "[MON_0]\nDESC=Current\n[MON_2]\nDESC=B\n[MON_5]\nDESC=C\n[MON_6]\nRG=2\n[MON_21]\nDESC=Z\n");
  const auto list = ReadMonitorList(doc);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].section, 2);
  EXPECT_EQ(list[2].section, 5);
  EXPECT_EQ(list[2].description, "C");
  struct Case {
    int selected;
    std::string name;
    int section;
  } cases[] = {
      {2, "C", 5},        // the selected entry's own name: its own section
      {2, "New", 1},      // a new name: the first unused number
      {0, "Current", 0},  // the first entry by name is overwritten in place
      {-1, "C", 1},       // nothing selected: always new
  };
  for (const Case &c : cases)
    EXPECT_EQ(SectionForNewEntry(list, c.selected, c.name), c.section) << c.name;
  EXPECT_EQ(ProposedMonitorName(list, 2), "C");
  EXPECT_EQ(ProposedMonitorName(list, 0), "Untitled4");
}

// With 1 to 20 all taken a new name gets -1, which a caller must check before it builds a section
// name from the result.
TEST(MonitorList, AFullListIsRefused) {
  std::string text = "[MON_0]\nDESC=Current\n";
  for (int n = 1; n <= 20; ++n)
    text += "[MON_" + std::to_string(n) + "]\nDESC=M" + std::to_string(n) + "\n";
  const auto list = ReadMonitorList(kv::ini::IniFile::Parse(text));
  ASSERT_EQ(list.size(), 21u);
  EXPECT_EQ(SectionForNewEntry(list, 3, "Another"), -1);
  EXPECT_EQ(SectionForNewEntry(list, 3, "M3"), 3) << "overwriting stays possible";
}

TEST(EditorCommand, OpenerThenVisualThenEditorNeverAShell) {
  const std::string path = "/home/u/.config/Kelvastor/Monitors.ini; rm -rf ~";
  // Stands in for the search for installed programs and finds xdg-open or nothing, so the first
  // case shows that the opener wins even when both editors are set.
  auto have = [](bool opener) {
    return [opener](std::string_view name) { return opener && name == "xdg-open"; };
  };
  // The path is always a single last argument, whatever blanks or semicolons it holds, while the
  // editor text is split into words. With nothing to run the list is empty.
  struct Case {
    bool opener;
    std::string visual, editor;
    std::vector<std::string> argv;
  } cases[] = {
      {true, "gedit", "vi", {"xdg-open", path}},
      {false, "code --wait", "vi", {"code", "--wait", path}},
      {false, "", "\"/opt/my editor/ed\"", {"/opt/my editor/ed", path}},
      {false, "", "", {}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(EditorCommand(path, c.visual, c.editor, have(c.opener)), c.argv) << c.visual;
}

}  // namespace

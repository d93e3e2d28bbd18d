/*
 * Checks the queue list that is built from a print server's listing and a stored printer index.
 * The selected entry must lead back to that same index, even when the queue it named is no longer
 * there.
 */
#include "Drivers/dialogs/settings/queue_list.h"

#include <gtest/gtest.h>

namespace kv::dialogs {
namespace {

// "beta" is the default both by its flag and by defaultIndex.
platform::QueueListing Listing() {
  platform::QueueListing l;
  l.ok = true;
  l.queues = {{"alpha", "", false, true}, {"beta", "", true, true}, {"gamma", "", false, true}};
  l.defaultIndex = 1;
  return l;
}

TEST(QueueList, SelectionIsThePrinterIndexOfTheSameList) {
  struct Case {
    std::int32_t index;
    int selected;
    bool gone;
    std::size_t entries;
  };
  // -1 stands for the default queue and adds nothing. Any other index without a queue adds a
  // fourth entry and selects it; 3 is the first such index.
  for (const Case &c : {Case{0, 0, false, 3}, Case{2, 2, false, 3}, Case{-1, -1, false, 3},
                        Case{3, 3, true, 4}, Case{99, 3, true, 4}, Case{-5, 3, true, 4}}) {
    const QueueList list = BuildQueueList(Listing(), c.index);
    EXPECT_EQ(list.selected, c.selected) << c.index;
    EXPECT_EQ(list.goneQueue, c.gone) << c.index;
    ASSERT_EQ(list.entries.size(), c.entries) << c.index;
    EXPECT_EQ(list.entries[0], "alpha");
    if (c.gone) {
      EXPECT_EQ(list.entries.back(), "Not available");
    }
  }
  EXPECT_EQ(BuildQueueList(Listing(), -1).note, "Jobs go to the default queue, beta.");
}

TEST(QueueList, ChoosingTheGoneEntryKeepsTheStoredIndex) {
  const QueueList list = BuildQueueList(Listing(), 7);
  // Entry 3 is the added one, so the stored 7 survives. Entry 4 does not exist and gives -1.
  EXPECT_EQ(PrinterIndexForSelection(list, 3, 7), 7);
  EXPECT_EQ(PrinterIndexForSelection(list, 1, 7), 1);
  EXPECT_EQ(PrinterIndexForSelection(list, -1, 7), -1);
  EXPECT_EQ(PrinterIndexForSelection(list, 4, 7), -1);
}

TEST(QueueList, ServerThatCannotBeAskedSaysWhy) {
  platform::QueueListing l;
  l.error = "cannot reach the print server /run/cups.sock";
  const QueueList list = BuildQueueList(l, -1);
  EXPECT_TRUE(list.entries.empty());
  EXPECT_EQ(list.note, l.error);
  // The port after " on " is dropped.
  EXPECT_EQ(QueueNameOfEntry("HP LaserJet on LPT1:"), "HP LaserJet");
  EXPECT_EQ(QueueNameOfEntry("rawq"), "rawq");
}

}  // namespace
}  // namespace kv::dialogs

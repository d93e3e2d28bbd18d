/*
 * Turns a print server's listing and a stored printer index into the list the user picks from, and
 * a pick back into an index. Entry positions equal listing positions, which is why the placeholder
 * for a gone queue has to go at the end.
 */
#include "Drivers/dialogs/settings/queue_list.h"

namespace kv::dialogs {

QueueList BuildQueueList(const platform::QueueListing &listing, std::int32_t printerIndex) {
  QueueList list;
  for (const auto &q : listing.queues) list.entries.push_back(q.name);
  // Counted before the placeholder is added. With three queues and index 5, the placeholder
  // becomes entry 3 and is selected, and the note speaks of number 6.
  const auto count = static_cast<std::int32_t>(list.entries.size());
  if (!listing.ok) list.note = listing.error;
  if (printerIndex >= 0 && printerIndex < count) {
    list.selected = static_cast<int>(printerIndex);
  } else if (printerIndex >= count || printerIndex < -1) {
    list.goneQueue = true;
    list.entries.emplace_back(kQueueNotAvailable);
    list.selected = static_cast<int>(list.entries.size()) - 1;
    if (list.note.empty())
      list.note = "The queue chosen before (number " + std::to_string(printerIndex + 1) +
                  ") is not available.";
  } else if (list.note.empty()) {
    list.note =
        listing.defaultIndex >= 0 && listing.defaultIndex < static_cast<int>(listing.queues.size())
            ? "Jobs go to the default queue, " +
                  listing.queues[static_cast<std::size_t>(listing.defaultIndex)].name + "."
            : std::string("No queue chosen, and the print server has no default queue.");
  }
  return list;
}

std::int32_t PrinterIndexForSelection(const QueueList &list, int selection,
                                      std::int32_t storedIndex) {
  if (selection < 0 || selection >= static_cast<int>(list.entries.size())) return -1;
  // Returning the stored index means that saving with the placeholder selected does not lose the
  // earlier choice.
  if (list.goneQueue && selection == static_cast<int>(list.entries.size()) - 1) return storedIndex;
  return selection;
}

// Without " on " in the entry, find gives npos and substr keeps the whole text.
std::string QueueNameOfEntry(std::string_view entry) {
  return std::string(entry.substr(0, entry.find(" on ")));
}

}  // namespace kv::dialogs

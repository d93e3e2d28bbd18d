#pragma once
// The Output page's queue list: the same list, in the same order, that a
// job's PrinterIndex indexes, so what the user picks is what prints.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/platform/spooler/print_queues.h"

namespace kv::dialogs {

inline constexpr std::string_view kQueueNotAvailable = "Not available";

struct QueueList {
  std::vector<std::string> entries;  // queue names; "Not available" last for a gone queue
  int selected = -1;                 // -1: none (the default queue prints)
  bool goneQueue = false;            // PrinterIndex names a queue that has gone
  std::string note;                  // what -1 means, or why the server gave no list
};

QueueList BuildQueueList(const platform::QueueListing &listing, std::int32_t printerIndex);

// The PrinterIndex a selection stands for: the entry's index; the
// "Not available" entry keeps the stored index.
std::int32_t PrinterIndexForSelection(const QueueList &list, int selection,
                                      std::int32_t storedIndex);

// The printer name of an entry: the text before the first " on ".
std::string QueueNameOfEntry(std::string_view entry);

}  // namespace kv::dialogs

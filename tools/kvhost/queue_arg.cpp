/*
 * Turns a queue argument into an index and hands the print destination to the driver as text under
 * numeric codes. ResolveQueueArgument yields the index that UseQueue then passes on, while
 * UseOutputFile sends a path instead. Both setters go through SetDatatype, which packs the text
 * and reports a refusal on standard error.
 */
#include "tools/kvhost/queue_arg.h"

#include <cstdio>

#include "Drivers/print_core/ini/ini_file.h"
#include "Drivers/platform/spooler/print_queues.h"

namespace kvhost {

namespace {

bool SetDatatype(const Exports &fn, int code, const std::string &text) {
  if (text.size() > 255) {
    std::fprintf(stderr, "kvhost: \"%s\" is longer than 255 characters\n", text.c_str());
    return false;
  }
  // The value is length-prefixed: "12" is sent as the byte 2 followed by '1' and '2'. The length
  // has to fit in one byte, hence the limit of 255.
  std::uint8_t value[256] = {};
  value[0] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), value + 1);
  if (!fn.Set_Plugin_Datatype(code, value)) {
    std::fprintf(stderr, "kvhost: the driver did not accept \"%s\" for code %d\n", text.c_str(),
                 code);
    return false;
  }
  return true;
}

}  // namespace

std::optional<int> ResolveQueueArgument(const std::string &arg) {
  // Numbers win over names, so a queue whose name is itself a number can be chosen only by its
  // position. The number is not checked against the list.
  if (auto n = kv::ini::ParseInteger(arg)) return *n;
  kv::platform::QueueListing listing = kv::platform::ListPrintQueues();
  if (!listing.ok) {
    std::fprintf(stderr, "kvhost: %s\n", listing.error.c_str());
    return std::nullopt;
  }
  for (std::size_t i = 0; i < listing.queues.size(); ++i)
    if (listing.queues[i].name == arg) return static_cast<int>(i);
  std::fprintf(stderr, "kvhost: the print server %s has no queue \"%s\"; its queues:\n",
               kv::platform::PrintServerName().c_str(), arg.c_str());
  for (std::size_t i = 0; i < listing.queues.size(); ++i)
    std::fprintf(stderr, "  %zu  %s%s\n", i, listing.queues[i].name.c_str(),
                 listing.queues[i].isDefault ? " (default)" : "");
  return std::nullopt;
}

bool UseQueue(const Exports &fn, int index) {
  // Code 14 is the one UseOutputFile sets to its path; it goes first, and code 15 is sent only if
  // the driver accepted it.
  return SetDatatype(fn, 14, "") && SetDatatype(fn, 15, std::to_string(index));
}

bool UseOutputFile(const Exports &fn, const std::string &path) {
  return SetDatatype(fn, 14, path);
}

}  // namespace kvhost

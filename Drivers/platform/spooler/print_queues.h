#pragma once
// The print queues the driver can print to: the destinations of the CUPS
// server in use (CUPS_SERVER, client.conf or the local scheduler).
//
// A queue is chosen by its index in ONE list, the destinations sorted by name
// (instances left out: a raw job ignores their options, so they would only
// name the same queue twice). The settings dialog shows this same list, so
// an index stored in the settings keeps meaning the same queue as long as no
// queue is added or removed. Index -1 means the default destination.
#include <string>
#include <vector>

namespace kv::platform {

struct PrintQueue {
  std::string name;  // the destination name, as used in job requests
  std::string info;  // the queue's description; may be empty
  bool isDefault = false;
  bool acceptingJobs = true;
};

struct QueueListing {
  bool ok = false;                 // false: the server could not be asked
  std::string error;               // why, naming the server
  std::vector<PrintQueue> queues;  // sorted by name
  int defaultIndex = -1;           // -1: the server has no default queue
};

QueueListing ListPrintQueues();

// The server as the user would recognise it in a message: a socket path, or
// host and port.
std::string PrintServerName();

// The queue an index refers to: its position in ListPrintQueues(), or the
// default queue for -1. False (with a message in *error) when there is none.
bool ResolvePrintQueue(const QueueListing &listing, int index, PrintQueue *queue,
                       std::string *error);

}  // namespace kv::platform

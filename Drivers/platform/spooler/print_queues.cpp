#include "Drivers/platform/spooler/print_queues.h"

#include <algorithm>

#include "Drivers/platform/spooler/cups_handles.h"

namespace kv::platform {

namespace cups {

namespace {

// Gives up on a server that stops answering instead of waiting for ever; a
// local scheduler answers at once, so half a minute means it is gone.
int GiveUp(http_t *, void *) {
  return 0;
}
constexpr double kServerTimeoutSeconds = 30.0;
constexpr int kConnectTimeoutMs = 30000;

}  // namespace

Connection Connect(std::string *error) {
  http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr);
  if (http == nullptr) {
    if (error) *error = "Cannot reach the print server " + PrintServerName() + ".";
    return nullptr;
  }
  httpSetTimeout(http, kServerTimeoutSeconds, GiveUp, nullptr);
  return Connection(http);
}

std::string LastErrorText() {
  const char *text = cupsLastErrorString();
  return text ? text : "unknown error";
}

}  // namespace cups

std::string PrintServerName() {
  const char *server = cupsServer();
  std::string name = server ? server : "";
  if (name.empty()) return "(none)";
  if (name.front() == '/') return "\"" + name + "\"";
  return "\"" + name + ":" + std::to_string(ippPort()) + "\"";
}

QueueListing ListPrintQueues() {
  QueueListing listing;
  cups::Connection http = cups::Connect(&listing.error);
  if (!http) return listing;
  cups::DestList dests;
  dests.setCount(cupsGetDests2(http.get(), dests.out()));
  if (dests.count() == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    listing.error = "The print server " + PrintServerName() +
                    " did not list its queues: " + cups::LastErrorText();
    return listing;
  }
  // The default may come from lpoptions or LPDEST/PRINTER rather than the
  // server: cupsGetDest with no name applies the same rules as lp.
  const cups_dest_t *def = cupsGetDest(nullptr, nullptr, dests.count(), dests.data());
  for (int i = 0; i < dests.count(); ++i) {
    const cups_dest_t &d = dests.data()[i];
    if (d.instance != nullptr) continue;
    PrintQueue q;
    q.name = d.name;
    if (const char *info = cupsGetOption("printer-info", d.num_options, d.options)) q.info = info;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", d.num_options, d.options);
    q.acceptingJobs = accepting == nullptr || std::string_view(accepting) != "false";
    q.isDefault = def != nullptr && q.name == def->name;
    listing.queues.push_back(std::move(q));
  }
  std::sort(listing.queues.begin(), listing.queues.end(),
            [](const PrintQueue &a, const PrintQueue &b) { return a.name < b.name; });
  for (std::size_t i = 0; i < listing.queues.size(); ++i)
    if (listing.queues[i].isDefault) listing.defaultIndex = static_cast<int>(i);
  listing.ok = true;
  return listing;
}

bool ResolvePrintQueue(const QueueListing &listing, int index, PrintQueue *queue,
                       std::string *error) {
  auto fail = [&](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  if (!listing.ok) return fail(listing.error);
  if (index == -1) {
    if (listing.defaultIndex < 0)
      return fail("The print server " + PrintServerName() + " has no default print queue.");
    index = listing.defaultIndex;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= listing.queues.size())
    return fail("There is no print queue number " + std::to_string(index) + ": the print server " +
                PrintServerName() + " has " + std::to_string(listing.queues.size()) + ".");
  if (queue) *queue = listing.queues[static_cast<std::size_t>(index)];
  return true;
}

}  // namespace kv::platform

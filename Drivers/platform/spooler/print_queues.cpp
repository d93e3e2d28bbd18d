#include "Drivers/platform/spooler/print_queues.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Drivers/platform/spooler/cups_handles.h"
#include "Drivers/platform/system/interrupt_watch.h"

namespace kv::platform {

namespace cups {

namespace {

// libcups asks whether to go on waiting this often while the server is
// silent, so a stop is seen within a quarter of a second.
constexpr double kPollSeconds = 0.25;
constexpr int kConnectTimeoutMs = 10000;

bool Stopped(WaitPolicy &wait) {
  if (InterruptWatch::Signal() != 0 || (wait.stopFlag != nullptr && *wait.stopFlag != 0)) {
    wait.stopped = true;
    return true;
  }
  if (std::chrono::steady_clock::now() >= wait.deadline) {
    wait.timedOut = true;
    return true;
  }
  return false;
}

// libcups asks this when the server has been silent for kPollSeconds. Going
// on waiting for an answer is safe, but a write that goes on is a blocking
// send into a full socket, which nothing ends: so the wait for room to write
// happens here, a quarter of a second at a time, until there is room, the
// job is stopped or the server's time is up.
int KeepWaiting(http_t *http, void *data) {
  auto &wait = *static_cast<WaitPolicy *>(data);
  for (;;) {
    if (Stopped(wait)) return 0;
    pollfd pfd{httpGetFd(http), POLLOUT, 0};
    const int n = ::poll(&pfd, 1, static_cast<int>(kPollSeconds * 1000));
    if (n > 0) return 1;
    if (n < 0 && errno != EINTR) return 1;  // let libcups meet the error itself
  }
}

}  // namespace

struct ServerCall::Watch {
  InterruptWatch signals;
};

ServerCall::ServerCall(WaitPolicy &wait, double seconds) : watch_(std::make_unique<Watch>()) {
  wait.stopped = false;
  wait.timedOut = false;
  wait.deadline = std::chrono::steady_clock::now() +
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(seconds));
}

ServerCall::~ServerCall() = default;

Connection Connect(std::string *error, WaitPolicy *wait) {
  http_t *http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectTimeoutMs, nullptr);
  if (http == nullptr) {
    if (error) *error = "Cannot reach the print server " + PrintServerName() + ".";
    return nullptr;
  }
  httpSetTimeout(http, kPollSeconds, KeepWaiting, wait);
  return Connection(http);
}

std::string CallFailure(const WaitPolicy &wait, http_t *http) {
  if (wait.stopped) return "the job was stopped";
  if (wait.timedOut)
    return "the print server " + PrintServerName() + " did not answer for " +
           std::to_string(static_cast<int>(kServerTimeoutSeconds)) + " seconds";
  // A lost connection leaves the last IPP status at "successful-ok"; the
  // connection's own error says what happened.
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE && http != nullptr && httpError(http) != 0)
    return std::strerror(httpError(http));
  return LastErrorText();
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
  cups::WaitPolicy wait;
  cups::ServerCall call(wait);
  cups::Connection http = cups::Connect(&listing.error, &wait);
  if (!http) return listing;
  cups::DestList dests;
  dests.setCount(cupsGetDests2(http.get(), dests.out()));
  if (dests.count() == 0 && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    listing.error = "The print server " + PrintServerName() +
                    " did not list its queues: " + cups::CallFailure(wait);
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

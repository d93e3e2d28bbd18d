/*
 * Checks the web address built for a queue from the CUPS server in use, and the command, as
 * separate arguments, that shows the queue's jobs.
 */
#include "Drivers/platform/spooler/queue_page.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace kv::platform {
namespace {

// The CUPS server setting outlasts a single call, so the destructor clears it and the next case
// starts from the default.
struct ServerScope {
  explicit ServerScope(const char *server) { cupsSetServer(server); }
  ~ServerScope() { cupsSetServer(nullptr); }
};

TEST(QueuePage, UrlOfTheServerInUse) {
  struct Case {
    const char *server, *queue, *url;
  } cases[] = {
      {"printhost:8631", "rawq", "http://printhost:8631/printers/rawq"},
      {"/run/cups/cups.sock", "rawq", "http://localhost:631/printers/rawq"},
      // A name is only ever a path segment: nothing in it can reach elsewhere.
      {"printhost:631", "a b/../c?x=1", "http://printhost:631/printers/a%20b%2F..%2Fc%3Fx%3D1"},
  };
  for (const Case &c : cases) {
    ServerScope scope(c.server);
    // A socket path holds no host name, so the second case falls back to localhost and port 631.
    EXPECT_EQ(QueuePageUrl(c.queue), c.url) << c.server;
  }
}

TEST(QueuePage, ToolWhenInstalledElseTheBrowser) {
  ServerScope scope("printhost:631");
  EXPECT_EQ(ShowQueueCommand("rawq", true),
            (std::vector<std::string>{"system-config-printer", "--show-jobs", "rawq"}));
  EXPECT_EQ(ShowQueueCommand("rawq", false),
            (std::vector<std::string>{"xdg-open", "http://printhost:631/printers/rawq"}));
}

}  // namespace
}  // namespace kv::platform

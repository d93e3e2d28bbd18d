/*
 * Builds the browser address of a queue from the server libcups is using, and picks the command
 * that shows the queue: the settings tool or xdg-open.
 */
#include "Drivers/platform/spooler/queue_page.h"

#include <cups/cups.h>

namespace kv::platform {

namespace {

std::string PercentEncode(const std::string &s) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned keeps both table indexes within 0 to 15: byte 0xC3 gives 12 and 3, so "%C3"; a
  // negative char would index before the table.
  for (unsigned char c : s) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string QueuePageUrl(const std::string &queue) {
  const char *server = cupsServer();
  // A null or empty server name is treated like a socket path.
  std::string host = server && *server && *server != '/' ? server : "localhost";
  // A server given with its port ("host:631") or as an IPv6 literal keeps it.
  if (host.find(':') == std::string::npos) host += ":" + std::to_string(ippPort());
  return "http://" + host + "/printers/" + PercentEncode(queue);
}

std::vector<std::string> ShowQueueCommand(const std::string &queue, bool toolInstalled) {
  if (toolInstalled) return {kPrinterSettingsTool, "--show-jobs", queue};
  return {"xdg-open", QueuePageUrl(queue)};
}

}  // namespace kv::platform

#pragma once
// Where the user looks at a queue: the scheduler's web page of the queue, or
// the desktop's printer settings tool when it is installed.
#include <string>
#include <vector>

namespace kv::platform {

// "http://HOST:PORT/printers/NAME" of the server in use; a local socket
// server is reached as localhost. The name is percent-encoded.
std::string QueuePageUrl(const std::string &queue);

// The command that shows the queue: the printer settings tool with the
// queue's jobs when `toolInstalled`, else the browser on the queue's page.
std::vector<std::string> ShowQueueCommand(const std::string &queue, bool toolInstalled);

// The name of the printer settings tool looked for on PATH.
inline constexpr const char *kPrinterSettingsTool = "system-config-printer";

}  // namespace kv::platform

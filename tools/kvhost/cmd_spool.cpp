// kvhost spool: sends a spool file (a stream ripped to a file earlier)
// unchanged to a print queue through Plugin_SpoolPrintJob.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/queue_arg.h"

namespace kvhost {
namespace {

// The host's counted string: reference count, length, text, terminator; the
// driver gets a pointer to the text.
class CountedString {
 public:
  explicit CountedString(const std::string &text) : bytes_(8 + text.size() + 1, '\0') {
    const std::int32_t refs = 1;
    const auto length = static_cast<std::int32_t>(text.size());
    std::memcpy(bytes_.data(), &refs, 4);
    std::memcpy(bytes_.data() + 4, &length, 4);
    std::memcpy(bytes_.data() + 8, text.data(), text.size());
  }
  const char *text() const { return bytes_.data() + 8; }
  std::int32_t refs() const {
    std::int32_t r;
    std::memcpy(&r, bytes_.data(), 4);
    return r;
  }

 private:
  std::vector<char> bytes_;
};

int Spool(Context &ctx, const Args &args) {
  std::string file;
  std::optional<std::string> queue;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--queue" && i + 1 < args.size()) {
      queue = args[++i];
    } else if (args[i] == "--no-window") {
      // The driver looks for its windows on first use, after this.
      ::setenv("KV_NO_WINDOWS", "1", 1);
    } else if (file.empty() && !args[i].starts_with("--")) {
      file = args[i];
    } else {
      file.clear();
      break;
    }
  }
  if (file.empty()) {
    std::fprintf(stderr, "kvhost: usage: spool FILE [--queue N|NAME] [--no-window]\n");
    return 2;
  }
  const Exports &fn = ctx.driver->fn();
  if (queue) {
    std::optional<int> index = ResolveQueueArgument(*queue);
    if (!index) return 2;
    if (!UseQueue(fn, *index)) return 1;
  }
  CountedString name(file);
  const bool ran = fn.Plugin_SpoolPrintJob(name.text());
  if (name.refs() != 1)
    std::fprintf(stderr, "kvhost: the driver left the file name's reference count at %d\n",
                 name.refs());
  if (!ran) return 1;
  std::printf("spooled %s\n", file.c_str());
  return 0;
}

const Register reg{{"spool",
                    "spool FILE [--queue N|NAME] [--no-window]  send a spool file to a queue", true,
                    Spool}};

}  // namespace
}  // namespace kvhost

// kvhost datatype: one setting as text through Get/Set_Plugin_Datatype; a
// change is saved to the store.
#include <cstdio>
#include <string>

#include "Drivers/print_core/ini/ini_file.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/settings_blob.h"

namespace kvhost {
namespace {

// Reads or changes one driver setting, addressed by its numeric code and carried as text in a
// 256-byte buffer: a length byte, then the characters. Both forms share the parsing of the code; a
// set then goes on to save the settings to the store, but only once the driver has accepted the
// value.
int Datatype(Context &ctx, const Args &args) {
  const bool get = args.size() == 2 && args[0] == "get";
  const bool set = args.size() == 3 && args[0] == "set";
  if (!get && !set) {
    std::fprintf(stderr, "kvhost: usage: datatype get CODE | datatype set CODE TEXT\n");
    return 2;
  }
  auto code = kv::ini::ParseInteger(args[1]);
  if (!code) {
    std::fprintf(stderr, "kvhost: \"%s\" is not a data-type code\n", args[1].c_str());
    return 2;
  }
  const Exports &fn = ctx.driver->fn();
  std::uint8_t value[256] = {};
  if (get) {
    fn.Get_Plugin_Datatype(*code, value);
    // The length byte bounds the output, so the text needs no terminating zero.
    std::printf("%.*s\n", static_cast<int>(value[0]), reinterpret_cast<const char *>(value + 1));
    return 0;
  }
  // The length must fit in one byte: 256 would be stored as 0.
  if (args[2].size() > 255) {
    std::fprintf(stderr, "kvhost: the text holds at most 255 characters\n");
    return 2;
  }
  value[0] = static_cast<std::uint8_t>(args[2].size());
  std::copy(args[2].begin(), args[2].end(), value + 1);
  if (!fn.Set_Plugin_Datatype(*code, value)) {
    std::fprintf(stderr, "kvhost: the driver did not accept \"%s\" for code %d\n", args[2].c_str(),
                 *code);
    return 1;
  }
  return SaveSettingsToStore(fn) ? 0 : 1;
}

const Register reg{
    {"datatype", "datatype get CODE | set CODE TEXT      one setting as text", true, Datatype}};

}  // namespace
}  // namespace kvhost

// kvhost info: the capability record the driver reports, decoded.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"

namespace kvhost {
namespace {

// Asks the driver for its capability record and prints it field by field as text. The names in the
// record are length-prefixed byte arrays, which this helper turns into strings; the array size is
// deduced from the field, and a length byte too large for it is cut to what fits.
template <std::size_t N>
std::string Text(const std::uint8_t (&s)[N]) {
  // One byte of the field holds the length, so a 32-byte field yields at most 31 characters, even
  // if its length byte says 200.
  std::size_t len = s[0] < N ? s[0] : N - 1;
  return std::string(reinterpret_cast<const char *>(s + 1), len);
}

int Info(Context &ctx, const Args &args) {
  if (!args.empty()) {
    std::fprintf(stderr, "kvhost: info takes no arguments\n");
    return 2;
  }
  TPrinterInfo info;
  // Cleared first, so a field the driver leaves alone prints as 0 or as empty text.
  std::memset(&info, 0, sizeof info);
  ctx.driver->fn().Query_Printer(&info);
  std::printf("InfoVersion   %d\n", info.InfoVersion);
  std::printf("PrinterName   %s\n", Text(info.PrinterName).c_str());
  std::printf("EngineName    %s\n", Text(info.EngineName).c_str());
  std::printf("DriverName    %s\n", Text(info.DriverName).c_str());
  std::printf("ProfilePrefix %s\n", Text(info.ProfilePrefix).c_str());
  std::printf("HostFlags1    %u (0x%04X)\n", info.HostFlags1, info.HostFlags1);
  std::printf("HostFlags2    %u (0x%04X)\n", info.HostFlags2, info.HostFlags2);
  std::printf("MediaWidth    %g mm\n", info.MediaWidth);
  std::printf("MediaLength   %g mm%s\n", info.MediaLength,
              info.MediaLength == 0 ? " (endless roll)" : "");
  std::printf("Resolution    %d x %d dpi\n", info.ResolutionX, info.ResolutionY);
  std::printf("SettingsSize  %d bytes\n", info.SettingsSize);
  return 0;
}

const Register reg{
    {"info", "info                                  the capability record", true, Info}};

}  // namespace
}  // namespace kvhost

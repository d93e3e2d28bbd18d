// kvhost settings: show, reset, change, export and import the settings blob
// through the driver's exports; changes are saved to the store.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "Drivers/platform/store/store.h"
#include "Drivers/print_core/common/atomic_file.h"
#include "tools/kvhost/command.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/settings_blob.h"

namespace kvhost {
namespace {

// A settings file larger than this is not a blob of ours.
constexpr std::uintmax_t kMaxImportBytes = 1u << 20;

void LoadDriver(Context &ctx) {
  ctx.driver = std::make_unique<Driver>(ctx.driverPath);
  ctx.driver->fn().Initialize_Plugin();
}

int Show(Context &ctx) {
  for (const auto &line : DescribeSettings(FetchSettings(ctx.driver->fn())))
    std::printf("%s\n", line.c_str());
  return 0;
}

int Settings(Context &ctx, const Args &args) {
  if (args.empty()) {
    std::fprintf(stderr, "kvhost: settings needs show, reset, set, export or import\n");
    return 2;
  }
  const std::string &sub = args[0];
  if (sub == "reset") {
    if (args.size() != 1) {
      std::fprintf(stderr, "kvhost: settings reset takes no arguments\n");
      return 2;
    }
    // No export resets the record; the driver resets it itself when it
    // finds no stored record at start-up, and saves the defaults. The
    // folder values ("DataDir" and the others) are not part of the record:
    // they are shared with the host and only the path editor writes them,
    // so a reset leaves them as they are.
    kv::platform::Store store = kv::platform::Store::Default();
    store.DeleteValue(kv::platform::kKelvastorKey, kv::platform::kSettingsValueName);
    LoadDriver(ctx);
    return Show(ctx);
  }
  if (sub == "show") {
    if (args.size() != 1) {
      std::fprintf(stderr, "kvhost: settings show takes no arguments\n");
      return 2;
    }
    LoadDriver(ctx);
    return Show(ctx);
  }
  if (sub == "set") {
    if (args.size() < 2) {
      std::fprintf(stderr, "kvhost: settings set needs FIELD=VALUE ...\n");
      return 2;
    }
    LoadDriver(ctx);
    const Exports &fn = ctx.driver->fn();
    // The fields are applied to the record stored at the moment of saving,
    // under the store's lock: another setter's fields are kept.
    auto apply = [&](std::vector<std::uint8_t> &blob) {
      for (std::size_t i = 1; i < args.size(); ++i) {
        auto eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0) {
          std::fprintf(stderr, "kvhost: \"%s\" is not FIELD=VALUE\n", args[i].c_str());
          return false;
        }
        std::string error;
        if (!SetSettingsField(blob, args[i].substr(0, eq), args[i].substr(eq + 1), error)) {
          std::fprintf(stderr, "kvhost: %s\n", error.c_str());
          return false;
        }
      }
      return true;
    };
    std::vector<std::uint8_t> trial = FetchSettings(fn);
    if (!apply(trial)) return 2;
    return UpdateStoredSettings(fn, [&](std::vector<std::uint8_t> &blob) { return apply(blob); })
               ? Show(ctx)
               : 1;
  }
  if (sub == "export" || sub == "import") {
    if (args.size() != 2) {
      std::fprintf(stderr, "kvhost: settings %s needs one FILE\n", sub.c_str());
      return 2;
    }
    LoadDriver(ctx);
    const Exports &fn = ctx.driver->fn();
    if (sub == "export") {
      std::vector<std::uint8_t> blob = FetchSettings(fn);
      std::string error;
      if (!kv::ReplaceFileAtomically(
              args[1], {{reinterpret_cast<const char *>(blob.data()), blob.size()}}, &error)) {
        std::fprintf(stderr, "kvhost: cannot write %s: %s\n", args[1].c_str(), error.c_str());
        return 1;
      }
      return 0;
    }
    std::error_code ec;
    auto size = std::filesystem::file_size(args[1], ec);
    if (ec) {
      std::fprintf(stderr, "kvhost: cannot read %s: %s\n", args[1].c_str(), ec.message().c_str());
      return 1;
    }
    if (size != sizeof(TDriverSettings)) {
      std::fprintf(stderr, "kvhost: %s holds %ju bytes; a settings blob has 2336\n",
                   args[1].c_str(), static_cast<std::uintmax_t>(size));
      return 1;
    }
    static_assert(sizeof(TDriverSettings) < kMaxImportBytes);
    std::ifstream in(args[1], std::ios::binary);
    std::vector<std::uint8_t> blob((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
    if (blob.size() != sizeof(TDriverSettings)) {
      std::fprintf(stderr, "kvhost: cannot read %s\n", args[1].c_str());
      return 1;
    }
    const std::vector<std::uint8_t> before = FetchSettings(fn);
    if (!OfferSettings(fn, blob)) {
      std::fprintf(stderr, "kvhost: %s is not a Vantor_TX40 settings blob (signature)\n",
                   args[1].c_str());
      return 1;
    }
    OfferSettings(fn, before);
    return UpdateStoredSettings(fn,
                                [&](std::vector<std::uint8_t> &stored) {
                                  stored = blob;
                                  return true;
                                })
               ? 0
               : 1;
  }
  std::fprintf(stderr, "kvhost: unknown settings command \"%s\"\n", sub.c_str());
  return 2;
}

const Register reg{{"settings",
                    "settings show | reset | set FIELD=VALUE... | export FILE | import FILE", false,
                    Settings}};

}  // namespace
}  // namespace kvhost

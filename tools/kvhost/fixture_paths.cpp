// The path editor's picture with fixed folders, and `kvhost dialog paths`
// editing the real folder values in the store.
#include <cstdio>
#include <memory>

#include "Drivers/dialogs/paths/path_editor.h"
#include "Drivers/platform/store/store.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

// The picture mixes real and fixed data: the field list comes from the real PathEditor, while the
// folders are literals, so the result does not depend on the machine's own settings. The dialog
// command shares none of this and hands the default store to EditSystemPaths. Folder strings carry
// no key, so their order has to follow that of Fields().
class FixedPaths final : public kv::ui::PathEditorModel {
 public:
  std::vector<kv::ui::PathField> Fields() const override {
    kv::platform::Store none(std::filesystem::path("/nonexistent"));
    // The vector is returned by value, while the store and the editor both end with this call.
    return kv::dialogs::PathEditor(none).Fields();
  }
  std::vector<std::string> Current() override {
    return {"/home/shop/Documents/",
            "/home/shop/Images/",
            "/opt/kelvastor/Layers/",
            "/opt/kelvastor/Profiles/",
            "/opt/kelvastor/Data/",
            "/var/cache/kelvastor/",
            "/tmp/",
            "/srv/rip/Ripped/",
            "/srv/rip/Cutfiles/",
            "/var/spool/kelvastor/"};
  }
  std::vector<std::string> Defaults() override { return Current(); }
  // Dropping the edited folders keeps the fixture free of side effects.
  void Accept(const std::vector<std::string> &) override {}
};

int EditForReal(Context &ctx, const Args &args) {
  if (!args.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog paths\n");
    return 2;
  }
  if (LoadWindows(ctx.driverPath) == nullptr) return 1;
  kv::platform::Store store = kv::platform::Store::Default();
  const bool ok = kv::dialogs::EditSystemPaths(store);
  std::printf("%s\n", ok ? "OK" : "cancelled");
  return 0;
}

const RegisterPicture picture{
    {"paths", "paths", "",
     [] { return std::unique_ptr<kv::ui::WindowModel>(std::make_unique<FixedPaths>()); }}};
const RegisterDialog dialog{{"paths", "", EditForReal}};

}  // namespace
}  // namespace kvhost

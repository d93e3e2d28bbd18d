// The help pop-up's picture from the help file shipped beside kvhost, and
// `kvhost dialog help TOPIC [--file FILE]` showing a topic until it closes.
#include <cstdio>
#include <memory>

#include "Drivers/dialogs/help/help_popup.h"
#include "Drivers/platform/ui/models/help_model.h"
#include "Drivers/print_core/common/host_folder.h"
#include "tools/kvhost/driver.h"
#include "tools/kvhost/window_fixtures.h"
#include "tools/kvhost/window_host.h"

namespace kvhost {
namespace {

std::unique_ptr<kv::ui::WindowModel> Dither() {
  auto model = std::make_unique<kv::ui::HelpModel>();
  kv::dialogs::LoadHelp(kv::HostFolder() + std::string(kv::dialogs::kDefaultHelpFileName), "Dither",
                        model.get());
  return model;
}

int ShowTopic(Context &ctx, const Args &args) {
  std::string topic, file = kv::dialogs::HelpFilePath();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--file" && i + 1 < args.size())
      file = args[++i];
    else if (topic.empty())
      topic = args[i];
    else
      topic.clear();
  }
  if (topic.empty()) {
    std::fprintf(stderr, "kvhost: usage: dialog help TOPIC [--file FILE]\n");
    return 2;
  }
  const kv::ui::UiModuleEntry *ui = LoadWindows(ctx.driverPath);
  if (ui == nullptr) return 1;
  kv::ui::HelpModel model;
  if (!kv::dialogs::LoadHelp(file, topic, &model)) return 1;
  void *window = ui->show(kv::dialogs::kHelpWindowName.data(), &model);
  if (window == nullptr) return 1;
  // The pop-up closes itself when it loses the focus or on Escape.
  while (ui->isOpen(window)) ui->waitEvents(200);
  return 0;
}

const RegisterPicture picture{{"help", "help", "", Dither}};
const RegisterDialog dialog{{"help", "TOPIC [--file FILE]", ShowTopic}};

}  // namespace
}  // namespace kvhost

// "blackgen" in the module's registry.
#include "Drivers/ui/blackgen/blackgen_window.h"
#include "Drivers/ui/module/window.h"

namespace kv::ui::qt {
namespace {

class BlackGenWindowHandle final : public Window {
 public:
  explicit BlackGenWindowHandle(BlackGenModel &model) : window_(&model) {}
  QWidget *widget() override { return &window_; }
  void refresh() override { window_.Refresh(); }

 private:
  BlackGenWindow window_;
};

// The cast is unchecked, so this factory must be given a BlackGenModel, which has to outlive the
// returned window.
std::unique_ptr<Window> Make(WindowModel &model) {
  return std::make_unique<BlackGenWindowHandle>(static_cast<BlackGenModel &>(model));
}

// Constructing this object hands over the name and factory; no call here does it.
const Registration kRegistration("blackgen", Make);

}  // namespace
}  // namespace kv::ui::qt

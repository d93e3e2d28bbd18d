// Loading the interface module: only when a window can appear, only a module
// of this driver's contract, and the headless path otherwise.
#include "Drivers/platform/ui/ui_module.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <memory>

#include "Drivers/platform/common/unique_fd.h"
#include "Drivers/print_core/common/ui_services.h"
#include "support/env_scope.h"
#include "support/test_support.h"

namespace {

using kv::ui::ModuleState;

// The environment of a machine with no display at all.
kvtest::EnvScope NoDisplay() {
  return kvtest::EnvScope{{"QT_QPA_PLATFORM", nullptr},
                          {"DISPLAY", nullptr},
                          {"WAYLAND_DISPLAY", nullptr},
                          {"KV_NO_WINDOWS", nullptr}};
}

class UiModuleTest : public ::testing::Test {
 protected:
  // Later tests in this process must not find a module: leave it refused.
  void TearDown() override {
    auto env = NoDisplay();
    kv::ui::LoadModuleFrom(KV_UI_MODULE_PATH);
  }
};

// A listening Unix socket standing in for a Wayland compositor.
class FakeCompositor {
 public:
  explicit FakeCompositor(const std::filesystem::path &path)
      : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ok_ = ::bind(fd_.get(), reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
          ::listen(fd_.get(), 1) == 0;
  }
  bool ok() const { return ok_; }

 private:
  kv::platform::UniqueFd fd_;
  bool ok_ = false;
};

TEST_F(UiModuleTest, DisplayProbeFollowsTheEnvironment) {
  kvtest::TempDir dir;
  FakeCompositor compositor(dir / "wayland-7");
  ASSERT_TRUE(compositor.ok());
  const std::string runtime = dir.path().string();
  struct Case {
    const char *platform, *display, *wayland;
    bool usable;
  } cases[] = {
      {nullptr, nullptr, nullptr, false},
      {"offscreen", nullptr, nullptr, true},
      {"offscreen:fontengine=freetype", nullptr, nullptr, true},
      {"xcb", nullptr, nullptr, false},
      // Display number 987 has no server: the connection attempt fails.
      {nullptr, ":987", nullptr, false},
      {"xcb", ":987", nullptr, false},
      {nullptr, nullptr, "wayland-7", true},
      {nullptr, nullptr, "wayland-8", false},
      {"wayland", ":987", "wayland-7", true},
      {"xcb;offscreen", ":987", nullptr, true},
  };
  for (const Case &c : cases) {
    auto env = NoDisplay();
    env.Set("QT_QPA_PLATFORM", c.platform);
    env.Set("DISPLAY", c.display);
    env.Set("WAYLAND_DISPLAY", c.wayland);
    env.Set("XDG_RUNTIME_DIR", runtime.c_str());
    std::string why;
    EXPECT_EQ(kv::ui::DisplayUsable(&why), c.usable)
        << (c.platform ? c.platform : "-") << " " << (c.display ? c.display : "-") << " "
        << (c.wayland ? c.wayland : "-") << ": " << why;
    if (!c.usable) {
      EXPECT_FALSE(why.empty());
    }
  }
}

TEST_F(UiModuleTest, LoadsOnlyAUsableModuleOfThisContract) {
  kvtest::TempDir dir;
  struct Case {
    const char *name;
    std::string path;
    const char *platform;
    const char *disabled;
    ModuleState state;
  } cases[] = {
      {"module with offscreen rendering", KV_UI_MODULE_PATH, "offscreen", nullptr,
       ModuleState::Loaded},
      {"no display", KV_UI_MODULE_PATH, nullptr, nullptr, ModuleState::NoDisplay},
      {"windows switched off", KV_UI_MODULE_PATH, "offscreen", "1", ModuleState::Disabled},
      {"file absent", (dir / "Vantor_TX40_ui.so").string(), "offscreen", nullptr,
       ModuleState::Absent},
      {"not a library", KV_SOURCE_DIR "/README.md", "offscreen", nullptr, ModuleState::Absent},
      {"older contract", KV_STALE_UI_MODULE_PATH, "offscreen", nullptr, ModuleState::Stale},
      // A library without the entry symbol (the driver itself).
      {"no entry", KV_DRIVER_PATH, "offscreen", nullptr, ModuleState::Stale},
  };
  for (const Case &c : cases) {
    auto env = NoDisplay();
    env.Set("QT_QPA_PLATFORM", c.platform);
    env.Set("KV_NO_WINDOWS", c.disabled);
    const kv::ui::UiModuleEntry *entry = kv::ui::LoadModuleFrom(c.path);
    const kv::ui::ModuleStatus &status = kv::ui::ModuleInfo();
    EXPECT_EQ(status.state, c.state) << c.name << ": " << status.detail;
    EXPECT_EQ(entry != nullptr, c.state == ModuleState::Loaded) << c.name;
    EXPECT_EQ(kv::ui::Module(), entry) << c.name;
  }
}

TEST_F(UiModuleTest, ServicesStayHeadlessWithoutTheModule) {
  auto env = NoDisplay();
  ASSERT_EQ(kv::ui::LoadModuleFrom(KV_UI_MODULE_PATH), nullptr);
  kv::ui::InstallModuleUiServices();
  EXPECT_EQ(kv::Ui().Question("Abort Printing?", kv::Buttons::YesNo, kv::Answer::No),
            kv::Answer::No);
  EXPECT_EQ(kv::Ui().InputBox("Name", "Preset name:", "x"), std::nullopt);
  EXPECT_EQ(kv::Ui().ChooseFile("Rip to file", "/tmp", "Print files (*.prn)", true), std::nullopt);
  // Pumping without the module returns at once.
  kv::ui::ProcessEvents();
  kv::ui::WaitEvents(10000);
  kv::SetUi(nullptr);
}

TEST_F(UiModuleTest, DefaultPathIsBesideTheBinaryHoldingTheLoader) {
  // The loader is linked into this test binary, so the module is looked for
  // in the test binary's folder.
  std::filesystem::path expected =
      std::filesystem::canonical("/proc/self/exe").parent_path() / "Vantor_TX40_ui.so";
  EXPECT_EQ(std::filesystem::weakly_canonical(kv::ui::DefaultModulePath()), expected);
}

}  // namespace

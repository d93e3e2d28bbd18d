/*
 * Follows the monitor settings through the two places they can come from: a Monitors.ini in the
 * host folder and the user's own copy under XDG_CONFIG_HOME. The fixture points the host folder at
 * a temporary directory, and the test loads with no file, with the host's file and after a save,
 * reading each result from the shared colour engine. Host folder and monitor settings are
 * process-wide, so the fixture keeps the old values and puts them back.
 */
#include "Drivers/job/preview/monitor_file.h"

#include <gtest/gtest.h>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/print_core/common/host_folder.h"
#include "support/env_scope.h"
#include "support/test_support.h"
#include "tests/Drivers/Gamut/colour/preview/preview_fixture.h"

namespace {

using kv::gamut::ColourEngine;

class MonitorFile : public previewtest::EngineState {
 protected:
  void SetUp() override {
    previewtest::EngineState::SetUp();
    saved_ = ColourEngine().preview.Monitor;
    host_ = kv::HostFolder();
    kv::SetHostFolder((dir / "host").string() + "/");
    std::filesystem::create_directories(dir / "host");
  }
  void TearDown() override {
    kv::SetHostFolder(host_);
    ColourEngine().preview.Monitor = saved_;
    previewtest::EngineState::TearDown();
  }
  kvtest::TempDir dir;
  kvtest::EnvScope env{{"XDG_CONFIG_HOME", nullptr}};
  kv::gamut::TMonitorSettings saved_;
  std::string host_;
};

TEST_F(MonitorFile, ReadsBesideTheHostUntilTheUserHasHisOwn) {
  env.Set("XDG_CONFIG_HOME", (dir / "config").c_str());
  kv::preview::LoadMonitorSettings();
  EXPECT_EQ(ColourEngine().preview.Monitor.Description, "Default Monitor") << "no file: defaults";

  kvtest::WriteFile(dir / "host" / "Monitors.ini", "[MON_0]\nDESC=Shipped\nRG=1.9\n");
  kv::preview::LoadMonitorSettings();
  EXPECT_EQ(ColourEngine().preview.Monitor.Description, "Shipped");
  // Loading also carries the value into the engine's models: RG=1.9 must arrive as the first gamma
  // there.
  EXPECT_EQ(ColourEngine().models.MonitorInUse.Gamma[0], 1.9);

  auto doc = kv::preview::LoadMonitorsFile();
  doc.WriteString("MON_0", "DESC", "Mine");
  ASSERT_TRUE(kv::preview::SaveMonitorsFile(doc));
  EXPECT_TRUE(std::filesystem::exists(dir / "config" / "Kelvastor" / "Monitors.ini"));
  EXPECT_EQ(kvtest::ReadFile(dir / "host" / "Monitors.ini"), "[MON_0]\nDESC=Shipped\nRG=1.9\n");
  kv::preview::LoadMonitorSettings();
  EXPECT_EQ(ColourEngine().preview.Monitor.Description, "Mine");
  // RG was not edited, so 1.9 here shows that the save kept the shipped entries beside the changed
  // one.
  EXPECT_EQ(ColourEngine().preview.Monitor.RedGamma, 1.9);
}

}  // namespace

// The job's table build tells the status display how far it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Drivers/job/driver_state.h"
#include "Drivers/job/separation_tables.h"
#include "Drivers/job/status_display.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "support/scripted_ui.h"

namespace {

struct Recorded {
  int started = 0, finished = 0;
  std::vector<int> slabs;
};

class RecordingDisplay final : public kv::StatusDisplay {
 public:
  // The counts live outside the display because SetStatusDisplay takes the display over. The
  // Recorded must outlive it.
  explicit RecordingDisplay(Recorded &r) : r_(r) {}
  void TableBuildStarted() override { ++r_.started; }
  void TableBuildProgress(int slabs) override { r_.slabs.push_back(slabs); }
  void TableBuildFinished() override { ++r_.finished; }

 private:
  Recorded &r_;
};

TEST(TableBuildProgress, BuildReportsEverySlabUpToTheEnd) {
  auto &d = kv::Driver();
  d.Settings = TDriverSettings{};
  kv::SetFixedDefaults(d.Settings);
  // Keeps stored tables from taking the place of the build, which would leave no slabs to report.
  d.CachedLutDisabled = true;
  kvtest::ScopedScriptedUi ui;
  for (int threads : {1, 4}) {
    Recorded r;
    auto old = kv::SetStatusDisplay(std::make_unique<RecordingDisplay>(r));
    d.SeparationBuildThreads = threads;
    kv::PrepareSeparationTables(d.Job, 1, 4);
    // The former display goes back before r leaves its scope, since the recording one refers to r.
    kv::SetStatusDisplay(std::move(old));
    EXPECT_EQ(r.started, 1) << threads;
    EXPECT_EQ(r.finished, 1) << threads;
    ASSERT_FALSE(r.slabs.empty()) << threads;
    // An axis has nodes 0 to 64, hence 65 slabs. With four threads the number of reports is left
    // open; only their order and the final 65 are fixed.
    EXPECT_EQ(r.slabs.back(), 65) << threads;
    EXPECT_TRUE(std::is_sorted(r.slabs.begin(), r.slabs.end())) << threads;
    // With one thread every slab is reported.
    if (threads == 1) {
      EXPECT_EQ(r.slabs.size(), 65u);
    }
  }
  // The driver state is shared, so the tables and settings are put back for later tests.
  kv::FreeSeparationTables(d.Job);
  d.SeparationBuildThreads = 0;
  d.CachedLutDisabled = false;
  d.Settings = TDriverSettings{};
}

}  // namespace

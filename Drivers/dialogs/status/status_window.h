#pragma once
// The driver's half of the print status window and of the table-build
// progress window. The job drives it through kv::Status(); the interface
// module shows it and forwards the user's clicks. Without a module (no
// display) every call returns at once and the job runs as before.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Drivers/dialogs/status/ink_coverage.h"
#include "Drivers/dialogs/status/thumbnail_view.h"
#include "Drivers/job/status_display.h"
#include "Drivers/platform/ui/models/status_model.h"
#include "Drivers/platform/ui/ui_module_abi.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

inline constexpr int kUsageGraphWidth = 240;
inline constexpr int kUsageGraphHeight = 110;
inline constexpr const char *kStatusWindowName = "status";
inline constexpr const char *kTableProgressWindowName = "table_progress";
inline constexpr const char *kTableProgressText = "Building Lookup Tables...";

// What the window reads of the job. The default reads kv::Driver(); tests
// and the offscreen pictures give their own.
class StatusSource {
 public:
  virtual ~StatusSource() = default;
  virtual TJobRecord &Record() = 0;  // the window writes only Status
  virtual bool Failed() = 0;         // the engine's output failed
  virtual ThumbnailView Thumbnail() = 0;
  virtual std::int32_t &OpenTick() = 0;
  virtual std::int32_t Now() = 0;
  // The queue the job prints to ("" when none: printing into a file or no
  // such queue), and the name to show in the message when there is none.
  virtual std::string QueueName(std::string *shownName) = 0;
};

std::unique_ptr<StatusSource> DriverStatusSource();

using ModuleProvider = std::function<const ui::UiModuleEntry *()>;
using Launcher = std::function<bool(const std::vector<std::string> &argv, std::string *error)>;

class TableProgressWindow final : public ui::TableProgressModel {
 public:
  std::string Text() const override { return kTableProgressText; }
  int Percent() const override { return percent_; }
  const ui::Picture &Cube() const override { return cube_; }

  void Start();
  // Draws the cube up to the slabs done; returns whether anything changed.
  bool Advance(int slabsDone);

 private:
  ui::Picture cube_;
  int percent_ = 0;
  int stepsDrawn_ = 0;
};

class StatusWindow final : public StatusDisplay, public ui::StatusModel {
 public:
  StatusWindow(ModuleProvider module, std::unique_ptr<StatusSource> source, Launcher launch = {});
  ~StatusWindow() override;

  // kv::StatusDisplay
  void Open() override;
  void Refresh() override;
  void ClearPreview() override;
  void DrawPreviewRow(std::int32_t row) override;
  void Close() override;
  void TableBuildStarted() override;
  void TableBuildProgress(int slabsDone) override;
  void TableBuildFinished() override;

  // kv::ui::StatusModel
  ui::StatusLabels Labels() const override { return labels_; }
  std::string PrinterModel() const override;
  std::string Description() const override;
  bool Animating() const override { return animating_; }
  bool Paused() const override { return paused_; }
  bool Detailed() const override { return detailed_; }
  const ui::Picture &Thumbnail() const override { return thumbnail_; }
  const ui::Picture &Separation() const override { return separation_; }
  const ui::Picture &UsageGraph() const override { return graph_; }
  std::array<ui::InkCoverage, ui::kStatusInks> Coverage() const override { return coverage_; }
  std::string SeparationTotal() const override { return separationTotal_; }
  int ChosenInk() const override { return ink_; }
  bool Grayscale() const override { return grayscale_; }
  bool IncludePaper() const override { return includePaper_; }
  void AbortClicked() override;
  void SetPaused(bool paused) override;
  void SetDetailed(bool detailed) override { detailed_ = detailed; }
  void ChooseInk(int ink) override;
  void SetGrayscale(bool on) override;
  void SetIncludePaper(bool on) override;
  bool CloseRequested() override;
  void QueueClicked() override;

  bool IsOpen() const { return window_ != nullptr; }
  bool AbortRequested() const { return abortRequested_; }
  const TableProgressWindow &TableProgress() const { return table_; }
  // Fills the pictures and labels from the source as Open does, without a
  // module: for the offscreen pictures of the window.
  void Prepare();
  // Redraws the thumbnail and separations from the source's rows.
  void DrawAllRows();
  // The tick the job's times count from (set by Open).
  void SetJobOpenTick(std::int32_t tick);

 private:
  void Ask();
  void RecomputeLabels();
  // The gauges, percentages and separation picture from the sums.
  void RefreshSeparations();
  void ProcessEvents();
  void RefreshWindow();
  void Message(const std::string &text);

  ModuleProvider provider_;
  std::unique_ptr<StatusSource> source_;
  Launcher launch_;
  const ui::UiModuleEntry *ui_ = nullptr;
  void *window_ = nullptr;

  std::int32_t jobOpenTick_ = 0;
  ui::StatusLabels labels_;
  bool animating_ = false;
  bool paused_ = false;
  bool detailed_ = false;
  bool abortRequested_ = false;
  bool asking_ = false;
  std::array<bool, ui::kStatusInks> inksEnabled_{};
  int ink_ = 0;
  bool grayscale_ = false;
  bool includePaper_ = false;
  ui::Picture thumbnail_, separation_, graph_;
  dialogs::Coverage previous_;  // where the usage graph ended
  dialogs::Coverage sums_;
  std::array<ui::InkCoverage, ui::kStatusInks> coverage_{};
  std::string separationTotal_;
  // Thumbnail rows arrived since the separation page was last drawn.
  bool separationsStale_ = false;

  // The table build reports from whichever thread finished a slab; only the
  // thread that started the build draws and pumps events.
  TableProgressWindow table_;
  const ui::UiModuleEntry *tableUi_ = nullptr;
  void *tableWindow_ = nullptr;
  std::thread::id tableThread_;
  std::atomic<int> slabsDone_{0};
};

}  // namespace kv::dialogs

/*
 * Connects a running print job to the status window and the table-build window that a user
 * interface module shows. Open fills the model through Prepare before handing it to the module.
 * From then on arriving thumbnail rows only update pictures and sums, while Refresh recomputes the
 * labels, redraws stale separations and tells the module to repaint. Clicks set flags that Refresh
 * acts on later, such as a pause or a confirmed abort. A null window_ or tableWindow_ means
 * closed, and the matching module pointer is dropped together with it.
 */
#include "Drivers/dialogs/status/status_window.h"

#include <chrono>

#include "Drivers/dialogs/status/status_texts.h"
#include "Drivers/dialogs/status/table_cube.h"
#include "Drivers/dialogs/status/thumbnail_row.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/platform/spooler/print_queues.h"
#include "Drivers/platform/spooler/queue_page.h"
#include "Drivers/platform/system/launch.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/common/ui_services.h"
#include "Drivers/print_core/settings/job_record.h"

namespace kv::dialogs {

namespace {

constexpr Rgb kEmptyPreview{240, 240, 240};
constexpr int kPauseWaitMs = 100;
constexpr int kTableSlabs = 65;
constexpr int kNodesPerSlab = 65 * 65;

// Keeps no state: each call reads the global driver, and Record and OpenTick hand out references
// into it, so writes through them reach the job.
class DriverSource final : public StatusSource {
 public:
  TJobRecord &Record() override { return Driver().JobRecord; }
  bool Failed() override {
    const JobState &job = Driver().Job;
    return job.Engine && job.Engine->Failed;
  }
  ThumbnailView Thumbnail() override {
    const JobState &job = Driver().Job;
    ThumbnailView t;
    t.width = job.PreviewWidth;
    t.height = job.PreviewHeight;
    t.lastRow = job.LastPreviewRow;
    // Stops at the first empty plane, so inks counts an unbroken run from plane 0. The planes are
    // views of the driver's rows and hold only while those rows stay in place.
    for (std::size_t c = 0; c < t.planes.size() && c < job.PreviewRows.size(); ++c) {
      if (job.PreviewRows[c].empty()) break;
      t.planes[c] = job.PreviewRows[c];
      t.inks = static_cast<int>(c) + 1;
    }
    return t;
  }
  std::int32_t &OpenTick() override { return Driver().Job.OpenTick; }
  std::int32_t Now() override { return TickCount(); }
  std::string QueueName(std::string *shownName) override {
    const TJobRecord &r = Driver().JobRecord;
    // The index goes into shownName first, so the caller has something to show when no queue is
    // found.
    const std::int32_t index = r.PrinterIndex;
    *shownName = index < 0 ? "(default)" : std::to_string(index);
    const platform::QueueListing listing = platform::ListPrintQueues();
    platform::PrintQueue queue;
    std::string error;
    if (!listing.ok || !platform::ResolvePrintQueue(listing, index, &queue, &error)) return {};
    *shownName = queue.name;
    return queue.name;
  }
};

}  // namespace

std::unique_ptr<StatusSource> DriverStatusSource() {
  return std::make_unique<DriverSource>();
}

void TableProgressWindow::Start() {
  cube_ = MakeCubePicture();
  percent_ = 0;
  // The first step belongs to table entry 0.
  DrawCubeStep(cube_, 0);
  stepsDrawn_ = 1;
}

bool TableProgressWindow::Advance(int slabsDone) {
  slabsDone = std::clamp(slabsDone, 0, kTableSlabs);
  const int percent = TablePercent(slabsDone);
  // A step per 4,291 entries: the last step reached is that of the last
  // entry done.
  const std::int64_t entries = std::int64_t{slabsDone} * kNodesPerSlab;
  // Two slabs are 8450 entries, and 8449 / 4291 reaches step 1. All 65 slabs give 274624 / 4291 =
  // 64, one past the last step, hence the limit.
  const int last = entries > 0 ? static_cast<int>(std::min<std::int64_t>(
                                     (entries - 1) / kEntriesPerCubeStep, kCubeSteps - 1))
                               : 0;
  const bool changed = percent != percent_ || last + 1 > stepsDrawn_;
  percent_ = percent;
  for (; stepsDrawn_ <= last; ++stepsDrawn_) DrawCubeStep(cube_, stepsDrawn_);
  return changed;
}

StatusWindow::StatusWindow(ModuleProvider module, std::unique_ptr<StatusSource> source,
                           Launcher launch)
    : provider_(std::move(module)),
      source_(source ? std::move(source) : DriverStatusSource()),
      launch_(launch ? std::move(launch) : Launcher(platform::LaunchDetached)) {}

StatusWindow::~StatusWindow() {
  try {
    TableBuildFinished();
    Close();
  } catch (...) {
  }
}

std::string StatusWindow::PrinterModel() const {
  return "Vantor TX40 V2.10";
}

std::string StatusWindow::Description() const {
  return "Thermal transfer colour printer with contour cutter";
}

// Resets what belongs to one job; the grayscale, paper and detail choices carry over to the next.
void StatusWindow::Prepare() {
  const TJobRecord &r = source_->Record();
  inksEnabled_ = InksEnabled(r.InkSet);
  const ThumbnailView t = source_->Thumbnail();
  thumbnail_ = MakePicture(t.width, t.height, kEmptyPreview);
  separation_ = MakePicture(t.width, t.height, kEmptyPreview);
  graph_ = MakeUsageGraph(kUsageGraphWidth, kUsageGraphHeight);
  previous_ = {};
  ink_ = 0;
  paused_ = false;
  abortRequested_ = false;
  animating_ = true;
  jobOpenTick_ = source_->Now();
  // The sums must be ready before RefreshSeparations reads them, and jobOpenTick_ before
  // RecomputeLabels does.
  sums_ = ComputeCoverage(t);
  RefreshSeparations();
  RecomputeLabels();
}

void StatusWindow::DrawAllRows() {
  const ThumbnailView t = source_->Thumbnail();
  graph_ = MakeUsageGraph(kUsageGraphWidth, kUsageGraphHeight);
  previous_ = {};
  // Shares the planes but moves lastRow down one row at a time, so the graph gets one step per
  // row, as it does when rows arrive from the job.
  ThumbnailView partial = t;
  for (int row = 0; row <= std::min(t.lastRow, t.height - 1); ++row) {
    DrawThumbnailRow(thumbnail_, t, row);
    partial.lastRow = row;
    ExtendCoverage(sums_, partial);
    DrawUsageStep(graph_, previous_, sums_, partial);
    previous_ = sums_;
  }
  RefreshSeparations();
}

void StatusWindow::SetJobOpenTick(std::int32_t tick) {
  jobOpenTick_ = tick;
  RecomputeLabels();
}

void StatusWindow::Open() {
  if (window_ != nullptr) return;
  ui_ = provider_ ? provider_() : nullptr;
  if (ui_ == nullptr || ui_->show == nullptr) {
    ui_ = nullptr;
    return;
  }
  Prepare();
  window_ = ui_->show(kStatusWindowName, this);
  if (window_ == nullptr) {
    ui_ = nullptr;
    return;
  }
  ProcessEvents();
  // A tick equal to now counts as reached, so the next Refresh runs at once.
  source_->OpenTick() = source_->Now();
}

void StatusWindow::Refresh() {
  if (window_ == nullptr) return;
  std::int32_t &openTick = source_->OpenTick();
  if (!RefreshDue(source_->Now(), openTick)) return;
  openTick = NextRefreshTick(source_->Now());
  // The job waits here while the user holds it.
  while (paused_ && window_ != nullptr) {
    // The loop relies on events to bring the resume, the confirmed abort or the Close that ends
    // it.
    if (ui_->waitEvents) {
      ui_->waitEvents(kPauseWaitMs);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(kPauseWaitMs));
      ProcessEvents();
    }
  }
  if (window_ == nullptr) return;
  RecomputeLabels();
  if (separationsStale_) RefreshSeparations();
  TJobRecord &r = source_->Record();
  if (r.Status != 0 || source_->Failed()) {
    animating_ = false;
  } else {
    // Here a confirmed abort reaches the job. A Status that is already set is left alone, and
    // since the labels were computed above, they show the stopped job only from the next recompute
    // on.
    r.Status = abortRequested_ ? 1 : 0;
    animating_ = r.Status == 0;
  }
  RefreshWindow();
  ProcessEvents();
}

void StatusWindow::RecomputeLabels() {
  labels_ = ComputeStatusLabels(source_->Record(), source_->Failed(), source_->Now(), jobOpenTick_);
}

void StatusWindow::ClearPreview() {
  if (window_ == nullptr) return;
  Fill(thumbnail_, kEmptyPreview);
  Fill(separation_, kEmptyPreview);
  // Every pass draws its own usage graph.
  graph_ = MakeUsageGraph(kUsageGraphWidth, kUsageGraphHeight);
  previous_ = {};
  // The cleared pictures reach the window with the next refresh.
  separationsStale_ = true;
}

void StatusWindow::DrawPreviewRow(std::int32_t row) {
  if (window_ == nullptr) return;
  const ThumbnailView t = source_->Thumbnail();
  if (!DrawThumbnailRow(thumbnail_, t, row)) return;
  // A step of the usage graph per thumbnail row. The pictures reach the
  // window with the next refresh (at most 250 ms later), which also lets the
  // window's events run, so a row costs the job only the new row's sums.
  ExtendCoverage(sums_, t);
  // The step runs from previous_ to sums_, so previous_ may move on only afterwards.
  DrawUsageStep(graph_, previous_, sums_, t);
  previous_ = sums_;
  separationsStale_ = true;
}

void StatusWindow::RefreshSeparations() {
  separationsStale_ = false;
  for (int c = 0; c < ui::kStatusInks; ++c) {
    auto &g = coverage_[static_cast<std::size_t>(c)];
    g.enabled = inksEnabled_[static_cast<std::size_t>(c)];
    g.gauge = CoverageGauge(sums_, c, includePaper_);
    g.percent = CoveragePercent(sums_, c);
  }
  // An empty thumbnail has no separation to show.
  separationTotal_ = separation_.Empty()
                         ? std::string()
                         : DrawSeparation(separation_, source_->Thumbnail(), ink_, grayscale_);
}

void StatusWindow::Close() {
  if (window_ == nullptr) return;
  // window_ is cleared before the module closes it, so a call arriving from inside close finds the
  // window gone and a nested Close returns. ui_ is dropped last because the close itself goes
  // through it.
  void *w = window_;
  window_ = nullptr;
  paused_ = false;
  animating_ = false;
  if (ui_->close) ui_->close(w);
  ui_ = nullptr;
}

void StatusWindow::ProcessEvents() {
  if (ui_ && ui_->processEvents) ui_->processEvents();
}

void StatusWindow::RefreshWindow() {
  if (ui_ && window_ && ui_->refresh) ui_->refresh(window_);
}

void StatusWindow::Message(const std::string &text) {
  // The module answers false when it cannot show a window here.
  if (ui_ && ui_->message && ui_->message(text.c_str(), ui::MessageKind::Warning)) return;
  Ui().Message(text, Severity::Warning);
}

void StatusWindow::Ask() {
  // A second click while the question is up asks nothing more.
  if (asking_) return;
  asking_ = true;
  // Resets asking_ on every way out, exceptions included; otherwise no later click could ask
  // again.
  struct Done {
    bool &flag;
    ~Done() { flag = false; }
  } done{asking_};
  animating_ = false;
  RefreshWindow();
  const char *text = "Abort Printing?";
  int answer = -1;  // -1: the module could not ask
  if (ui_ && ui_->question)
    answer = ui_->question(text, static_cast<int>(Buttons::YesNo), static_cast<int>(Answer::No));
  if (answer < 0) answer = static_cast<int>(Ui().Question(text, Buttons::YesNo, Answer::No));
  const bool yes = answer == static_cast<int>(Answer::Yes);
  if (yes) {
    // A paused job sits in the wait loop of Refresh and has to leave it before the abort can be
    // written to the record.
    paused_ = false;
    abortRequested_ = true;
  } else {
    animating_ = !paused_ && source_->Record().Status == 0 && !source_->Failed();
  }
  RefreshWindow();
}

void StatusWindow::AbortClicked() {
  Ask();
}

// Closing the window by hand counts as a wish to abort. The result false refuses the close itself;
// the job takes the window down through Close.
bool StatusWindow::CloseRequested() {
  Ask();
  return false;
}

// Only sets flags; the job halts when its next due Refresh reaches the wait loop.
void StatusWindow::SetPaused(bool paused) {
  paused_ = paused;
  animating_ = !paused_ && source_->Record().Status == 0 && !source_->Failed();
}

void StatusWindow::ChooseInk(int ink) {
  if (ink < 0 || ink >= ui::kStatusInks || !inksEnabled_[static_cast<std::size_t>(ink)]) return;
  ink_ = ink;
  RefreshSeparations();
}

void StatusWindow::SetGrayscale(bool on) {
  grayscale_ = on;
  RefreshSeparations();
}

void StatusWindow::SetIncludePaper(bool on) {
  includePaper_ = on;
  RefreshSeparations();
}

void StatusWindow::QueueClicked() {
  std::string shown;
  const std::string queue = source_->QueueName(&shown);
  std::string error;
  const bool tool = !platform::FindProgram(platform::kPrinterSettingsTool).empty();
  // An empty queue name skips the launch, and either failure leads to the same message.
  if (queue.empty() || !launch_(platform::ShowQueueCommand(queue, tool), &error))
    Message("Queue for Printer " + shown + " is not available");
}

void StatusWindow::TableBuildStarted() {
  if (tableWindow_ != nullptr) return;
  tableUi_ = provider_ ? provider_() : nullptr;
  if (tableUi_ == nullptr || tableUi_->show == nullptr) {
    tableUi_ = nullptr;
    return;
  }
  // Filled before show, because the module gets table_ as its model.
  table_.Start();
  slabsDone_ = 0;
  tableThread_ = std::this_thread::get_id();
  tableWindow_ = tableUi_->show(kTableProgressWindowName, &table_);
  if (tableWindow_ == nullptr) {
    tableUi_ = nullptr;
    return;
  }
  if (tableUi_->processEvents) tableUi_->processEvents();
}

void StatusWindow::TableBuildProgress(int slabsDone) {
  // Any thread may report; the count only grows.
  int seen = slabsDone_.load();
  // Raises the count to the largest report: 5 followed by 3 stays 5. A failed exchange reloads
  // seen, so the loop ends once another thread has stored as much.
  while (slabsDone > seen && !slabsDone_.compare_exchange_weak(seen, slabsDone)) {
  }
  if (tableWindow_ == nullptr || std::this_thread::get_id() != tableThread_) return;
  // Uses the shared count rather than the argument, so slabs reported by other threads since the
  // last drawing are included. Repaints only on a change, but events are pumped either way.
  if (table_.Advance(slabsDone_.load()) && tableUi_->refresh) tableUi_->refresh(tableWindow_);
  if (tableUi_->processEvents) tableUi_->processEvents();
}

void StatusWindow::TableBuildFinished() {
  if (tableWindow_ == nullptr) return;
  void *w = tableWindow_;
  tableWindow_ = nullptr;
  if (tableUi_->close) tableUi_->close(w);
  tableUi_ = nullptr;
}

}  // namespace kv::dialogs

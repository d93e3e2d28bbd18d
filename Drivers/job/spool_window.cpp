/*
 * Runs one spool copy inside Start and mirrors its progress into state_, telling the attached view
 * about each change. SpoolPrintFile calls back through the private SpoolProgress overrides, and
 * Started and AbortRequested pump user-interface events, so button clicks can be handled while the
 * copy is still on the call stack. A confirmed abort is therefore only a flag, which the copy
 * picks up from AbortRequested.
 */
#include "Drivers/job/spool_window.h"

#include "Drivers/job/megabytes.h"
#include "Drivers/platform/spooler/print_queues.h"
#include "Drivers/platform/ui/ui_module.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv {

namespace {

std::string BaseName(const std::string &path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

SpoolWindow::SpoolWindow(std::string path, std::int32_t printerIndex, OutputChannel &channel,
                         std::string queueName)
    : path_(std::move(path)), printerIndex_(printerIndex), channel_(channel) {
  state_.queueName = queueName.empty() ? std::string(kNoQueueName) : std::move(queueName);
  state_.fileName = BaseName(path_);
}

void SpoolWindow::Attach(ui::SpoolingView *view) {
  view_ = view;
  // Stays true after a null detaches the view, so Shown() still answers once the window has gone.
  if (view) shown_ = true;
}

void SpoolWindow::Changed() {
  if (view_) view_->SpoolingChanged();
}

void SpoolWindow::Start() {
  if (started_) return;
  // Set before the copy, because events pumped during it could call Start again and begin a second
  // copy.
  started_ = true;
  result_ = SpoolPrintFile(path_, printerIndex_, channel_, *this);
  state_.done = true;
  Changed();
}

void SpoolWindow::SetPaused(bool paused) {
  state_.paused = paused;
  state_.animating = state_.abortVisible && !paused && !state_.errorShown;
  Changed();
}

void SpoolWindow::AbortClicked() {
  if (!state_.abortVisible) return;
  const bool wasAnimating = state_.animating;
  // The animation rests while the question is open; No is the default answer.
  state_.animating = false;
  Changed();
  if (Ui().Question(kAbortQuestion, Buttons::YesNo, Answer::No) == Answer::Yes) {
    abortConfirmed_ = true;
    state_.paused = false;
  } else {
    // Pause may have changed while the question was open, so the earlier value counts only if the
    // copy is not paused now.
    state_.animating = wasAnimating && !state_.paused;
  }
  Changed();
}

bool SpoolWindow::CloseRequested() {
  // Closing always lets go of Pause, refused or not.
  const bool wasPaused = state_.paused;
  state_.paused = false;
  if (!state_.abortVisible) {
    Changed();
    return true;
  }
  if (wasPaused && !state_.errorShown) state_.animating = true;
  Changed();
  Ui().Message(kCanCloseMessage, Severity::Information);
  // A refused close goes on as a click on Abort, so the user can still stop the copy.
  AbortClicked();
  return false;
}

void SpoolWindow::Started(std::string_view, std::uint64_t fileSize) {
  state_.fileSize = FormatMegabytes(fileSize);
  state_.dataSent = FormatMegabytes(0);
  state_.abortVisible = true;
  state_.animating = !state_.paused;
  Changed();
  ui::ProcessEvents();
}

void SpoolWindow::WriteFailed() {
  state_.animating = false;
  state_.errorShown = true;
  Changed();
}

void SpoolWindow::BlockSent(std::uint64_t totalSent, int percent, bool failed) {
  // A later block that succeeds takes the error display away again.
  state_.errorShown = failed;
  state_.animating = !failed && !state_.paused;
  state_.dataSent = FormatMegabytes(totalSent);
  state_.percent = percent;
  Changed();
}

bool SpoolWindow::AbortRequested() {
  ui::ProcessEvents();
  // Without a window's events nothing could release Pause: never hold then.
  while (state_.paused && !abortConfirmed_ && view_ != nullptr && ui::Module() != nullptr)
    ui::WaitEvents(kPauseWaitMs);
  return abortConfirmed_;
}

void SpoolWindow::Finished() {
  state_.abortVisible = false;
  state_.animating = false;
  Changed();
}

// An empty result makes the SpoolWindow constructor show kNoQueueName instead.
std::string SpoolQueueName(std::int32_t printerIndex) {
  platform::QueueListing listing = platform::ListPrintQueues();
  platform::PrintQueue queue;
  std::string error;
  if (!listing.ok || !platform::ResolvePrintQueue(listing, printerIndex, &queue, &error)) return {};
  return queue.name;
}

}  // namespace kv

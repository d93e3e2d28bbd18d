#pragma once
// The driver's half of the "Spooling Print File" window: it runs the spool
// copy when the window shows, keeps what the window displays, and answers its
// buttons (Pause holds the copy, Abort asks first, closing is refused while a
// copy runs).
#include <cstdint>
#include <string>

#include "Drivers/job/spool_print.h"
#include "Drivers/platform/ui/models/spooling_model.h"

namespace kv {

inline constexpr std::string_view kSpoolWindowName = "spooling";
inline constexpr std::string_view kNoQueueName = "Generic / Textonly on lpt1";
inline constexpr std::string_view kAbortQuestion = "Abort Printing?";
inline constexpr std::string_view kCanCloseMessage = "canclose";
// How long one wait for events lasts while the copy is paused.
inline constexpr int kPauseWaitMs = 100;

class SpoolWindow final : public ui::SpoolingModel, private SpoolProgress {
 public:
  SpoolWindow(std::string path, std::int32_t printerIndex, OutputChannel &channel,
              std::string queueName);

  ui::SpoolingState State() const override { return state_; }
  void Attach(ui::SpoolingView *view) override;
  void Start() override;
  void SetPaused(bool paused) override;
  void AbortClicked() override;
  bool CloseRequested() override;

  // A window attached itself: the user saw the copy (or closed it unstarted).
  bool Shown() const { return shown_; }
  bool Started() const { return started_; }
  // SpoolPrintFile's result once the copy has run.
  bool Result() const { return result_; }

 private:
  void Started(std::string_view fileName, std::uint64_t fileSize) override;
  void WriteFailed() override;
  void BlockSent(std::uint64_t totalSent, int percent, bool failed) override;
  bool AbortRequested() override;
  void Finished() override;
  void Changed();

  std::string path_;
  std::int32_t printerIndex_;
  OutputChannel &channel_;
  ui::SpoolingState state_;
  ui::SpoolingView *view_ = nullptr;
  bool shown_ = false;
  bool started_ = false;
  bool abortConfirmed_ = false;
  bool result_ = false;
};

// The name the window shows for a queue index (-1: the default queue).
std::string SpoolQueueName(std::int32_t printerIndex);

}  // namespace kv

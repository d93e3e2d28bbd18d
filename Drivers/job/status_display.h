#pragma once
// What the job tells the print status window. Without a display (and until
// the window exists) nothing is shown; the job's own state does not depend
// on it.
#include <cstdint>
#include <memory>

namespace kv {

class StatusDisplay {
 public:
  virtual ~StatusDisplay() = default;
  // Once the queue is open; nothing happens when the window is already shown.
  virtual void Open() {}
  // After every printed row and stage change (the window throttles itself
  // with the job's OpenTick).
  virtual void Refresh() {}
  // At the start of every pass.
  virtual void ClearPreview() {}
  // Preview row `row` of the job's PreviewRows is ready.
  virtual void DrawPreviewRow(std::int32_t /*row*/) {}
  virtual void Close() {}

  // The job's separation table is being built (before the queue opens).
  virtual void TableBuildStarted() {}
  // slabsDone of the 65 slabs are finished. May come from a worker thread.
  virtual void TableBuildProgress(int /*slabsDone*/) {}
  // Also after a failed build.
  virtual void TableBuildFinished() {}
};

StatusDisplay &Status();
// Installs another display (null restores the silent one); returns the old.
std::unique_ptr<StatusDisplay> SetStatusDisplay(std::unique_ptr<StatusDisplay> display);

}  // namespace kv

#pragma once
// The "Spooling Print File" window: what it shows of a spool copy and what
// its buttons do. The copy, its texts and its questions live in the driver;
// the window only shows the state and forwards clicks.
#include <string>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

struct SpoolingState {
  std::string queueName;      // the queue being printed to
  std::string fileName;       // without its folder
  std::string fileSize;       // "1.00 Mb"; empty until the file is open
  std::string dataSent;       // the running total, same form
  int percent = 0;            // 0..100
  bool abortVisible = false;  // a copy is running
  bool animating = false;     // data flows (off while paused or after a failed write)
  bool errorShown = false;    // the last write failed
  bool paused = false;
  bool done = false;  // the copy has ended: the window closes itself
};

// Told by the model whenever its state changed.
class SpoolingView {
 public:
  virtual ~SpoolingView() = default;
  virtual void SpoolingChanged() = 0;
};

class SpoolingModel : public WindowModel {
 public:
  virtual SpoolingState State() const = 0;
  // The window attaches itself when it is made and detaches (null) when it goes.
  virtual void Attach(SpoolingView *view) = 0;
  // Runs the copy; called once, when the window is first shown. Returns when
  // the copy has ended.
  virtual void Start() = 0;
  virtual void SetPaused(bool paused) = 0;
  // Asks whether to abort; a confirmed abort stops the copy after its block.
  virtual void AbortClicked() = 0;
  // The user closes the window: false refuses (a copy is running).
  virtual bool CloseRequested() = 0;
};

}  // namespace kv::ui

#pragma once
// The print status window ("status") and the table-build progress window
// ("table_progress") as the interface module sees them. Everything shown is
// computed driver-side; the module reads it after each refresh and forwards
// the user's clicks.
#include <array>
#include <string>

#include "Drivers/platform/ui/window_model.h"

namespace kv::ui {

inline constexpr int kStatusInks = 8;
// Window heights of the two forms; the width is the same for both.
inline constexpr int kStatusShortHeight = 131;
inline constexpr int kStatusLongHeight = 530;

// Ink indices in plane order: 0 black, 1 cyan, 2 magenta, 3 yellow, 4 orange,
// 5 green, 6 red, 7 blue.
inline constexpr std::array<const char *, kStatusInks> kStatusInkNames = {
    "Black", "Cyan", "Magenta", "Yellow", "Orange", "Green", "Red", "Blue"};

struct StatusLabels {
  std::string stage;          // always visible
  std::string jobName;        // "Job Name"
  std::string pageNumber;     // "Page Number"
  std::string timeElapsed;    // "Time Elapsed"
  std::string timeRemaining;  // "Time Remaining"
  std::string totalTime;      // "Total Estimated:"
  std::string bytesSent;      // "Bytes Sent"
  std::string totalSize;      // "Total Estimated" (size)
  std::string resolution;     // "Resolution"
  std::string jobSize;        // "Job Size"
  std::string scanline;       // "Scanline"
  std::string performance;    // "Performance"
  std::string throughput;     // "Throughput"
  std::string statusBar;
  int progress = 0;        // 0..100: the progress bar and both gauges
  bool showError = false;  // the error picture
};

struct InkCoverage {
  bool enabled = false;  // the ink's separation button
  int gauge = 0;         // 0..100
  std::string percent;   // "12 %"
};

class StatusModel : public WindowModel {
 public:
  virtual StatusLabels Labels() const = 0;
  virtual std::string PrinterModel() const = 0;
  virtual std::string Description() const = 0;
  virtual bool Animating() const = 0;
  virtual bool Paused() const = 0;
  virtual bool Detailed() const = 0;  // the long form

  virtual const Picture &Thumbnail() const = 0;   // "Print Preview"
  virtual const Picture &Separation() const = 0;  // the chosen ink
  virtual const Picture &UsageGraph() const = 0;  // "Ink Usage"
  virtual std::array<InkCoverage, kStatusInks> Coverage() const = 0;
  virtual std::string SeparationTotal() const = 0;  // "Total:" value
  virtual int ChosenInk() const = 0;
  virtual bool Grayscale() const = 0;
  virtual bool IncludePaper() const = 0;

  // The user's actions. Each may change what the getters return; the window
  // reads the model again afterwards.
  virtual void AbortClicked() = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void SetDetailed(bool detailed) = 0;
  virtual void ChooseInk(int ink) = 0;
  virtual void SetGrayscale(bool on) = 0;
  virtual void SetIncludePaper(bool on) = 0;
  // The window never closes on request; the model turns the request into the
  // abort question. Returns whether the window may close (always false).
  virtual bool CloseRequested() = 0;
  virtual void QueueClicked() = 0;
};

class TableProgressModel : public WindowModel {
 public:
  virtual std::string Text() const = 0;  // "Building Lookup Tables..."
  virtual int Percent() const = 0;       // 0..100
  virtual const Picture &Cube() const = 0;
};

}  // namespace kv::ui

#pragma once
// The row a pass sends, finished on worker threads: its halftoning (a
// screen, or the diffusion of the sent plane), the light-ink split, the
// packing and the run-length encoding (for a diffused row, these last three
// may be left to the host's thread as it writes the row). The host's thread only works out
// each row's input (the generator's draws, the phases: cheap and in order),
// hands over a copy of the plane row and later writes the encoded rows in
// the order they were handed over, so the stream is the one the rows would
// give one after the other.
//
// Screened rows depend on nothing but their input, so they go to the
// workers in turn and run side by side. A diffused row continues its
// plane's error row, so every diffused row goes to the same worker, which
// takes them in order.
//
// Memory: each worker holds kDepth rows of three plane rows and one encoded
// row, whatever the job's length.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/plane_fill.h"
#include "Drivers/print_core/halftone/diffuse_row.h"
#include "Drivers/print_core/halftone/screen_row.h"

namespace kv::device {

// What one sent row needs besides its dots.
struct SentRow {
  enum class Kind { Screen, Diffuse };
  Kind kind = Kind::Screen;
  ScreenInput screen;  // Screen: the row's input and steps
  std::int32_t sineStep = 0;
  std::int32_t cosineStep = 0;
  // Diffuse: levels, noise, draw and error row (source and destination are
  // the worker's copy); the error row is the worker's until Drain returns.
  DiffusionInput diffusion;
  std::int32_t direction = 1;
  // The light-ink split after halftoning: 0 none, 2 two-way, 3 three-way;
  // `sent` is the plane of the split that goes out (0 the source, 1 and 2
  // the derived planes in SplitTwoWay's or SplitThreeWay's order).
  int split = 0;
  int sent = 0;
  // When set, the worker fills the row to halftone itself, as plane
  // `fillPlane` (Submit's source is then not read): the job's separation
  // and scaling of the row, done behind the host's calls too.
  // `fillSequence` numbers the row for FillsDoneThrough.
  PlaneFillFunction fill = nullptr;
  const void *fillContext = nullptr;
  std::int32_t fillPlane = 0;
  std::uint64_t fillSequence = 0;
};

class SentRowPipeline {
 public:
  // Rows a worker may hold, handed over or encoded and not yet written.
  static constexpr int kDepth = 12;
  // Rows handed over before a sleeping worker is woken; screened rows go to
  // a worker in runs of this many, so that one wake serves a run.
  static constexpr int kWakeBatch = 4;

  // The host's writer: a row's header, then its encoded bytes.
  using Writer = std::function<void(std::span<const std::uint8_t> header,
                                    std::span<const std::uint8_t> bytes)>;

  SentRowPipeline() = default;
  ~SentRowPipeline();
  SentRowPipeline(const SentRowPipeline &) = delete;
  SentRowPipeline &operator=(const SentRowPipeline &) = delete;

  // Starts `workers` threads for rows of `width` dots of `bitsPerDot`.
  // Stops earlier ones first (their rows are dropped).
  // With `hostEncodesDiffused`, diffused rows are split and encoded on the
  // host's thread as it writes them: every diffused row waits for the one
  // before it on the one worker, so that takes work off the slowest thread
  // when the host's thread has time to spare.
  void Start(int workers, std::int32_t width, std::int32_t bitsPerDot,
             bool hostEncodesDiffused = false);
  // Ends the threads; rows not written are dropped.
  void Stop();
  int Workers() const { return static_cast<int>(workers_.size()); }
  bool Idle() const { return pending_.empty(); }
  // Whether no row with a fill numbered `sequence` or lower is still to be
  // filled; the fills' contexts up to there are free again. Fills are
  // numbered upwards in the order handed over.
  bool FillsDoneThrough(std::uint64_t sequence) const;

  // Hands one row over: `source` is the plane row to halftone (copied), or
  // null when the row has its own fill.
  // Writes finished rows through `write` first, and waits for them while
  // the chosen worker is full.
  void Submit(const SentRow &row, const std::uint8_t *source, const Writer &write);
  // Writes every row that is finished, in order, without waiting.
  void WriteFinished(const Writer &write);
  // Waits for every row handed over and writes them all.
  void Drain(const Writer &write);

 private:
  struct Slot {
    SentRow row;
    std::vector<std::uint8_t> planes[3];
    std::vector<std::uint8_t> encoded;
    std::vector<std::uint8_t> scratch;  // the fill's
    std::size_t encodedSize = 0;
    std::array<std::uint8_t, kRowHeaderSize> header{};
    std::exception_ptr failure;  // thrown on the host's thread when written
  };
  struct Worker {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Slot> ring;       // not "slots": Qt defines that word as a macro
    std::uint64_t submitted = 0;  // rows handed over
    std::uint64_t done = 0;       // rows encoded
    std::uint64_t written = 0;    // rows written by the host (host's thread only)
    std::uint64_t lastFill = 0;   // the fillSequence of the last row handed over with a fill
    std::uint64_t doneFill = 0;   // the fillSequence of the last such row filled
    bool hostWaiting = false;
    std::uint64_t hostWants = 0;  // the rows done the waiting host needs
    bool stop = false;
    std::thread thread;
  };
  void Run(Worker &w);
  // Halftones a row (and encodes it, unless it is diffused: see Finish).
  void Finish(Slot &s) const;
  // The light-ink split, packing and encoding of a halftoned row.
  void Encode(Slot &s) const;
  // Writes the oldest row handed over; waits for it when `wait` (and for
  // up to `rows` rows of its worker, when there are so many). False when it
  // is not finished (and not waited for) or nothing is pending.
  bool WriteOldest(bool wait, const Writer &write, std::uint64_t rows = 1);

  std::vector<std::unique_ptr<Worker>> workers_;
  std::deque<int> pending_;  // the worker of each row not yet written, oldest first
  int nextScreenWorker_ = 0;
  int screenRun_ = 0;  // rows of the current run handed over
  std::int32_t width_ = 0;
  std::int32_t bitsPerDot_ = 1;
  bool hostEncodesDiffused_ = false;
};

}  // namespace kv::device

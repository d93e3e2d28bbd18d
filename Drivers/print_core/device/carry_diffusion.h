#pragma once
// Error diffusion of the planes a pass carries but does not send. Their dots
// are thrown away; only their error rows matter, for the passes that send
// them later. So they need not hold up the row that is being sent: the
// engine hands each such row (its device values, its generator draw, the
// error row and the direction) to worker threads, which diffuse the rows of
// a plane in order behind the host's calls. The engine waits for them
// whenever their error rows are needed again (a new pass, a change of the
// planes carried, the end of the document).
//
// The engine may hand a row over with a filler instead of its device
// values: the worker then fills the rows it diffuses itself (the job's
// separation and scaling of those planes), behind the host's calls too.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Drivers/print_core/device/plane_fill.h"
#include "Drivers/print_core/halftone/diffuse_row.h"

namespace kv::device {

// Fills the plane rows of a row on the worker: input k is plane
// planes[k] of the output row. `sequence` numbers the row for
// FillsDoneThrough; the context must stay as it is until then.
struct CarryFill {
  PlaneFillFunction fill = nullptr;
  const void *context = nullptr;
  std::span<const std::int32_t> planes;
  std::uint64_t sequence = 0;
};

class CarryDiffusion {
 public:
  // Rows a worker may have waiting; the memory is depth x planes x width.
  static constexpr int kDepth = 32;
  // Rows handed over before a sleeping worker is woken.
  static constexpr int kWakeBatch = 8;

  CarryDiffusion() = default;
  ~CarryDiffusion();
  CarryDiffusion(const CarryDiffusion &) = delete;
  CarryDiffusion &operator=(const CarryDiffusion &) = delete;

  // Starts `workers` threads, each with room for kDepth rows of up to
  // `planes` plane rows of `width` dots. Stops any earlier ones first.
  void Start(int workers, int planes, std::int32_t width);
  // Waits for the rows handed over, then ends the threads.
  void Stop();
  int Workers() const { return static_cast<int>(workers_.size()); }

  // Hands worker w one output row of plane rows to diffuse: each input's
  // source is copied (destination is ignored), or with `fill` the rows are
  // filled on the worker and the sources are not read. Each error row must
  // stay in place and be left alone until Drain returns. Waits while the
  // worker's queue is full.
  void Submit(int w, std::span<const DiffusionInput> planes, std::int32_t direction,
              const CarryFill &fill = {});
  // Returns once every row handed over has been diffused; throws what a
  // fill threw on a worker.
  void Drain();
  // Whether no row with a fill numbered `sequence` or lower is still to be
  // filled. Fills are numbered upwards in the order handed over.
  bool FillsDoneThrough(std::uint64_t sequence) const;

 private:
  struct Slot {
    std::vector<DiffusionInput> planes;
    std::vector<std::vector<std::uint8_t>> rows;
    std::int32_t direction = 1;
    PlaneFillFunction fill = nullptr;  // the row's, or none: rows hold the sources
    const void *fillContext = nullptr;
    std::vector<PlaneTarget> targets;
    std::uint64_t fillSequence = 0;
  };
  struct Worker {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Slot> ring;             // not "slots": Qt defines that word as a macro
    std::uint64_t submitted = 0;        // rows handed over
    std::uint64_t done = 0;             // rows diffused
    std::uint64_t lastFill = 0;         // the sequence of the last row handed over with a fill
    std::uint64_t doneFill = 0;         // the sequence of the last such row filled
    std::vector<std::uint8_t> scratch;  // the fills'
    std::exception_ptr failure;         // the first fill that threw, for Drain
    bool stop = false;
    std::thread thread;
  };
  void Run(Worker &w);

  std::vector<std::unique_ptr<Worker>> workers_;
  std::int32_t width_ = 0;
};

}  // namespace kv::device

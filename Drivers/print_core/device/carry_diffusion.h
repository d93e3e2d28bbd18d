#pragma once
// Error diffusion of the planes a pass carries but does not send. Their dots
// are thrown away; only their error rows matter, for the passes that send
// them later. So they need not hold up the row that is being sent: the
// engine hands each such row (its device values, its generator draw, the
// error row and the direction) to worker threads, which diffuse the rows of
// a plane in order behind the host's calls. The engine waits for them
// whenever their error rows are needed again (a new pass, a change of the
// planes carried, the end of the document).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Drivers/print_core/halftone/diffuse_row.h"

namespace kv::device {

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
  // source is copied (destination is ignored), its error row must stay in
  // place and be left alone until Drain returns. Waits while the worker's
  // queue is full.
  void Submit(int w, std::span<const DiffusionInput> planes, std::int32_t direction);
  // Returns once every row handed over has been diffused.
  void Drain();

 private:
  struct Slot {
    std::vector<DiffusionInput> planes;
    std::vector<std::vector<std::uint8_t>> rows;
    std::int32_t direction = 1;
  };
  struct Worker {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Slot> ring;       // not "slots": Qt defines that word as a macro
    std::uint64_t submitted = 0;  // rows handed over
    std::uint64_t done = 0;       // rows diffused
    bool stop = false;
    std::thread thread;
  };
  void Run(Worker &w);

  std::vector<std::unique_ptr<Worker>> workers_;
  std::int32_t width_ = 0;
};

}  // namespace kv::device

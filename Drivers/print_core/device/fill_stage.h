#pragma once
// Plane rows filled ahead of the workers that diffuse them. A diffused row's
// planes go to several threads (the sent plane to the sent-row worker, the
// carried ones to the carrying workers), but the job's separation of a row
// costs nearly as much for one plane as for all of them (the node chosen per
// pixel is shared), and the sent-row worker is the one every row waits for.
// So one thread of its own fills every plane a row needs in one call, ahead
// of the diffusion; the workers copy their planes out of its ring (a filler
// of their own, CopyFill), waiting for the row when they get there first.
//
// The thread is woken for every row it does not have yet: the workers need
// the row soon after, and a wake costs the host's thread less than it
// would cost them to wait. Memory: depth x planes x width.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "Drivers/print_core/device/plane_fill.h"

namespace kv::device {

class FillStage {
 public:
  static constexpr int kMaxFillPlanes = 8;

  FillStage() = default;
  ~FillStage();
  FillStage(const FillStage &) = delete;
  FillStage &operator=(const FillStage &) = delete;

  // Starts the thread with room for `depth` rows of up to kMaxFillPlanes
  // plane rows of `width` dots. Stops an earlier one first.
  void Start(int depth, std::int32_t width);
  // Waits for the rows handed over, then ends the thread.
  void Stop();
  bool Running() const { return thread_.joinable(); }

  // The sequence of the row whose place the next Submit takes (0: none):
  // its copies must be done before that Submit.
  std::uint64_t NextReused() const;
  // Hands a row over: planes `planes` (bit i: plane i) filled through
  // `fill` on this stage's thread. Returns the context for CopyFill, valid
  // until the place is reused. Waits while every place is being filled.
  const void *Submit(PlaneFillFunction fill, const void *context, std::uint32_t planes,
                     std::uint64_t sequence);
  // A filler for the workers: copies the targets' planes out of a row
  // handed over (context as Submit returned it), waiting for it first.
  // Throws what the row's fill threw.
  static void CopyFill(const void *context, std::span<const PlaneTarget> targets,
                       std::vector<std::uint8_t> &scratch);
  // Whether every row numbered `sequence` or lower has been filled.
  bool FillsDoneThrough(std::uint64_t sequence) const;

 private:
  struct Place {
    FillStage *stage = nullptr;
    PlaneFillFunction fill = nullptr;
    const void *context = nullptr;
    std::uint32_t planes = 0;
    std::uint64_t sequence = 0;
    std::array<std::vector<std::uint8_t>, kMaxFillPlanes> rows;
    std::exception_ptr failure;
    std::atomic<std::uint64_t> filled{0};  // the sequence filled last
  };
  void Run();

  std::vector<std::unique_ptr<Place>> ring_;
  std::vector<std::uint8_t> scratch_;  // the thread's
  std::int32_t width_ = 0;
  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::uint64_t submitted_ = 0;
  std::uint64_t done_ = 0;
  std::uint64_t lastSequence_ = 0;  // of the last row handed over
  std::uint64_t doneSequence_ = 0;  // of the last row filled
  bool waiting_ = false;            // the host waits for a free place
  bool sleeping_ = false;           // the thread waits for rows
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace kv::device

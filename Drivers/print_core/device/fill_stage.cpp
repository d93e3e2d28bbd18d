/*
 * Runs row fills on one background thread, ahead of the code that needs the rows. Submit writes a
 * fill into the next place of a ring and returns that place, which serves as the context for
 * CopyFill; Run fills the places in order, and CopyFill waits for its place and copies the planes
 * out. The counters under lock_ decide whether a place belongs to Submit or to the thread, while
 * the atomic in each place tells readers that its rows are ready.
 */
#include "Drivers/print_core/device/fill_stage.h"

#include <algorithm>
#include <memory>

namespace kv::device {

FillStage::~FillStage() {
  Stop();
}

void FillStage::Start(int depth, std::int32_t width) {
  Stop();
  width_ = width;
  // At least one place, since the ring's size is a divisor in Submit and Run.
  for (int i = 0; i < std::max(depth, 1); ++i) {
    auto p = std::make_unique<Place>();
    p->stage = this;
    for (auto &row : p->rows) row.assign(static_cast<std::size_t>(width) + 8, 0);
    ring_.push_back(std::move(p));
  }
  thread_ = std::thread([this] { Run(); });
}

void FillStage::Stop() {
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  // Run returns only when done_ has reached submitted_, so the rows handed over were filled before
  // the join.
  ring_.clear();
  submitted_ = done_ = 0;
  lastSequence_ = doneSequence_ = 0;
  waiting_ = false;
  sleeping_ = false;
  stop_ = false;
}

// The sequence in the place that the next Submit overwrites, or 0 while unused places remain. With
// 4 places and 6 rows submitted that is place 2, holding the third row; copies of it must be
// finished before that Submit.
std::uint64_t FillStage::NextReused() const {
  std::lock_guard<std::mutex> hold(lock_);
  if (ring_.empty() || submitted_ < ring_.size()) return 0;
  return ring_[submitted_ % ring_.size()]->sequence;
}

const void *FillStage::Submit(PlaneFillFunction fill, const void *context, std::uint32_t planes,
                              std::uint64_t sequence) {
  std::unique_lock<std::mutex> hold(lock_);
  if (submitted_ - done_ >= ring_.size()) {
    // Run notifies after a row only when this is set, so it must be set before the wait.
    waiting_ = true;
    changed_.notify_all();
    changed_.wait(hold, [&] { return submitted_ - done_ < ring_.size(); });
    waiting_ = false;
  }
  // The place after the last one handed over is not the thread's until
  // `submitted_` moves past it, so it is filled without the lock.
  Place &p = *ring_[submitted_ % ring_.size()];
  hold.unlock();
  p.fill = fill;
  p.context = context;
  p.planes = planes & ((1u << kMaxFillPlanes) - 1u);
  p.sequence = sequence;
  hold.lock();
  ++submitted_;
  lastSequence_ = sequence;
  // The workers come to this row soon after: a sleeping thread is woken at
  // once (it sleeps only when it has caught up with this one).
  const bool wake = sleeping_;
  // Cleared here so that another row submitted before the thread wakes does not notify again.
  sleeping_ = false;
  hold.unlock();
  if (wake) changed_.notify_all();
  return &p;
}

void FillStage::CopyFill(const void *context, std::span<const PlaneTarget> targets,
                         std::vector<std::uint8_t> &) {
  const auto &p = *static_cast<const Place *>(context);
  const std::uint64_t wanted = p.sequence;
  std::uint64_t now = p.filled.load(std::memory_order_acquire);
  // A place's new sequence must differ from its last one, or the old rows would pass as ready.
  while (now != wanted) {
    p.filled.wait(now, std::memory_order_acquire);
    now = p.filled.load(std::memory_order_acquire);
  }
  if (p.failure) std::rethrow_exception(p.failure);
  for (const PlaneTarget &t : targets) {
    const auto plane = static_cast<std::size_t>(t.plane);
    if (plane < p.rows.size()) std::copy_n(p.rows[plane].data(), p.stage->width_, t.row);
  }
}

bool FillStage::FillsDoneThrough(std::uint64_t sequence) const {
  std::lock_guard<std::mutex> hold(lock_);
  // If 5 was the last sequence submitted and it is done, asking about 9 gives true.
  return doneSequence_ >= std::min(sequence, lastSequence_);
}

void FillStage::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    while (!stop_ && done_ == submitted_) {
      sleeping_ = true;
      changed_.wait(hold);
    }
    sleeping_ = false;
    if (done_ == submitted_) return;  // stopping, nothing left
    Place &p = *ring_[done_ % ring_.size()];
    hold.unlock();
    std::array<PlaneTarget, kMaxFillPlanes> targets{};
    std::size_t n = 0;
    for (int i = 0; i < kMaxFillPlanes; ++i)
      if ((p.planes >> i & 1u) != 0)
        targets[n++] = PlaneTarget{i, p.rows[static_cast<std::size_t>(i)].data()};
    p.failure = nullptr;
    try {
      p.fill(p.context, std::span<const PlaneTarget>(targets.data(), n), scratch_);
    } catch (...) {
      p.failure = std::current_exception();
    }
    // Stored after a failure too, or CopyFill would wait forever. The release comes after the rows
    // and the failure are written, so a reader that sees the sequence sees both.
    p.filled.store(p.sequence, std::memory_order_release);
    p.filled.notify_all();
    hold.lock();
    ++done_;
    doneSequence_ = p.sequence;
    if (waiting_) changed_.notify_all();
  }
}

}  // namespace kv::device

#include "Drivers/print_core/device/carry_diffusion.h"

#include <algorithm>
#include <memory>

#include "Drivers/print_core/halftone/diffuse_planes.h"

namespace kv::device {

CarryDiffusion::~CarryDiffusion() {
  Stop();
}

void CarryDiffusion::Start(int workers, int planes, std::int32_t width) {
  Stop();
  width_ = width;
  for (int i = 0; i < workers; ++i) {
    auto w = std::make_unique<Worker>();
    w->ring.resize(kDepth);
    for (Slot &s : w->ring) {
      s.planes.reserve(static_cast<std::size_t>(planes));
      s.targets.reserve(static_cast<std::size_t>(planes));
      s.rows.assign(static_cast<std::size_t>(planes),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) + 8));
    }
    workers_.push_back(std::move(w));
  }
  for (auto &w : workers_) {
    Worker *self = w.get();
    w->thread = std::thread([this, self] { Run(*self); });
  }
}

void CarryDiffusion::Stop() {
  for (auto &w : workers_) {
    {
      std::lock_guard<std::mutex> hold(w->lock);
      w->stop = true;
    }
    w->changed.notify_all();
  }
  for (auto &w : workers_)
    if (w->thread.joinable()) w->thread.join();
  workers_.clear();
}

void CarryDiffusion::Submit(int index, std::span<const DiffusionInput> planes,
                            std::int32_t direction, const CarryFill &fill) {
  Worker &w = *workers_[static_cast<std::size_t>(index)];
  std::unique_lock<std::mutex> hold(w.lock);
  w.changed.wait(hold, [&] { return w.submitted - w.done < kDepth; });
  // The slot after the last one handed over is not the worker's until
  // `submitted` moves past it, so it is filled without the lock.
  Slot &s = w.ring[w.submitted % kDepth];
  hold.unlock();
  const std::size_t count = std::min(planes.size(), s.rows.size());
  s.planes.assign(planes.begin(), planes.begin() + static_cast<std::ptrdiff_t>(count));
  s.fill = fill.fill;
  s.fillContext = fill.context;
  s.fillSequence = fill.sequence;
  s.targets.clear();
  for (std::size_t k = 0; k < count; ++k) {
    if (fill.fill != nullptr)
      s.targets.push_back(PlaneTarget{fill.planes[k], s.rows[k].data()});
    else
      std::copy_n(planes[k].source, width_, s.rows[k].data());
    s.planes[k].source = s.rows[k].data();
    s.planes[k].destination = s.rows[k].data();
  }
  s.direction = direction;
  hold.lock();
  ++w.submitted;
  if (fill.fill != nullptr) w.lastFill = fill.sequence;
  // Waking a sleeping worker costs the host's thread more than a row's
  // copy: it is woken for a batch of rows, or by Drain.
  const bool wake = w.submitted - w.done >= kWakeBatch;
  hold.unlock();
  if (wake) w.changed.notify_all();
}

void CarryDiffusion::Drain() {
  for (auto &w : workers_) w->changed.notify_all();
  std::exception_ptr failure;
  for (auto &w : workers_) {
    std::unique_lock<std::mutex> hold(w->lock);
    w->changed.wait(hold, [&] { return w->done == w->submitted; });
    if (w->failure && !failure) failure = w->failure;
    w->failure = nullptr;
  }
  if (failure) std::rethrow_exception(failure);
}

bool CarryDiffusion::FillsDoneThrough(std::uint64_t sequence) const {
  // A worker takes its rows in order, so its fills are done up to the last
  // one it finished; one whose last fill is done holds none at all.
  for (const auto &w : workers_) {
    std::lock_guard<std::mutex> hold(w->lock);
    if (w->doneFill < std::min(sequence, w->lastFill)) return false;
  }
  return true;
}

void CarryDiffusion::Run(Worker &w) {
  std::unique_lock<std::mutex> hold(w.lock);
  for (;;) {
    w.changed.wait(hold, [&] { return w.stop || w.done != w.submitted; });
    if (w.done == w.submitted) return;  // stopping, nothing left
    Slot &s = w.ring[w.done % kDepth];
    hold.unlock();
    std::exception_ptr failure;
    try {
      if (s.fill != nullptr) s.fill(s.fillContext, s.targets, w.scratch);
      DiffusePlanes(s.planes, width_, s.direction);
    } catch (...) {
      failure = std::current_exception();
    }
    hold.lock();
    if (failure && !w.failure) w.failure = failure;
    ++w.done;
    if (s.fill != nullptr) w.doneFill = s.fillSequence;
    w.changed.notify_all();
  }
}

}  // namespace kv::device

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
                            std::int32_t direction) {
  Worker &w = *workers_[static_cast<std::size_t>(index)];
  std::unique_lock<std::mutex> hold(w.lock);
  w.changed.wait(hold, [&] { return w.submitted - w.done < kDepth; });
  // The slot after the last one handed over is not the worker's until
  // `submitted` moves past it, so it is filled without the lock.
  Slot &s = w.ring[w.submitted % kDepth];
  hold.unlock();
  const std::size_t count = std::min(planes.size(), s.rows.size());
  s.planes.assign(planes.begin(), planes.begin() + static_cast<std::ptrdiff_t>(count));
  for (std::size_t k = 0; k < count; ++k) {
    std::copy_n(planes[k].source, width_, s.rows[k].data());
    s.planes[k].source = s.rows[k].data();
    s.planes[k].destination = s.rows[k].data();
  }
  s.direction = direction;
  hold.lock();
  ++w.submitted;
  // Waking a sleeping worker costs the host's thread more than a row's
  // copy: it is woken for a batch of rows, or by Drain.
  const bool wake = w.submitted - w.done >= kWakeBatch;
  hold.unlock();
  if (wake) w.changed.notify_all();
}

void CarryDiffusion::Drain() {
  for (auto &w : workers_) w->changed.notify_all();
  for (auto &w : workers_) {
    std::unique_lock<std::mutex> hold(w->lock);
    w->changed.wait(hold, [&] { return w->done == w->submitted; });
  }
}

void CarryDiffusion::Run(Worker &w) {
  std::unique_lock<std::mutex> hold(w.lock);
  for (;;) {
    w.changed.wait(hold, [&] { return w.stop || w.done != w.submitted; });
    if (w.done == w.submitted) return;  // stopping, nothing left
    Slot &s = w.ring[w.done % kDepth];
    hold.unlock();
    DiffusePlanes(s.planes, width_, s.direction);
    hold.lock();
    ++w.done;
    w.changed.notify_all();
  }
}

}  // namespace kv::device

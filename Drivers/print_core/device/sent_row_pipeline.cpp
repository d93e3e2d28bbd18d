#include "Drivers/print_core/device/sent_row_pipeline.h"

#include <algorithm>

#include "Drivers/print_core/device/plane_split.h"
#include "Drivers/print_core/halftone/diffuse_planes.h"
#include "Drivers/print_core/halftone/screen_row_fast.h"

namespace kv::device {

SentRowPipeline::~SentRowPipeline() {
  Stop();
}

void SentRowPipeline::Start(int workers, std::int32_t width, std::int32_t bitsPerDot,
                            bool hostEncodesDiffused) {
  Stop();
  width_ = width;
  bitsPerDot_ = bitsPerDot;
  hostEncodesDiffused_ = hostEncodesDiffused;
  const std::size_t perByte = bitsPerDot == 2 ? 4 : 8;
  const std::size_t packed = (static_cast<std::size_t>(width) + perByte - 1) / perByte;
  for (int i = 0; i < workers; ++i) {
    auto w = std::make_unique<Worker>();
    w->ring.resize(kDepth);
    for (Slot &s : w->ring) {
      for (auto &p : s.planes) p.assign(static_cast<std::size_t>(width) + 8, 0);
      s.encoded.assign(PackBitsBound(packed), 0);
    }
    workers_.push_back(std::move(w));
  }
  for (auto &w : workers_) {
    Worker *self = w.get();
    w->thread = std::thread([this, self] { Run(*self); });
  }
}

void SentRowPipeline::Stop() {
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
  pending_.clear();
  nextScreenWorker_ = 0;
  screenRun_ = 0;
}

void SentRowPipeline::Submit(const SentRow &row, const std::uint8_t *source, const Writer &write) {
  // Diffused rows keep to one worker, in order; screened rows take turns.
  int index = 0;
  if (row.kind == SentRow::Kind::Screen) {
    index = nextScreenWorker_;
    if (++screenRun_ == kWakeBatch) {
      screenRun_ = 0;
      nextScreenWorker_ = (nextScreenWorker_ + 1) % Workers();
    }
  }
  Worker &w = *workers_[static_cast<std::size_t>(index)];
  WriteFinished(write);
  // A slot is free again once its row is written, which only this thread
  // does: while the worker's ring is full, the oldest rows are written.
  // Waiting for a few rows at once spares the worker a wake per row.
  while (w.submitted - w.written >= kDepth) WriteOldest(true, write, kWakeBatch);
  // The slot after the last one handed over is not the worker's until
  // `submitted` moves past it, so it is filled without the lock.
  Slot &s = w.ring[w.submitted % kDepth];
  s.row = row;
  s.failure = nullptr;
  if (source != nullptr) std::copy_n(source, width_, s.planes[0].data());
  bool wake = false;
  {
    std::lock_guard<std::mutex> hold(w.lock);
    ++w.submitted;
    if (row.fill != nullptr) w.lastFill = row.fillSequence;
    // Waking a sleeping worker costs this thread a system call: it is
    // woken for a few rows, or when this thread waits.
    wake = w.submitted - w.done >= kWakeBatch;
  }
  if (wake) w.changed.notify_all();
  pending_.push_back(index);
}

bool SentRowPipeline::FillsDoneThrough(std::uint64_t sequence) const {
  // A worker takes its rows in order, so its fills are done up to the last
  // one it finished; one whose last fill is done holds none at all.
  for (const auto &w : workers_) {
    std::lock_guard<std::mutex> hold(w->lock);
    if (w->doneFill < std::min(sequence, w->lastFill)) return false;
  }
  return true;
}

void SentRowPipeline::WriteFinished(const Writer &write) {
  while (WriteOldest(false, write)) {
  }
}

void SentRowPipeline::Drain(const Writer &write) {
  while (WriteOldest(true, write)) {
  }
}

bool SentRowPipeline::WriteOldest(bool wait, const Writer &write, std::uint64_t rows) {
  if (pending_.empty()) return false;
  Worker &w = *workers_[static_cast<std::size_t>(pending_.front())];
  {
    std::unique_lock<std::mutex> hold(w.lock);
    if (w.done == w.written) {
      if (!wait) return false;
      w.hostWaiting = true;
      w.hostWants = std::min(w.written + rows, w.submitted);
      hold.unlock();
      w.changed.notify_all();
      hold.lock();
      w.changed.wait(hold, [&] { return w.done >= w.hostWants; });
      w.hostWaiting = false;
    }
  }
  Slot &s = w.ring[w.written % kDepth];
  ++w.written;
  pending_.pop_front();
  if (s.failure) std::rethrow_exception(s.failure);
  if (s.row.kind == SentRow::Kind::Diffuse && hostEncodesDiffused_) Encode(s);
  write(std::span<const std::uint8_t>(s.header),
        std::span<const std::uint8_t>(s.encoded.data(), s.encodedSize));
  return true;
}

void SentRowPipeline::Finish(Slot &s) const {
  const SentRow &r = s.row;
  std::uint8_t *dots = s.planes[0].data();
  if (r.fill != nullptr) {
    const PlaneTarget target{r.fillPlane, dots};
    r.fill(r.fillContext, std::span<const PlaneTarget>(&target, 1), s.scratch);
  }
  if (r.kind == SentRow::Kind::Screen) {
    ScreenRowFast(r.screen, dots, dots, width_, r.sineStep, r.cosineStep);
  } else {
    DiffusionInput in = r.diffusion;
    in.source = dots;
    in.destination = dots;
    DiffusePlanes(std::span<const DiffusionInput>(&in, 1), width_, r.direction);
    if (hostEncodesDiffused_) return;
  }
  Encode(s);
}

void SentRowPipeline::Encode(Slot &s) const {
  const SentRow &r = s.row;
  std::uint8_t *dots = s.planes[0].data();
  if (r.split == 2) SplitTwoWay(dots, s.planes[1].data(), width_, bitsPerDot_);
  if (r.split == 3)
    SplitThreeWay(dots, s.planes[1].data(), s.planes[2].data(), width_, bitsPerDot_);
  std::uint8_t *sent = s.planes[static_cast<std::size_t>(r.sent)].data();
  const std::size_t packed = PackRow(sent, width_, bitsPerDot_);
  s.encodedSize = PackBitsEncode(std::span<const std::uint8_t>(sent, packed),
                                 std::span<std::uint8_t>(s.encoded));
  s.header = EncodeRowHeader(s.encodedSize);
}

void SentRowPipeline::Run(Worker &w) {
  std::unique_lock<std::mutex> hold(w.lock);
  for (;;) {
    w.changed.wait(hold, [&] { return w.stop || w.done != w.submitted; });
    if (w.stop) return;
    Slot &s = w.ring[w.done % kDepth];
    hold.unlock();
    try {
      Finish(s);
    } catch (...) {
      s.failure = std::current_exception();
    }
    hold.lock();
    ++w.done;
    if (s.row.fill != nullptr) w.doneFill = s.row.fillSequence;
    if (w.hostWaiting && w.done >= w.hostWants) w.changed.notify_all();
  }
}

}  // namespace kv::device

/*
 * Runs a wrapped image source on a second thread and passes its rows on through a ring of buffers.
 * Read fills slots and advances ready_; ReadRow empties them and advances taken_. Both counters
 * only grow, with taken_ <= ready_ <= taken_ + kReadAheadRows, and a row's slot is its number
 * modulo the ring size, so with 16 slots row 17 uses slot 1. One mutex guards the counters, the
 * failure and the stop flag, while one condition variable wakes either side. The design assumes a
 * single caller of ReadRow.
 */
#include "tools/kvhost/read_ahead.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kvhost {
namespace {

class ReadAheadSource final : public ImageSource {
 public:
  explicit ReadAheadSource(std::unique_ptr<ImageSource> source) : source_(std::move(source)) {
    width_ = source_->width();
    height_ = source_->height();
    xdpi_ = source_->xdpi();
    ydpi_ = source_->ydpi();
    kind_ = source_->kind();
    for (auto &row : rows_)
      for (auto &plane : row) plane.resize(width_);
    // Started last, because the thread uses the row buffers and the size at once.
    reader_ = std::thread([this] { Read(); });
  }
  ~ReadAheadSource() override {
    {
      std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
    }
    changed_.notify_all();
    // The thread looks at stop_ only between rows, so this can wait for one row to finish
    // decoding. Joining here keeps the members alive until the thread is done with them.
    reader_.join();
  }
  ReadAheadSource(const ReadAheadSource &) = delete;
  ReadAheadSource &operator=(const ReadAheadSource &) = delete;

  void ReadRow(std::span<std::uint8_t> p0, std::span<std::uint8_t> p1, std::span<std::uint8_t> p2,
               std::span<std::uint8_t> p3) override {
    std::unique_lock<std::mutex> hold(lock_);
    if (taken_ >= height_) throw std::runtime_error("cannot read image: no rows are left");
    // A failure counts only when the decoded rows are used up, so the good rows before it still
    // come out first. It is kept, so later calls throw it again.
    changed_.wait(hold, [&] { return taken_ < ready_ || (failure_ && taken_ == ready_); });
    if (taken_ == ready_) std::rethrow_exception(failure_);
    auto &row = rows_[taken_ % kReadAheadRows];
    hold.unlock();
    // The row's slot stays the caller's until `taken_` moves past it.
    std::copy_n(row[0].begin(), std::min<std::size_t>(p0.size(), width_), p0.begin());
    std::copy_n(row[1].begin(), std::min<std::size_t>(p1.size(), width_), p1.begin());
    std::copy_n(row[2].begin(), std::min<std::size_t>(p2.size(), width_), p2.begin());
    std::copy_n(row[3].begin(), std::min<std::size_t>(p3.size(), width_), p3.begin());
    hold.lock();
    // Only now may the reader reuse the slot; advancing before the copies would let it overwrite
    // the row.
    ++taken_;
    hold.unlock();
    changed_.notify_all();
  }

 private:
  void Read() {
    for (std::uint64_t next = 0; next < height_; ++next) {
      std::unique_lock<std::mutex> hold(lock_);
      changed_.wait(hold, [&] { return stop_ || ready_ - taken_ < kReadAheadRows; });
      if (stop_) return;
      auto &row = rows_[ready_ % kReadAheadRows];
      // Decoding runs without the lock, so the caller can take finished rows meanwhile. The slot
      // is not yet counted in ready_, so ReadRow does not touch it.
      hold.unlock();
      try {
        source_->ReadRow(row[0], row[1], row[2], row[3]);
      } catch (...) {
        hold.lock();
        // An exception leaving a thread function would end the process, so it is stored for
        // ReadRow to throw.
        failure_ = std::current_exception();
        hold.unlock();
        changed_.notify_all();
        return;
      }
      hold.lock();
      ++ready_;
      hold.unlock();
      changed_.notify_all();
    }
  }

  std::unique_ptr<ImageSource> source_;
  std::array<std::array<std::vector<std::uint8_t>, 4>, kReadAheadRows> rows_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::uint64_t ready_ = 0;  // rows decoded
  std::uint64_t taken_ = 0;  // rows handed out
  std::exception_ptr failure_;
  bool stop_ = false;
  std::thread reader_;
};

}  // namespace

std::unique_ptr<ImageSource> ReadAhead(std::unique_ptr<ImageSource> source) {
  return std::make_unique<ReadAheadSource>(std::move(source));
}

}  // namespace kvhost

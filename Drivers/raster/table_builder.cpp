/*
 * Fills every node of the separation tables from a Lab or RGB grid, sharing the work among threads
 * by slabs of the first axis. Workers draw slab numbers from one counter and write separate parts
 * of the tables, so only the error needs a lock. White is corrected in a separate step that has to
 * run after the fill, which would otherwise overwrite it.
 */
#include "Drivers/raster/table_builder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "Drivers/raster/node_builders.h"

namespace kv::raster {
namespace {

void FillSlab(const gamut::InkConversion &conversion, SeparationTables &tables, NodeSource source,
              int i) {
  for (int j = 0; j < kGridSize; ++j)
    for (int k = 0; k < kGridSize; ++k) switch (source) {
        case NodeSource::LabColour:
          // The grid spans L 0 to 100 and a, b from -128 in steps of 4: node (64, 32, 32) is L
          // 100, a 0, b 0.
          NodeFromColour(conversion, tables, i, j, i * 100 / 64, 4 * j - 128, 4 * k - 128, true, k);
          break;
        case NodeSource::RgbColour:
          // Node 64 would give 256, so it is capped at 255.
          NodeFromColour(conversion, tables, i, j, std::min(4 * i, 255), std::min(4 * j, 255),
                         std::min(4 * k, 255), false, k);
          break;
        case NodeSource::RgbNoProfile:
          NodeWithoutProfile(tables, i, j, std::min(4 * i, 255), std::min(4 * j, 255),
                             std::min(4 * k, 255), k);
          break;
      }
}

}  // namespace

void FillSeparationTables(SeparationTables &tables, NodeSource source, int threads,
                          const BuildProgress &progress) {
  // hardware_concurrency may return 0 when the number is unknown; at least one thread is used.
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min(threads, kGridSize);
  // Prepared once and read by every worker.
  const gamut::InkConversion conversion(gamut::ColourEngine());
  if (threads == 1) {
    for (int i = 0; i < kGridSize; ++i) {
      FillSlab(conversion, tables, source, i);
      if (progress) progress(i + 1);
    }
    return;
  }
  // Workers take the next slab from a shared counter. The calling thread works
  // too and reports progress between its own slabs, so progress callbacks stay
  // on the host's thread.
  std::atomic<int> next{0}, done{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorLock;
  auto work = [&](bool report) {
    for (;;) {
      // fetch_add hands each slab number to exactly one worker.
      const int i = next.fetch_add(1);
      if (i >= kGridSize || failed.load()) return;
      try {
        FillSlab(conversion, tables, source, i);
      } catch (...) {
        // An exception leaving a thread function would end the program, so the first one is kept
        // for the caller. The flag makes the other workers stop before their next slab.
        std::lock_guard lock(errorLock);
        if (!error) error = std::current_exception();
        failed = true;
        return;
      }
      // `now` counts the slabs of all workers, so the reported numbers can skip.
      const int now = done.fetch_add(1) + 1;
      if (report && progress) progress(now);
    }
  };
  {
    std::vector<std::jthread> pool;
    pool.reserve(static_cast<std::size_t>(threads - 1));
    // One thread fewer than asked for, as the caller is a worker too.
    for (int t = 0; t < threads - 1; ++t) pool.emplace_back(work, false);
    work(true);
  }  // joins
  // Read without the lock, which is sound only because the pool's destructor has joined all
  // workers.
  if (error) std::rethrow_exception(error);
  // Another worker may finish last, so the caller's own reports need not have reached the full
  // count.
  if (progress) progress(kGridSize);
}

void FixWhiteNodes(SeparationTables &tables, bool isLab) {
  if (isLab) {
    NodeFromInkCode(tables, 64, 32, 0, 0, 0, 0, 32);
    return;
  }
  // In RGB the eight nodes with every index 63 or 64, colours 252 and 255, are set to no ink; in
  // Lab the single node of L 100, a 0, b 0 is enough.
  for (int i = 63; i <= 64; ++i)
    for (int j = 63; j <= 64; ++j)
      for (int k = 63; k <= 64; ++k) NodeFromInkCode(tables, i, j, 0, 0, 0, 0, k);
}

}  // namespace kv::raster

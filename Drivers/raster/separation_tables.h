#pragma once
// The job's separation table: one 65 × 65 × 65 block of device values per ink
// channel (255 = no ink, 0 = full ink, curves applied). Node (i, j, k) is byte
// i × 4225 + j × 65 + k.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kv::raster {

inline constexpr int kGridSize = 65;
inline constexpr std::size_t kNodeCount = 65u * 65u * 65u;  // 274,625
inline constexpr int kMaxChannels = 8;

constexpr std::size_t NodeIndex(int i, int j, int k) {
  return static_cast<std::size_t>(i) * 4225u + static_cast<std::size_t>(j) * 65u +
         static_cast<std::size_t>(k);
}

class SeparationTables {
 public:
  // Allocates channelCount zero-filled tables (1..8), freeing earlier ones.
  void Allocate(int channelCount);
  void Free();
  bool Exists() const { return channels_ > 0; }
  int Channels() const { return channels_; }
  std::uint8_t *Table(int c) { return tables_[static_cast<std::size_t>(c)].get(); }
  const std::uint8_t *Table(int c) const { return tables_[static_cast<std::size_t>(c)].get(); }
  // Sets node (i, j, k) of table c when that table exists.
  void Set(int c, std::size_t node, std::uint8_t value) {
    if (c < channels_) tables_[static_cast<std::size_t>(c)][node] = value;
  }

 private:
  std::array<std::unique_ptr<std::uint8_t[]>, kMaxChannels> tables_{};
  int channels_ = 0;
};

}  // namespace kv::raster

#pragma once
// Compiled separation tables (".LUT" files): for every node of a regular
// 65 x 65 x 65 grid of appearance colours, the amounts of the six process
// inks. The profile compiler writes them, the colour engine reads them and
// interpolates between nodes.
//
// File layout (little-endian):
//   0     4          int32 567; any other value marks the table as unusable
//   4     100        rest of the header, carried but not interpreted
//   104   2,197,000  65^3 nodes of 8 bytes: Black, Cyan, Magenta, Yellow,
//                    Orange, Green (0..255, 255 = full ink), 2 unused bytes
// Node (ia, ib, iJ) is number ia*4225 + ib*65 + iJ: a varies slowest, J
// fastest. It stands for a = 5.625*(ia-32), b = 5.625*(ib-32), J = 1.5625*iJ,
// i.e. table coordinates u = (ia-32)/32, v = (ib-32)/32, w = (iJ-32)/32.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace kv::gamut {

inline constexpr int kLutGridSize = 65;  // nodes per axis
inline constexpr int kLutGridMax = kLutGridSize - 1;
inline constexpr std::size_t kLutNodeCount =
    static_cast<std::size_t>(kLutGridSize) * kLutGridSize * kLutGridSize;  // 274,625
inline constexpr std::size_t kLutNodeBytes = 8;
inline constexpr int kLutInkCount = 6;
inline constexpr std::size_t kLutHeaderBytes = 104;
inline constexpr std::size_t kLutDataBytes = kLutNodeCount * kLutNodeBytes;    // 2,197,000
inline constexpr std::size_t kLutFileBytes = kLutHeaderBytes + kLutDataBytes;  // 2,197,104
inline constexpr std::int32_t kLutMagic = 567;
// A table file has a fixed size. Trailing bytes after the nodes are tolerated
// (they are not ours to interpret), but a file far larger than a table is not
// a table at all and is refused without reading it.
inline constexpr std::uintmax_t kMaxLutFileBytes = 4u * 1024u * 1024u;

// Six ink amounts in table order: Black, Cyan, Magenta, Yellow, Orange, Green.
using SixInks = std::array<std::int32_t, kLutInkCount>;

// Number of the node with grid indices (ia, ib, iJ), each 0..64.
constexpr std::size_t LutNodeIndex(int ia, int ib, int iJ) {
  return static_cast<std::size_t>(ia) * (kLutGridSize * kLutGridSize) +
         static_cast<std::size_t>(ib) * kLutGridSize + static_cast<std::size_t>(iJ);
}

// One table in memory. The nodes are one contiguous block so the eight
// neighbours of a cell are found by index arithmetic alone.
struct TSeparationLut {
  bool valid = false;  // header's first integer is 567
  std::array<std::uint8_t, kLutHeaderBytes> header{};
  std::unique_ptr<std::uint8_t[]> nodes;  // kLutDataBytes, zero-filled on creation

  // Pointer to the 8 bytes of node (ia, ib, iJ).
  std::uint8_t *Node(int ia, int ib, int iJ) {
    return nodes.get() + LutNodeIndex(ia, ib, iJ) * kLutNodeBytes;
  }
  const std::uint8_t *Node(int ia, int ib, int iJ) const {
    return nodes.get() + LutNodeIndex(ia, ib, iJ) * kLutNodeBytes;
  }
  // Stores six amounts (clamped to 0..255) into a node; the unused bytes stay 0.
  void SetNode(int ia, int ib, int iJ, const SixInks &inks);
};

// A fresh table: magic header, every node zero (no ink).
std::unique_ptr<TSeparationLut> MakeSeparationLut();

// Parses the bytes of a table file. A buffer shorter than a whole table, longer
// than kMaxLutFileBytes, or whose first integer is not 567 is refused
// (nullptr); nothing is allocated before the size is known to be right.
std::unique_ptr<TSeparationLut> ParseSeparationLut(std::string_view bytes);
// Reads a table file; nullptr when it is missing, unreadable or refused as above.
std::unique_ptr<TSeparationLut> ReadSeparationLut(const std::filesystem::path &path);
// Writes the table in the file layout above (header as held, the magic forced
// when the table is valid). Writes to a temporary name and renames it over
// path, so a failed write never leaves half a table. Returns false on failure.
bool WriteSeparationLut(const std::filesystem::path &path, const TSeparationLut &lut);

// The colour engine's current table (ProfileState::CurrentLut).
// Frees the current table; when the file can be read, it becomes the current
// table. Any failure leaves no table. Returns whether a table was loaded.
bool LoadSeparationLut(const std::filesystem::path &path);
// Frees the current table and empties it.
void FreeSeparationLut();

// Trilinear interpolation at table coordinates u, v, w (each -1..1; values
// outside are clamped, NaN counts as 0). An invalid table gives six zeros.
// Pure and allocation-free: safe to call from many threads at once.
SixInks LutLookup(const TSeparationLut &lut, double u, double v, double w);

}  // namespace kv::gamut

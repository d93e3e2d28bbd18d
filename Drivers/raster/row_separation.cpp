#include "Drivers/raster/row_separation.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "Drivers/raster/ink_codes.h"

namespace kv::raster {
namespace {

// Indexed by a byte value plus a carry of up to 3 (0..258 in practice).
struct IndexTables {
  std::array<std::uint8_t, 261> node{};
  constexpr IndexTables() {
    for (int s = 0; s < 261; ++s) {
      node[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s <= 254 ? s / 4 : 64);
    }
  }
};
constexpr IndexTables kIndex;

// The channels a row converts: each table with the row it fills.
struct ChannelList {
  std::array<const std::uint8_t *, 8> table{};
  std::array<std::uint8_t *, 8> row{};
  int count = 0;
};

// One node per pixel. RGB carries each axis's remainder to the next pixel;
// Lab takes the lower node without carry. Fixed > 0 lets the compiler unroll
// the usual channel counts; 0 takes the count at run time.
template <int Fixed, bool Carry>
void SeparateThroughTable(const std::uint8_t *pi, const std::uint8_t *pj, const std::uint8_t *pk,
                          int n, const ChannelList &list) {
  const int channels = Fixed > 0 ? Fixed : list.count;
  const auto t = list.table;
  const auto o = list.row;
  // The carries are the index tables' values computed in place: each one
  // waits for the one before it, and arithmetic is quicker than a load.
  auto carryOf = [](unsigned sum) { return sum <= 254 ? sum & 3u : 0u; };
  unsigned ci = 0, cj = 0, ck = 0;
  for (int x = 0; x < n; ++x) {
    const unsigned si = pi[x] + ci, sj = pj[x] + cj, sk = pk[x] + ck;
    if constexpr (Carry) {
      ci = carryOf(si);
      cj = carryOf(sj);
      ck = carryOf(sk);
    }
    const std::size_t node = NodeIndex(kIndex.node[si], kIndex.node[sj], kIndex.node[sk]);
    for (int c = 0; c < channels; ++c)
      o[static_cast<std::size_t>(c)][x] = t[static_cast<std::size_t>(c)][node];
  }
}

template <bool Carry>
void SeparateTable(const std::uint8_t *pi, const std::uint8_t *pj, const std::uint8_t *pk, int n,
                   const SeparationTables &tables, SeparatedRows &out) {
  const int channels = std::min(out.channels, tables.Channels());
  ChannelList list;
  for (int c = 0; c < channels && c < 8; ++c) {
    std::uint8_t *row = out.rows[static_cast<std::size_t>(c)];
    if (row == nullptr) continue;
    list.table[static_cast<std::size_t>(list.count)] = tables.Table(c);
    list.row[static_cast<std::size_t>(list.count)] = row;
    ++list.count;
  }
  switch (list.count) {
    case 0:
      return;
    case 1:
      return SeparateThroughTable<1, Carry>(pi, pj, pk, n, list);
    case 2:
      return SeparateThroughTable<2, Carry>(pi, pj, pk, n, list);
    case 4:
      return SeparateThroughTable<4, Carry>(pi, pj, pk, n, list);
    case 6:
      return SeparateThroughTable<6, Carry>(pi, pj, pk, n, list);
    case 8:
      return SeparateThroughTable<8, Carry>(pi, pj, pk, n, list);
    default:
      return SeparateThroughTable<0, Carry>(pi, pj, pk, n, list);
  }
}

void SeparateInkCodes(const HostRow &row, int n, SeparatedRows &out) {
  // Rows in channel order: black, cyan, magenta, yellow, orange, green, red, blue.
  static constexpr std::array<int, 8> kSlotOfRow = {3, 0, 1, 2, 4, 5, 6, 7};
  const int channels = out.channels;
  const bool known = channels == 4 || channels == 6 || channels == 8;
  for (int x = 0; x < n; ++x) {
    const auto px = static_cast<std::size_t>(x);
    if (!known) {
      for (int c = 0; c < channels; ++c)
        if (out.rows[static_cast<std::size_t>(c)]) out.rows[static_cast<std::size_t>(c)][px] = 255;
      continue;
    }
    const InkSlots s = InkCodeToInks(row.plane0[x], row.plane1[x], row.plane2[x], row.plane3[x]);
    for (int c = 0; c < channels; ++c)
      if (out.rows[static_cast<std::size_t>(c)])
        out.rows[static_cast<std::size_t>(c)][px] = static_cast<std::uint8_t>(
            s[static_cast<std::size_t>(kSlotOfRow[static_cast<std::size_t>(c)])]);
  }
}

}  // namespace

void SeparateRow(const HostRow &row, int imageType, const SeparationTables &tables,
                 SeparatedRows &out) {
  const int n = std::min(row.count, out.width);
  if (n <= 0) return;
  if (imageType == 5) {
    SeparateInkCodes(row, n, out);
    return;
  }
  if (!tables.Exists()) return;
  if (imageType == 2)
    SeparateTable<false>(row.plane0, row.plane1, row.plane2, n, tables, out);
  else
    SeparateTable<true>(row.plane2, row.plane1, row.plane0, n, tables, out);
}

}  // namespace kv::raster

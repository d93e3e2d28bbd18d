/*
 * Builds a colour octree from the picture and folds it until at most maxColours leaves remain. The
 * nodes sit in one vector and refer to each other by index, with the root at 0 and -1 for no
 * child. Each pixel is added to every node on its path, so an inner node already holds the totals
 * of its subtree and can turn into a leaf without its children being read. Collect then makes one
 * mean colour of each leaf it can reach.
 */
#include "Drivers/Gamut/colour/preview/octree_quantiser.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kv::gamut {
namespace {

constexpr int kDepth = 6;  // bits per channel the tree tells apart

struct Node {
  std::uint64_t count = 0, r = 0, g = 0, b = 0;  // pixels below and their sums
  std::array<std::int32_t, 8> child{-1, -1, -1, -1, -1, -1, -1, -1};
  int level = 0;
  bool leaf = false;
};

// The bytes lie in blue, green, red order. Level 0 reads bit 7 and level 5 reads bit 2, so colours
// that differ only in their lowest two bits share a leaf.
int ChildSlot(const std::uint8_t *bgr, int level) {
  const int shift = 7 - level;
  return (((bgr[2] >> shift) & 1) << 2) | (((bgr[1] >> shift) & 1) << 1) | ((bgr[0] >> shift) & 1);
}

void Collect(const std::vector<Node> &nodes, std::int32_t at, std::vector<Rgb8> &out) {
  const Node &n = nodes[static_cast<std::size_t>(at)];
  if (n.leaf) {
    // Half the count is added to round to nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
    // The count is not zero, as a node is made only for a pixel that then passes through it.
    out.push_back({static_cast<int>((n.r + n.count / 2) / n.count),
                   static_cast<int>((n.g + n.count / 2) / n.count),
                   static_cast<int>((n.b + n.count / 2) / n.count)});
    return;
  }
  for (std::int32_t c : n.child)
    if (c >= 0) Collect(nodes, c, out);
}

}  // namespace

std::vector<Rgb8> OctreeQuantise(const Bitmap24 &picture, int maxColours) {
  if (picture.Empty() || maxColours < 1) return {};
  maxColours = std::min(maxColours, kMaxQuantiserColours);
  std::vector<Node> nodes(1);
  int leaves = 0;
  const std::size_t pixels = static_cast<std::size_t>(picture.Width) * picture.Height;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t *p = picture.Bgr.data() + i * 3;
    std::int32_t at = 0;
    for (int level = 0;; ++level) {
      Node &n = nodes[static_cast<std::size_t>(at)];
      n.count += 1;
      n.r += p[2];
      n.g += p[1];
      n.b += p[0];
      if (level == kDepth) break;
      const int slot = ChildSlot(p, level);
      std::int32_t next = n.child[static_cast<std::size_t>(slot)];
      if (next < 0) {
        next = static_cast<std::int32_t>(nodes.size());
        // The push_back below may move the vector, so n must not be used after it.
        nodes[static_cast<std::size_t>(at)].child[static_cast<std::size_t>(slot)] = next;
        Node made;
        made.level = level + 1;
        made.leaf = made.level == kDepth;
        if (made.leaf) ++leaves;
        nodes.push_back(made);
      }
      at = next;
    }
  }
  // Fold from the deepest level up; within a level the least populated
  // first, so the colours most of the picture uses keep their detail.
  for (int level = kDepth - 1; level >= 0 && leaves > maxColours; --level) {
    std::vector<std::int32_t> candidates;
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].level == level && !nodes[i].leaf)
        candidates.push_back(static_cast<std::int32_t>(i));
    std::stable_sort(candidates.begin(), candidates.end(), [&](std::int32_t x, std::int32_t y) {
      return nodes[static_cast<std::size_t>(x)].count < nodes[static_cast<std::size_t>(y)].count;
    });
    for (std::int32_t at : candidates) {
      if (leaves <= maxColours) break;
      Node &n = nodes[static_cast<std::size_t>(at)];
      int children = 0;
      for (std::int32_t &c : n.child)
        if (c >= 0) {
          ++children;
          c = -1;
        }
      n.leaf = true;
      // The children are all leaves here, because a shallower level is reached only once every
      // inner node below it is folded. Folding three children removes two leaves, so the total can
      // drop below maxColours. The cut-off nodes stay in the vector, out of Collect's reach.
      leaves -= children - 1;
    }
  }
  std::vector<Rgb8> palette;
  palette.reserve(static_cast<std::size_t>(leaves));
  Collect(nodes, 0, palette);
  return palette;
}

}  // namespace kv::gamut

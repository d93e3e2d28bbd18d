#pragma once
// One separated source row per ink channel (device values), as the row
// separation writes them and the job copies them into the engine.
#include <array>
#include <cstdint>
#include <vector>

namespace kv::raster {

struct SeparatedRows {
  std::array<std::vector<std::uint8_t>, 8> rows;  // SourceWidth + 8 bytes each
  int width = 0;                                  // SepWidth
  int channels = 0;                               // SepChannels

  // Allocates `channels` rows of width + 8 bytes of no ink (255).
  void Allocate(int channels, int width);
  void Free();
};

}  // namespace kv::raster

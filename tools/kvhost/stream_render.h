#pragma once
// What a device stream will lay down: every ribbon pass composited in its
// ribbon's colour on white media, with the cut path drawn over it, reduced so
// the picture stays a reasonable size. Also a text summary of the stream.
#include <cstdint>
#include <string>

#include "Drivers/print_core/device/stream_reader.h"
#include "tools/kvhost/png_writer.h"

namespace kvhost {

struct RenderOptions {
  double xdpi = 600, ydpi = 600;  // the stream does not carry its resolution
  int bitsPerDot = 0;             // 0: inferred from the row sizes
  int inkSet = 0;                 // which inks ribbons 5..8 hold
  int maxSide = 1600;             // longest side of the picture in pixels
};

struct RibbonInfo {
  std::string name;
  std::uint8_t r, g, b;  // how the ink looks on white media
};
RibbonInfo DescribeRibbon(std::uint8_t ribbonByte, int inkSet);

// Bits per dot the rows were packed with: the option, else 2 when any row is
// longer than a one-bit row of the header's width could be, else 1.
int InferBitsPerDot(const kv::device::DecodedStream &stream, int option);

RgbImage RenderStream(const kv::device::DecodedStream &stream, const RenderOptions &options);
std::string DescribeStream(const kv::device::DecodedStream &stream, const RenderOptions &options,
                           std::size_t streamBytes);

}  // namespace kvhost

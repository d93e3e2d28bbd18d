/*
 * Packs a gamut descriptor and its black lightness into a fixed-size byte array and unpacks it
 * again. Both directions walk the cells in the same nested order, so a value is identified by its
 * position alone. Reading resets the target first, checks the stream, and only then fills the
 * cells.
 */
#include "Drivers/Gamut/colour/gamut/gamut_stream.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace kv::gamut {
namespace {

constexpr double kReadRadius = 5.0;  // the sphere a reader starts from

void PutU32(std::uint8_t *p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}
// Each byte is widened before its shift because a top byte of 0x80 shifted by 24 as a plain int
// would not fit a signed 32-bit value.
std::uint32_t GetU32(const std::uint8_t *p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}
void PutFloat(std::uint8_t *p, double v) {
  PutU32(p, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
}
float GetFloat(const std::uint8_t *p) {
  return std::bit_cast<float>(GetU32(p));
}

}  // namespace

GamutStream GamutWriteStream(const TGamutDescriptor &d, double blackJ) {
  // Value-initialised, so bytes 12 to 19, which nothing below writes, come out as the two zero
  // words.
  GamutStream out{};
  PutU32(&out[0], static_cast<std::uint32_t>(kGamutStreamRows));
  PutU32(&out[4], static_cast<std::uint32_t>(kGamutStreamRows));
  PutFloat(&out[8], blackJ);
  std::size_t pos = kGamutStreamHeaderBytes;
  for (int i = 0; i < kGamutSteps; ++i) {
    for (int j = 0; j < kGamutSteps; ++j) {
      // The polar values are recomputed from the cell's point, not copied from its Hue, Elevation
      // and Radius fields.
      const PolarPoint p = ToPolar(CellPoint(d.Cell(i, j)));
      PutFloat(&out[pos], p.hue);
      PutFloat(&out[pos + 4], p.elevation);
      PutFloat(&out[pos + 8], p.radius);
      pos += 12;
    }
  }
  return out;
}

GamutReadResult GamutReadStream(std::span<const std::uint8_t> data, TGamutDescriptor &d) {
  GamutReset(d, kReadRadius);
  GamutReadResult result;
  // This must come before any GetU32 call, since the fixed offsets below are in range only for a
  // full-sized stream.
  if (data.size() != kGamutStreamBytes) {
    result.error = GamutStreamError::WrongSize;
    return result;
  }
  if (static_cast<std::int32_t>(GetU32(&data[0])) != kGamutStreamRows) {
    result.error = GamutStreamError::WrongRowCount;
    return result;
  }
  const float black = GetFloat(&data[8]);
  // Validate everything before touching the cells, so a damaged stream
  // leaves the reset sphere and not half a descriptor.
  bool finite = std::isfinite(black);
  // Starts past the header, whose black value is tested separately above, and takes one float
  // every 4 bytes.
  for (std::size_t pos = kGamutStreamHeaderBytes; finite && pos < data.size(); pos += 4)
    finite = std::isfinite(GetFloat(&data[pos]));
  if (!finite) {
    result.error = GamutStreamError::NotANumber;
    return result;
  }
  std::size_t pos = kGamutStreamHeaderBytes;
  for (int i = 0; i < kGamutSteps; ++i) {
    for (int j = 0; j < kGamutSteps; ++j) {
      const float hue = GetFloat(&data[pos]);
      const float elevation = GetFloat(&data[pos + 4]);
      const float radius = GetFloat(&data[pos + 8]);
      pos += 12;
      TGamutSegment &s = d.Cell(i, j);
      SetCellPoint(s, FromPolar(hue, elevation, radius));
      s.Hue = hue;
      s.Elevation = elevation;
      s.Radius = radius;
      s.Count = 1;
      GamutClampToSegment(i, j, d);
    }
  }
  result.blackJ = black;
  return result;
}

}  // namespace kv::gamut

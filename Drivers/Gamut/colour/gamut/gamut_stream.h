#pragma once
// The stored form of a descriptor (little-endian, 5,312 bytes): rows 20,
// columns 20, the black lightness as a float, two zero words, then per cell
// (hue index outer, elevation index inner) hue, elevation and radius of the
// cell's point as floats.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "Drivers/Gamut/colour/gamut/gamut_descriptor.h"

namespace kv::gamut {

inline constexpr std::size_t kGamutStreamHeaderBytes = 20;
inline constexpr std::size_t kGamutStreamBytes =
    kGamutStreamHeaderBytes + kGamutSteps * kGamutSteps * 3 * sizeof(float);
inline constexpr std::int32_t kGamutStreamRows = kGamutSteps - 1;
using GamutStream = std::array<std::uint8_t, kGamutStreamBytes>;

GamutStream GamutWriteStream(const TGamutDescriptor &d, double blackJ);

enum class GamutStreamError { None, WrongSize, WrongRowCount, NotANumber };

struct GamutReadResult {
  GamutStreamError error = GamutStreamError::None;
  double blackJ = 50;  // from the header when read
  bool ok() const { return error == GamutStreamError::None; }
};

// Resets the descriptor to the sphere of radius 5, then reads the cells
// (Count 1 each, points clamped into their segments). A stream of the wrong
// size, with a row count other than 20, or with a value that is not a
// finite number leaves the descriptor as reset.
GamutReadResult GamutReadStream(std::span<const std::uint8_t> data, TGamutDescriptor &d);

}  // namespace kv::gamut

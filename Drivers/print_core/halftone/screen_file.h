#pragma once
// The screen image shared by ".dmx" files and the built-in screens: exactly
// 65,596 bytes, a name (short string of capacity 51, zero-filled after the
// text), the width and height as little-endian int32, then the 256 x 256
// matrix.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Drivers/print_core/halftone/halftone_state.h"

namespace kv {

inline constexpr std::size_t kScreenFileSize = 65596;
inline constexpr std::size_t kScreenNameBytes = 52;
inline constexpr std::size_t kScreenWidthOffset = 52;
inline constexpr std::size_t kScreenHeightOffset = 56;
inline constexpr std::size_t kScreenMatrixOffset = 60;
inline constexpr std::int32_t kMaxScreenSide = 256;

struct ScreenImage {
  std::string Name;
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Reads a screen image into block, width and height. Returns false, leaving
// all three untouched, when the image is shorter than a screen or its width
// or height lies outside 1..256 (the screen routine divides by them and
// reads the block by them). Bytes beyond the screen size are ignored.
bool ParseScreen(std::span<const std::uint8_t> image, ThresholdMatrix &block, std::int32_t &width,
                 std::int32_t &height);

// The name field of an image (empty when the image is too short).
std::string ScreenName(std::span<const std::uint8_t> image);

// Builds the 65,596-byte image. The name is cut to 51 characters; width and
// height are written as given.
std::vector<std::uint8_t> EncodeScreen(std::string_view name, std::int32_t width,
                                       std::int32_t height, const ThresholdMatrix &block);

// Reads a ".dmx" file. False when it is missing, cannot be read or does not
// pass ParseScreen; the outputs are untouched then.
bool ReadScreenFile(const std::filesystem::path &path, ThresholdMatrix &block, std::int32_t &width,
                    std::int32_t &height);

}  // namespace kv

#pragma once
// Uncompressed Windows bitmap files (24 or 32 bits per pixel), the form of
// the pictures that ship beside profiles ("NotFound.PrvBMP").
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "Drivers/Gamut/colour/preview/bitmap24.h"

namespace kv::gamut {

// A picture file larger than this is not one of ours and is not read.
inline constexpr std::uintmax_t kMaxBmpFileBytes = 64u * 1024u * 1024u;

// A 24-bit bottom-up file with rows padded to four bytes.
std::vector<std::uint8_t> EncodeBmp(const Bitmap24 &picture);
// Top-down or bottom-up, 24 or 32 bits (the fourth byte dropped). Sides
// beyond kMaxPictureSide, other depths, compression, or data shorter than
// the header says give nothing.
std::optional<Bitmap24> DecodeBmp(const std::vector<std::uint8_t> &bytes);

std::optional<Bitmap24> ReadBmpFile(const std::filesystem::path &path);

}  // namespace kv::gamut

#pragma once
// Pictures as PNG files: the header picture of the sample sheets goes to the
// desktop's picture editor as a PNG and comes back the same way.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs {

// A picture file larger than this, or with a side beyond this, is not read.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u * 1024u * 1024u;
inline constexpr int kMaxPictureFileSide = 4096;

// An 8-bit RGB PNG of the picture; empty on failure.
std::vector<std::uint8_t> EncodePng(const ui::Picture &picture);
// Any PNG libpng reads (palette, grey, 16 bits and alpha are reduced to
// 8-bit RGB; alpha is dropped); nullopt for a damaged file or a side beyond
// the limit.
std::optional<ui::Picture> DecodePng(const std::vector<std::uint8_t> &bytes);

// Reads a PNG or an uncompressed Windows bitmap, told apart by their first
// bytes; why not in *why.
std::optional<ui::Picture> ReadPictureFile(const std::filesystem::path &path, std::string *why);

}  // namespace kv::dialogs

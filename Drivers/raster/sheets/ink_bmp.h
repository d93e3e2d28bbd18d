#pragma once
// Saved patch files ("*.INK"): a Windows bitmap of 32 bits a pixel whose
// pixels are ink-code pixels. Read with every size checked before anything
// is allocated; any other kind of bitmap is refused with the reason.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Drivers/raster/sheets/ink_bitmap.h"

namespace kv::raster {

inline constexpr std::uintmax_t kMaxInkFileBytes =
    static_cast<std::uintmax_t>(kMaxSheetPixels) * 4 + 4096;

// The bitmap, or the message to show.
std::variant<InkBitmap, std::string> DecodeInkBmp(std::span<const std::uint8_t> bytes);
std::variant<InkBitmap, std::string> ReadInkBmp(const std::filesystem::path &path);
// Bottom-up rows, as Windows writes them.
std::vector<std::uint8_t> EncodeInkBmp(const InkBitmap &bitmap);

}  // namespace kv::raster

/*
 * Converts between the fixed-layout screen image and a matrix with its sides, and loads such
 * images from disk. ReadScreenFile fetches the bytes and leaves the check of the sides to
 * ParseScreen, which writes its outputs only once everything has passed. EncodeScreen builds the
 * same layout but does not check the sides, so an image it makes can still be refused by
 * ParseScreen.
 */
#include "Drivers/print_core/halftone/screen_file.h"

#include <algorithm>
#include <cstring>

#include "Drivers/print_core/common/regular_file.h"
#include "Drivers/print_core/common/ui_services.h"

namespace kv {
namespace {

// Assembled byte by byte, so neither the host's byte order nor the alignment of offset matters.
// The caller must have checked that offset + 3 lies inside the image.
std::int32_t ReadInt32(std::span<const std::uint8_t> image, std::size_t offset) {
  const std::uint32_t v = static_cast<std::uint32_t>(image[offset]) |
                          static_cast<std::uint32_t>(image[offset + 1]) << 8 |
                          static_cast<std::uint32_t>(image[offset + 2]) << 16 |
                          static_cast<std::uint32_t>(image[offset + 3]) << 24;
  return static_cast<std::int32_t>(v);
}

void WriteInt32(std::vector<std::uint8_t> &image, std::size_t offset, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) image[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool SideOk(std::int32_t side) {
  return side >= 1 && side <= kMaxScreenSide;
}

}  // namespace

bool ParseScreen(std::span<const std::uint8_t> image, ThresholdMatrix &block, std::int32_t &width,
                 std::int32_t &height) {
  if (image.size() < kScreenFileSize) return false;
  const std::int32_t w = ReadInt32(image, kScreenWidthOffset);
  const std::int32_t h = ReadInt32(image, kScreenHeightOffset);
  // Sides of 0 or 257 stop here, before the copy, so the caller's current matrix survives a bad
  // image.
  if (!SideOk(w) || !SideOk(h)) return false;
  std::memcpy(block.data(), image.data() + kScreenMatrixOffset, kMatrixBytes);
  width = w;
  height = h;
  return true;
}

std::string ScreenName(std::span<const std::uint8_t> image) {
  if (image.size() < kScreenNameBytes) return {};
  // The length byte can claim up to 255; a value of 200 is cut to 51 so the text never runs into
  // the width field.
  const std::size_t len = std::min<std::size_t>(image[0], kScreenNameBytes - 1);
  return std::string(reinterpret_cast<const char *>(image.data() + 1), len);
}

std::vector<std::uint8_t> EncodeScreen(std::string_view name, std::int32_t width,
                                       std::int32_t height, const ThresholdMatrix &block) {
  // Zero-filling up front supplies the padding after a short name.
  std::vector<std::uint8_t> image(kScreenFileSize, 0);
  const std::size_t len = std::min(name.size(), kScreenNameBytes - 1);
  image[0] = static_cast<std::uint8_t>(len);
  std::memcpy(image.data() + 1, name.data(), len);
  WriteInt32(image, kScreenWidthOffset, width);
  WriteInt32(image, kScreenHeightOffset, height);
  std::memcpy(image.data() + kScreenMatrixOffset, block.data(), kMatrixBytes);
  return image;
}

bool ReadScreenFile(const std::filesystem::path &path, ThresholdMatrix &block, std::int32_t &width,
                    std::int32_t &height) {
  // Only the screen's own bytes are read, so a huge file costs nothing; a
  // pipe or device in its place is skipped, never waited on.
  const FileRead file = ReadRegularFile(path, kScreenFileSize);
  // Only these two outcomes warn the user. Falling back to the built-in screen, as the message
  // promises, is left to the caller, who sees just false.
  if (file.status == FileReadStatus::NotRegular || file.status == FileReadStatus::Failed) {
    Ui().Message("The screen file \"" + path.string() + "\" cannot be used (" + file.why +
                     "); the built-in screen is used instead.",
                 Severity::Warning);
    return false;
  }
  // Other failures, a short file among them, return false silently.
  if (file.status != FileReadStatus::Read || file.bytes.size() != kScreenFileSize) return false;
  const std::vector<std::uint8_t> image(file.bytes.begin(), file.bytes.end());
  return ParseScreen(image, block, width, height);
}

}  // namespace kv

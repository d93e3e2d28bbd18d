/*
 * Embeds three screen files as constant bytes and hands out a view of one by exact resource name.
 */
#include "Drivers/print_core/halftone/builtin_screens.h"

#include <array>

#include "Drivers/print_core/halftone/screen_file.h"

namespace kv {
namespace {

// Extra bytes in the included list fail to compile; missing ones silently become trailing zeros.
constexpr std::array<std::uint8_t, kScreenFileSize> kFineDither = {
#include "Drivers/print_core/halftone/data/finedither.inc"
};
constexpr std::array<std::uint8_t, kScreenFileSize> kFineDither1 = {
#include "Drivers/print_core/halftone/data/finedither1.inc"
};
constexpr std::array<std::uint8_t, kScreenFileSize> kFineDither2 = {
#include "Drivers/print_core/halftone/data/finedither2.inc"
};

}  // namespace

std::span<const std::uint8_t> BuiltinScreen(std::string_view resourceName) {
  if (resourceName == kFineDitherResource) return kFineDither;
  if (resourceName == kFineDither1Resource) return kFineDither1;
  if (resourceName == kFineDither2Resource) return kFineDither2;
  // An unknown name yields an empty span, so callers must check before reading.
  return {};
}

}  // namespace kv

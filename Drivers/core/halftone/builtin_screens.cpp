/*
 * Compiles three dither screens into the program and finds them by resource name.
 */
#include "Drivers/core/halftone/builtin_screens.h"

#include <array>

#include "Drivers/core/halftone/screen_file.h"

namespace kv {
namespace {

// The fixed size makes surplus data a compile error, but missing bytes would silently become
// zeros.
constexpr std::array<std::uint8_t, kScreenFileSize> kFineDither = {
#include "Drivers/core/halftone/data/finedither.inc"
};
constexpr std::array<std::uint8_t, kScreenFileSize> kFineDither1 = {
#include "Drivers/core/halftone/data/finedither1.inc"
};
constexpr std::array<std::uint8_t, kScreenFileSize> kFineDither2 = {
#include "Drivers/core/halftone/data/finedither2.inc"
};

}  // namespace

// The span points at static data, so it stays valid without an owner; an unknown name gives an
// empty span.
std::span<const std::uint8_t> BuiltinScreen(std::string_view resourceName) {
  if (resourceName == kFineDitherResource) return kFineDither;
  if (resourceName == kFineDither1Resource) return kFineDither1;
  if (resourceName == kFineDither2Resource) return kFineDither2;
  return {};
}

}  // namespace kv

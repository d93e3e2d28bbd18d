/*
 * Converts a customer's details between strings in memory and the fixed stored form used in the
 * request files. Encoding and decoding share one layout, a length byte followed by 40 text bytes
 * per field, so a change to one needs the same change in the other. The presets and sheet labels
 * use the same field numbering.
 */
#include "Drivers/dialogs/profile_service/profile_sheet_info.h"

#include <algorithm>
#include <cstring>

#include "Drivers/print_core/settings/ink_sets.h"

namespace kv::dialogs::profile_service {

std::array<std::uint8_t, kProfileSheetInfoSize> EncodeProfileSheetInfo(
    const ProfileSheetInfo &info) {
  // The data file is named after a hash of its bytes, so equal details must also give equal
  // padding.
  std::array<std::uint8_t, kProfileSheetInfoSize> out{};
  for (int f = 0; f < static_cast<int>(kInfoFieldCount); ++f) {
    const std::string &text = info[f];
    const std::size_t n = std::min(text.size(), kInfoFieldChars);
    std::uint8_t *field = out.data() + InfoFieldOffset(f);
    field[0] = static_cast<std::uint8_t>(n);
    std::memcpy(field + 1, text.data(), n);
  }
  return out;
}

ProfileSheetInfo DecodeProfileSheetInfo(const std::uint8_t *bytes) {
  ProfileSheetInfo info;
  for (int f = 0; f < static_cast<int>(kInfoFieldCount); ++f) {
    const std::uint8_t *field = bytes + InfoFieldOffset(f);
    // Without the cap, a length byte of 200 would pull the following fields into this one.
    const std::size_t n = std::min<std::size_t>(field[0], kInfoFieldChars);
    info[f].assign(reinterpret_cast<const char *>(field + 1), n);
  }
  return info;
}

ProfileSheetInfo PresetProfileSheetInfo(std::int32_t inkSet) {
  ProfileSheetInfo info;
  info[kPrinterModel] = "Vantor TX40 V2.10";
  info[kPrinterType] = "VANTOR_TX";
  info[kResolution] = "CUSTOM";
  info[kInkSet] = std::string(InkSetName(inkSet)).substr(0, kInfoFieldChars);
  return info;
}

const char *SheetLabel(int field) {
  static constexpr const char *kLabels[kInfoFieldCount] = {
      "BN:", "CN:", "A1:", "A2:", "CY:", "PH:", "FX:", "EM:", "PM:", "PT:", "RS:",
      "IT:", "",    "MT:", "IM:", "IB:", "IC:", "MM:", "MD:", "MB:", "MC:"};
  if (field < 0 || field >= static_cast<int>(kInfoFieldCount)) return "";
  return kLabels[field];
}

}  // namespace kv::dialogs::profile_service

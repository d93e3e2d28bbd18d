#pragma once
// The customer's details that travel with a profile request: 21 short
// strings of 40 characters (861 bytes), stored in the request's data and
// submission files beside the settings record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::dialogs::profile_service {

inline constexpr std::size_t kInfoFieldChars = 40;
inline constexpr std::size_t kInfoFieldBytes = kInfoFieldChars + 1;
inline constexpr std::size_t kInfoFieldCount = 21;

enum InfoField : int {
  kBusinessName,
  kContact,
  kStreetAddress,
  kAddressLine2,  // "Country, Zip "
  kCityState,
  kPhone,
  kFax,
  kEmail,
  kPrinterModel,
  kPrinterType,
  kResolution,
  kInkType,
  kInkSet,
  kMediaType,
  kInkMaker,
  kInkBrand,
  kInkCode,
  kMediaMaker,
  kMediaDesc,
  kMediaBrand,
  kMediaCode,
};

// The stored form: byte 0 of each field is its length (0..40).
struct TProfileSheetInfo {
  std::uint8_t Fields[kInfoFieldCount][kInfoFieldBytes];
};
static_assert(sizeof(TProfileSheetInfo) == 861, "TProfileSheetInfo size");
static_assert(offsetof(TProfileSheetInfo, Fields) == 0);
static_assert(sizeof(TProfileSheetInfo::Fields[0]) == 41);
inline constexpr std::size_t kProfileSheetInfoSize = sizeof(TProfileSheetInfo);

// The offset of field i in the stored form.
constexpr std::size_t InfoFieldOffset(int field) {
  return static_cast<std::size_t>(field) * kInfoFieldBytes;
}
static_assert(InfoFieldOffset(kPrinterModel) == 328 && InfoFieldOffset(kMediaCode) == 820);

// The record in memory: plain strings of at most 40 characters.
struct ProfileSheetInfo {
  std::array<std::string, kInfoFieldCount> fields;
  std::string &operator[](int f) { return fields[static_cast<std::size_t>(f)]; }
  const std::string &operator[](int f) const { return fields[static_cast<std::size_t>(f)]; }
  bool operator==(const ProfileSheetInfo &) const = default;
};

// Bytes after each text are 0; texts longer than 40 are cut.
std::array<std::uint8_t, kProfileSheetInfoSize> EncodeProfileSheetInfo(
    const ProfileSheetInfo &info);
// Length bytes above 40 are read as 40.
ProfileSheetInfo DecodeProfileSheetInfo(const std::uint8_t *bytes);

// The commands' presets: the printer model, type and resolution labels and
// the name of the settings' ink set.
ProfileSheetInfo PresetProfileSheetInfo(std::int32_t inkSet);

// Labels printed on the sheets ("BN:" ...), empty for the ink set.
const char *SheetLabel(int field);

}  // namespace kv::dialogs::profile_service

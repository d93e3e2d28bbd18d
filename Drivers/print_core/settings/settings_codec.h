#pragma once
// The settings record and its embedded records as the bytes hosts and the
// store keep: little-endian, fixed offsets, reserved bytes carried as they are.
#include <array>
#include <cstddef>
#include <cstdint>

#include "vantor_tx40.h"

namespace kv {

inline constexpr std::size_t kSettingsBytes = 2336;
inline constexpr std::size_t kGmaRecordBytes = 1552;
inline constexpr std::size_t kBlackGenBytes = 40;

using SettingsBytes = std::array<std::uint8_t, kSettingsBytes>;

void EncodeBlackGen(const TBlackGenSettings &in, std::uint8_t *out);
TBlackGenSettings DecodeBlackGen(const std::uint8_t *in);
void EncodeGmaRecord(const TGmaRecord &in, std::uint8_t *out);
TGmaRecord DecodeGmaRecord(const std::uint8_t *in);

void EncodeSettings(const TDriverSettings &in, std::uint8_t *out);
SettingsBytes EncodeSettings(const TDriverSettings &in);
TDriverSettings DecodeSettings(const std::uint8_t *in);

}  // namespace kv

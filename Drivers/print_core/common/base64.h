#pragma once
// Base64 with the standard alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/")
// and "=" padding, as profiles store binary data in text lines.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// Far beyond any binary value a profile carries; longer text is refused
// before anything is allocated for it.
inline constexpr std::size_t kMaxBase64TextChars = 64u * 1024u * 1024u;

std::string Base64Encode(std::span<const std::uint8_t> data);

// One line per bytesPerLine input bytes (each line complete with padding).
std::vector<std::string> Base64EncodeLines(std::span<const std::uint8_t> data,
                                           std::size_t bytesPerLine);

// Strict: the length must be a multiple of 4, every character from the
// alphabet, "=" only as the last one or two characters, and the bits below
// the padding zero. Anything else (including white space) gives nullopt.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

// Appends the decoded bytes to out; on bad input returns false and leaves
// out as it was.
bool Base64DecodeAppend(std::string_view text, std::vector<std::uint8_t> &out);

}  // namespace kv

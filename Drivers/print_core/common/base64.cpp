/*
 * Turns bytes into padded Base64 text and back, refusing text that is not in canonical form. Both
 * directions use the one alphabet: the encoder indexes it, and the decoder uses a reverse table
 * computed from it at compile time. Decoding appends to the caller's buffer and restores its old
 * length on failure, so no partial result remains.
 */
#include "Drivers/print_core/common/base64.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

// Every entry starts as invalid, so line breaks, spaces, '=' and bytes above 127 are refused
// unless the alphabet claims them.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> t{};
  for (auto &v : t) v = kInvalid;
  for (int i = 0; i < 64; ++i)
    t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return t;
}
constexpr std::array<std::int8_t, 256> kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> data) {
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((data.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= data.size(); i += 3) {
    // Three bytes form 24 bits, cut into four 6-bit indices: "Man" is 0x4D616E, giving 19, 22, 5,
    // 46 and so "TWFu".
    std::uint32_t v =
        (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  std::size_t rest = data.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: "M" becomes "TQ==" and "Ma" becomes "TWE=".
    std::uint32_t v = std::uint32_t{data[i]} << 16;
    if (rest == 2) v |= std::uint32_t{data[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::string> Base64EncodeLines(std::span<const std::uint8_t> data,
                                           std::size_t bytesPerLine) {
  std::vector<std::string> lines;
  // A step of zero would never advance, so it means one line for everything. Empty data gives no
  // lines.
  if (bytesPerLine == 0) bytesPerLine = data.size() > 0 ? data.size() : 1;
  // Each line is encoded on its own, so when bytesPerLine is not a multiple of 3, inner lines
  // carry padding too and must be decoded one by one.
  for (std::size_t pos = 0; pos < data.size(); pos += bytesPerLine)
    lines.push_back(Base64Encode(data.subspan(pos, std::min(bytesPerLine, data.size() - pos))));
  return lines;
}

bool Base64DecodeAppend(std::string_view text, std::vector<std::uint8_t> &out) {
  // The multiple of four also keeps the group reads and the look at the second-last character
  // within the text.
  if (text.size() % 4 != 0 || text.size() > kMaxBase64TextChars) return false;
  if (text.empty()) return true;
  std::size_t pad = 0;
  if (text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t oldSize = out.size();
  out.reserve(oldSize + text.size() / 4 * 3 - pad);
  for (std::size_t g = 0; g < text.size(); g += 4) {
    const bool last = g + 4 == text.size();
    // Only the last group may be short. A '=' anywhere else is looked up like data and refused.
    const std::size_t dataChars = last ? 4 - pad : 4;
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      std::uint32_t sextet = 0;
      if (k < dataChars) {
        std::int8_t d = kDecode[static_cast<unsigned char>(text[g + k])];
        if (d == kInvalid) {
          // Drops the bytes that earlier groups already appended.
          out.resize(oldSize);
          return false;
        }
        sextet = static_cast<std::uint32_t>(d);
      }
      v = (v << 6) | sextet;
    }
    // Bits that the padding leaves over must be zero in a canonical encoding;
    // anything else is a damaged character.
    if ((pad == 1 && last && (v & 0xFF) != 0) || (pad == 2 && last && (v & 0xFFFF) != 0)) {
      // For example "TQ==" gives 0x4D0000 and passes, while "TR==" gives 0x4D1000, whose low 16
      // bits are not zero.
      out.resize(oldSize);
      return false;
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (dataChars > 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (dataChars > 3) out.push_back(static_cast<std::uint8_t>(v));
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  // Empty text decodes to an empty vector, not to nullopt.
  if (!Base64DecodeAppend(text, out)) return std::nullopt;
  return out;
}

}  // namespace kv

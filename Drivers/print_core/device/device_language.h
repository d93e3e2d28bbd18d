#pragma once
// The device's command language: an escape-sequence raster part with binary
// parameters (job header, one ribbon pass per ink, compressed rows) and an
// HP-GL cut part wrapped in PJL lines. Each encoder lives in its own file;
// stream_reader.h decodes all of them back.
//
// Binary number parameters are 16 bits, low byte first; larger values keep
// only their low 16 bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kv::device {

using namespace std::string_view_literals;

// Fixed commands.
inline constexpr std::string_view kEndOfPass = "\x1B\x1A\x00\x00\x0C\x1B\x2A\x72\x43"sv;
inline constexpr std::string_view kDocumentTrailer = "\x0C\x1B\x2A\x72\x43\x1B\x25\x00\x58"sv;
inline constexpr std::string_view kCutTrailer =
    "PU;!ST0;!PG0;\x1B%-12345X@PJL RESET\n@PJL ENTER LANGUAGE=RESET\n"
    "\x1B\x25\x80\x41\x0C\x1B\x25\x00\x58"sv;
inline constexpr std::size_t kRowHeaderSize = 8;

// Appends v as a 16-bit parameter (low byte first, low 16 bits only).
void AppendParam16(std::string &out, std::int64_t v);

// job_header.cpp: the header StartDoc writes. The media byte is 26 for wax
// ribbons, 25 otherwise; width and length go out plus 9.
std::string EncodeJobHeader(bool useWax, std::int32_t imageWidth, std::int32_t imageLength);

// ribbon_select.cpp: the ribbon byte of a ribbon code (1..8 are plane index
// + 1; 9..15 only come from forced ribbons); none outside 1..15.
std::optional<std::uint8_t> RibbonByte(std::int32_t code);
std::string EncodeRibbonSelect(std::uint8_t ribbonByte);

// row_packing.cpp: trims trailing empty dots (dots 0..8 always stay) and packs
// the levels in place, most significant bits first, 8 dots per byte at one
// bit per dot or 4 at two bits. Returns the packed byte count. Bits of dots
// after the last kept one are cleared. width must be at least 1.
std::int32_t TrimmedLastDot(const std::uint8_t *levels, std::int32_t width);
std::size_t PackRow(std::uint8_t *levels, std::int32_t width, std::int32_t bitsPerDot);
// row_unpacking.cpp: the inverse of PackRow for `dots` dots.
void UnpackRow(std::span<const std::uint8_t> packed, std::int32_t bitsPerDot, std::size_t dots,
               std::uint8_t *levels);

// packbits_encoder.cpp: TIFF PackBits with the device's exact run choices.
// Returns the bytes written; throws EngineError when out is too small.
std::size_t PackBitsEncode(std::span<const std::uint8_t> in, std::span<std::uint8_t> out);
// The most bytes PackBitsEncode can produce for n input bytes.
constexpr std::size_t PackBitsBound(std::size_t n) {
  return n + (n + 127) / 128;
}

// packbits_decoder.cpp: decodes exactly one compressed row. Returns false on
// a malformed input (control byte 128, a run past the end, or output beyond
// maxOut) and then sets errorAt to the offending input offset.
bool PackBitsDecode(std::span<const std::uint8_t> in, std::size_t maxOut, std::string &out,
                    std::size_t &errorAt);

// row_header.cpp: 1B 2A 62 n n 54 00 00 for n compressed bytes.
std::array<std::uint8_t, kRowHeaderSize> EncodeRowHeader(std::size_t n);

// fixed_decimal.cpp: v with one decimal and a full stop, as printf's "%.1f"
// writes it in the C locale, whatever locale the process runs in.
std::string FormatOneDecimal(double v);

// cut_header.cpp: the cut header StartCut writes.
std::string EncodeCutHeader(bool penMode, float cutVelocity, std::int32_t cutForce);

// cut_point.cpp: millimetres to plotter units (40 per mm, x * 40 in double
// precision, rounded half to even, saturated to int32; NaN gives 0), and the
// command of one point: a knife-up move when flags has both 2 and 4 set,
// otherwise a cut.
std::int32_t PlotterUnits(float millimetres);
std::string EncodeCutPoint(std::int32_t flags, float x, float y);

}  // namespace kv::device

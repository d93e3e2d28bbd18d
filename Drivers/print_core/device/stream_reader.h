#pragma once
// Reads a device stream back: the job header, the ribbon passes with their
// rows (PackBits undone), the cut blocks with their points, the document
// trailer and whatever follows it (the Footer file). Damaged or unknown parts
// are reported with their byte offset and skipped; reading goes on at the
// next escape or form feed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv::device {

// Limits checked before anything sized by the stream is kept.
// A row never packs to more bytes than a two-bit row of the widest width.
constexpr std::size_t kMaxPackedRowBytes = (65535 - 9 + 3) / 4;
// Decoded rows kept in total; beyond it reading stops with a problem.
constexpr std::size_t kMaxDecodedRowBytes = 256u * 1024 * 1024;
// Problems reported before reading gives up.
constexpr std::size_t kMaxStreamProblems = 100;
// Digits of one number in a cut command.
constexpr std::size_t kMaxNumberDigits = 11;
// Bytes skipped in search of the next command before reading gives up: a
// stream is commands, and a row's body is skipped whole, so only a file that
// is no stream at all (/dev/zero) runs this far without one.
constexpr std::size_t kMaxResyncBytes = 16u * 1024 * 1024;
// Bytes kept after the document trailer (the Footer file and anything else).
constexpr std::size_t kMaxTrailingBytes = 16u * 1024 * 1024;

struct StreamJobHeader {
  std::size_t offset = 0;
  bool useWax = false;            // media byte 26 (wax) rather than 25
  std::uint16_t widthParam = 0;   // ImageWidth + 9, low 16 bits
  std::uint16_t lengthParam = 0;  // ImageLength + 9, low 16 bits
};

struct StreamRow {
  std::size_t offset = 0;          // of the row header
  std::size_t compressedSize = 0;  // n of the row header
  std::string packed;              // the packed dots (PackBits undone)
};

struct StreamPass {
  std::size_t offset = 0;
  std::optional<std::uint8_t> ribbon;  // ribbon byte of its selection, if any
  std::vector<StreamRow> rows;
  bool ended = false;  // closed by an end-of-pass command
};

struct StreamCutPoint {
  std::size_t offset = 0;
  bool move = false;  // knife up ("PU;PA"), else a cut ("PD")
  std::int64_t x = 0;
  std::int64_t y = 0;
};

struct StreamCutBlock {
  std::size_t offset = 0;
  bool penMode = false;  // "ST0;" rather than "ST1;"
  std::string velocity;  // text after "VS"
  std::int64_t force = 0;
  std::vector<StreamCutPoint> points;
  bool ended = false;  // closed by the cut trailer
};

struct StreamProblem {
  std::size_t offset = 0;
  std::string what;
};

struct DecodedStream {
  std::optional<StreamJobHeader> header;
  std::vector<StreamPass> passes;
  std::vector<StreamCutBlock> cuts;
  std::optional<std::size_t> trailerOffset;
  std::string footer;  // every byte after the document trailer
  std::vector<StreamProblem> problems;
};

// Where a stream's bytes come from, a piece at a time, so a stream of any
// length is read in the memory of what it decodes to.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to size bytes into data; 0 at the end (a source that fails ends too,
  // and says so itself).
  virtual std::size_t Read(std::uint8_t *data, std::size_t size) = 0;
};

DecodedStream ReadDeviceStream(ByteSource &source);
DecodedStream ReadDeviceStream(std::span<const std::uint8_t> stream);

}  // namespace kv::device

/*
 * Parses a device stream into a DecodedStream: the job header, passes with their rows, cut blocks
 * and the bytes after the document trailer. Reader pulls chunks from a ByteSource into a sliding
 * window, and Run offers the bytes at pos_ to one command reader after another. A command reader
 * returns false without moving when its opening bytes are absent; once they match it returns true,
 * even if it had to record a problem. Damage alone therefore doesn't end the reading, but too many
 * problems or an exceeded size limit does.
 */
#include "Drivers/print_core/device/stream_reader.h"

#include <algorithm>
#include <string_view>

#include "Drivers/print_core/device/device_language.h"

namespace kv::device {

namespace {

using namespace std::string_view_literals;

// Pieces of the fixed commands, split where a parameter goes.
constexpr std::string_view kHeaderStart =
    "\x1B\x65\x1B\x25\x80\x41\x1B\x1A\x00\x00\x41\x1B\x2A\x74\x03\x52\x1B\x26\x6C"sv;
// then media byte, 00 4D
constexpr std::string_view kHeaderMediaEnd = "\x00\x4D\x1B\x26\x6C\x00\x00\x41\x1B\x26\x6C"sv;
// then w w 4F 1B 26 6C h h 50
constexpr std::string_view kHeaderEnd =
    "\x1B\x2A\x72\x08\x55\x1B\x26\x6C\x09\x00\x43\x0D\x0E\x0F\x0C\x15\x16\x08\x0B\x0A"
    "\x1B\x26\x6C\x0A\x00\x42\x1B\x1A\x01\x00\x50"sv;
// Together with kRibbonEnd this must match what EncodeRibbonSelect writes around the ribbon byte.
constexpr std::string_view kRibbonStart =
    "\x1B\x1A\x01\x00\x55\x1B\x1A\x06\x00\x49\x1B\x2A\x72\x01\x41\x1B\x1A"sv;
// then ribbon byte
constexpr std::string_view kRibbonEnd =
    "\x00\x72\x1B\x2A\x62\x02\x00\x4D\x1B\x2A\x62\x01\x00\x59"sv;
constexpr std::string_view kRowStart = "\x1B\x2A\x62"sv;  // then n n 54 00 00
constexpr std::string_view kRowEnd = "\x54\x00\x00"sv;
constexpr std::string_view kCutStart =
    "\x1B\x25\xA0\x41\x1B%-12345X@PJL SET CROPMARK=OFF\n@PJL SET CALIBRATION=0.00\n"
    "@PJL SET CUTPOSADJX=0\n@PJL SET CUTPOSADJY=0\n@PJL ENTER LANGUAGE=RESET\nBP5,1;!ST1;"sv;

// Good for one Run only, since Run moves the result out. Positions are offsets in the whole
// stream, not in the window.
class Reader {
 public:
  explicit Reader(ByteSource &source) : source_(source) {}

  DecodedStream Run() {
    ReadHeader();
    while (Ensure(1) && !GaveUp()) {
      Forget();
      if (Take(kDocumentTrailer)) {
        // Take has already moved past the trailer, so its length is taken off again.
        out_.trailerOffset = pos_ - kDocumentTrailer.size();
        ReadTrailingBytes();
        break;
      }
      // Each reader that returns true has moved pos_, and Resync skips at least one byte, so the
      // loop always gets further.
      if (ReadRibbon() || ReadRow() || ReadEndOfPass() || ReadCutBlock()) continue;
      Problem(pos_, "unknown bytes");
      Resync();
    }
    // After giving up, the trailer may simply not have been reached, so its absence is not
    // reported.
    if (!out_.trailerOffset && !GaveUp()) Problem(End(), "the document trailer is missing");
    return std::move(out_);
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  static constexpr std::size_t kNoMismatch = static_cast<std::size_t>(-1);

  // The window of the stream in memory: bytes from base_ on.
  // True when the n bytes from pos_ on are there (reading more as needed).
  bool Ensure(std::size_t n) {
    // A source may return fewer bytes than asked for, so this loops until n are there; only a read
    // of zero bytes counts as the end. Growing buf_ can move it, which invalidates earlier views.
    while (pos_ + n > base_ + buf_.size()) {
      if (eof_) return false;
      const std::size_t had = buf_.size();
      buf_.resize(had + kChunk);
      const std::size_t got =
          source_.Read(reinterpret_cast<std::uint8_t *>(buf_.data() + had), kChunk);
      buf_.resize(had + got);
      if (got == 0) eof_ = true;
    }
    return true;
  }
  // Drops what lies behind the read position.
  void Forget() {
    // Erasing shifts the remaining bytes down, so it waits until 256 KiB lie behind pos_.
    if (pos_ - base_ < 4 * kChunk) return;
    buf_.erase(0, pos_ - base_);
    base_ = pos_;
  }
  // Where the bytes read so far end: the stream's end once Ensure failed.
  std::size_t End() const { return base_ + buf_.size(); }
  // Up to n bytes from pos_ (fewer at the end); valid until the next Ensure.
  std::string_view View(std::size_t n) {
    Ensure(n);
    const std::size_t from = pos_ - base_;
    // pos_ must not be past End(), or substr throws; Resync clamps it for this reason.
    return std::string_view(buf_).substr(from, std::min(n, buf_.size() - from));
  }
  // The caller must have made the byte available with Ensure.
  char Char(std::size_t at) const { return buf_[at - base_]; }

  bool GaveUp() const { return out_.problems.size() >= kMaxStreamProblems || stop_; }

  void Problem(std::size_t at, std::string what) {
    if (out_.problems.size() >= kMaxStreamProblems) return;
    out_.problems.push_back({at, std::move(what)});
    // The last problem that fits carries the note, and from then on GaveUp is true.
    if (out_.problems.size() == kMaxStreamProblems) {
      out_.problems.back().what += " (too many problems; reading stopped)";
    }
  }

  void ReadTrailingBytes() {
    while (Ensure(1)) {
      const std::string_view rest = View(kChunk);
      // Checked before appending, so the footer never grows beyond the limit.
      if (out_.footer.size() + rest.size() > kMaxTrailingBytes) {
        Problem(pos_, "more than " + std::to_string(kMaxTrailingBytes) +
                          " bytes follow the document trailer; reading stopped");
        stop_ = true;
        return;
      }
      out_.footer.append(rest);
      pos_ += rest.size();
      Forget();
    }
  }

  // Skips to the next escape or form feed after the current byte.
  void Resync() {
    const std::size_t start = pos_;
    // Skipping the current byte keeps the search from stopping at once on the escape that has just
    // failed to parse.
    ++pos_;
    while (Ensure(1)) {
      const std::string_view piece = View(kChunk);
      const std::size_t next = piece.find_first_of("\x1B\x0C"sv);
      if (next != std::string_view::npos) {
        pos_ += next;
        return;
      }
      pos_ += piece.size();
      Forget();
      // The limit is tested after a whole piece without a command start, so the skip can overshoot
      // it by up to a chunk.
      if (pos_ - start > kMaxResyncBytes) {
        Problem(pos_, "no command in " + std::to_string(kMaxResyncBytes) +
                          " bytes; this is not a device stream; reading stopped");
        stop_ = true;
        return;
      }
    }
    pos_ = std::min(pos_, End());  // the stream ended right after the byte
  }

  // Looks without moving pos_ or touching mismatch_. Near the stream's end View is shorter than s,
  // so the comparison fails.
  bool At(std::string_view s) { return View(s.size()) == s; }
  // On a mismatch, remembers where the first differing byte is.
  bool Take(std::string_view s) {
    const std::string_view have = View(s.size());
    if (have == s) {
      pos_ += s.size();
      return true;
    }
    // If the stream ends inside s, all bytes present match and mismatch_ becomes the end of the
    // stream.
    std::size_t i = 0;
    while (i < have.size() && have[i] == s[i]) ++i;
    mismatch_ = pos_ + i;
    return false;
  }
  bool Byte(std::uint8_t &b) {
    if (!Ensure(1)) return false;
    b = static_cast<std::uint8_t>(Char(pos_++));
    return true;
  }
  bool Param16(std::uint16_t &v) {
    if (!Ensure(2)) return false;
    // Low byte first: 2C 01 gives 300. The casts to unsigned keep bytes from 0x80 up from being
    // sign-extended.
    v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(Char(pos_)) |
                                   (static_cast<std::uint8_t>(Char(pos_ + 1)) << 8));
    pos_ += 2;
    return true;
  }

  void ReadHeader() {
    const std::size_t start = pos_;
    StreamJobHeader h;
    h.offset = start;
    std::uint8_t media = 0;
    mismatch_ = kNoMismatch;
    bool ok = Take(kHeaderStart);
    if (ok && !(Byte(media) && (media == 0x1A || media == 0x19))) {
      mismatch_ = pos_ - 1;
      ok = false;
    }
    // The chain stops at the first failure, so mismatch_ still tells where that was.
    ok = ok && Take(kHeaderMediaEnd) && Param16(h.widthParam) && Take("\x4F\x1B\x26\x6C"sv) &&
         Param16(h.lengthParam) && Take("\x50"sv) && Take(kHeaderEnd);
    if (!ok) {
      // A parameter cut off by the stream's end sets no mismatch, so the end itself is reported.
      Problem(mismatch_ == kNoMismatch ? End() : std::min(mismatch_, End()),
              "the job header is missing or damaged");
      // Going back lets Run search for commands from the first byte, so passes can still be read
      // after a bad header.
      pos_ = start;
      return;
    }
    h.useWax = media == 0x1A;
    out_.header = h;
  }

  // Returns the last pass while it is open, or else starts one at `at`. The reference holds only
  // until another pass is added.
  StreamPass &OpenPass(std::size_t at) {
    if (out_.passes.empty() || out_.passes.back().ended) {
      out_.passes.push_back({});
      out_.passes.back().offset = at;
    }
    return out_.passes.back();
  }

  bool ReadRibbon() {
    if (!At(kRibbonStart)) return false;
    const std::size_t start = pos_;
    pos_ += kRibbonStart.size();
    std::uint8_t ribbon = 0;
    if (!Byte(ribbon) || !Take(kRibbonEnd)) {
      Problem(start, "damaged ribbon selection");
      // Back to the start, so that Resync can also find a command beginning inside the damaged
      // bytes.
      pos_ = start;
      Resync();
      return true;
    }
    // A selection inside a pass that already has a ribbon or rows starts the
    // next pass (a forced ribbon comes without an end of pass before it).
    if (!out_.passes.empty() && !out_.passes.back().ended &&
        (out_.passes.back().ribbon || !out_.passes.back().rows.empty())) {
      out_.passes.push_back({});
      out_.passes.back().offset = start;
    }
    StreamPass &pass = OpenPass(start);
    pass.ribbon = ribbon;
    return true;
  }

  bool ReadRow() {
    // The three opening bytes aren't enough to tell a row, as kRibbonEnd has commands that begin
    // alike. The fixed bytes at offset 5, after three opening and two count bytes, decide it.
    if (!At(kRowStart) || !Ensure(kRowHeaderSize) ||
        View(kRowHeaderSize).substr(5, kRowEnd.size()) != kRowEnd) {
      return false;
    }
    const std::size_t start = pos_;
    pos_ += kRowStart.size();
    std::uint16_t n = 0;
    Param16(n);
    pos_ += kRowEnd.size();
    if (!Ensure(n)) {
      Problem(start, "row of " + std::to_string(n) + " bytes runs past the end of the stream");
      // Nothing can follow a cut-off row, so the rest is skipped and Run's loop ends.
      pos_ = End();
      return true;
    }
    StreamRow row;
    row.offset = start;
    row.compressedSize = n;
    std::size_t errorAt = 0;
    // Points straight into buf_, so nothing may call Ensure until the row is decoded.
    const auto body = std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t *>(buf_.data() + (pos_ - base_)), n);
    if (!PackBitsDecode(body, kMaxPackedRowBytes, row.packed, errorAt)) {
      Problem(pos_ + errorAt, "damaged compressed row");
      // The damaged row is still added, without dots, so later rows keep their index in the pass.
      row.packed.clear();
    } else if (row.packed.empty()) {
      Problem(start, "empty row");
    }
    // The header's count locates the next command even after a damaged row, so no Resync is
    // needed.
    pos_ += n;
    decoded_ += row.packed.size();
    // Counts the rows of the whole stream; the row that crosses the limit is dropped.
    if (decoded_ > kMaxDecodedRowBytes) {
      Problem(start, "the decoded rows exceed " + std::to_string(kMaxDecodedRowBytes) + " bytes");
      stop_ = true;
      return true;
    }
    OpenPass(start).rows.push_back(std::move(row));
    return true;
  }

  bool ReadEndOfPass() {
    if (!At(kEndOfPass)) return false;
    const std::size_t start = pos_;
    pos_ += kEndOfPass.size();
    // With no pass open, this adds an empty pass that is already ended.
    OpenPass(start).ended = true;
    return true;
  }

  // Reads an optionally signed decimal integer.
  bool Number(std::int64_t &v) {
    const std::size_t start = pos_;
    bool negative = false;
    if (Ensure(1) && Char(pos_) == '-') {
      negative = true;
      ++pos_;
    }
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (Ensure(1) && Char(pos_) >= '0' && Char(pos_) <= '9') {
      // Leading zeros count as digits too. On failure pos_ returns to the start, sign included,
      // and v is left as it was.
      if (++digits > kMaxNumberDigits) {
        pos_ = start;
        return false;
      }
      value = value * 10 + (Char(pos_) - '0');
      ++pos_;
    }
    if (digits == 0) {
      pos_ = start;
      return false;
    }
    v = negative ? -value : value;
    return true;
  }

  bool ReadCutBlock() {
    if (!At(kCutStart)) return false;
    StreamCutBlock block;
    block.offset = pos_;
    pos_ += kCutStart.size();
    bool settingsOk = false;
    // A failed Take doesn't move pos_, so the alternatives can be tried in turn.
    if (Take("ST0;"sv)) {
      block.penMode = true;
      settingsOk = true;
    } else if (Take("ST1;"sv)) {
      settingsOk = true;
    }
    if (settingsOk && Take("VS"sv)) {
      // Room for 400 characters and the semicolon after them, whose index is then 400 at most.
      const std::string_view ahead = View(401);
      const std::size_t end = ahead.find(';');
      settingsOk = end != std::string_view::npos && end <= 400;
      if (settingsOk) {
        // Copied now, because the next Take may move the buffer under the view.
        block.velocity = std::string(ahead.substr(0, end));
        pos_ += end + 1;
      }
    } else {
      settingsOk = false;
    }
    settingsOk =
        settingsOk && Take("!FS"sv) && Number(block.force) && Take(";"sv) && Take("PU0,0;"sv);
    if (!settingsOk) {
      Problem(pos_, "damaged cut settings");
      Resync();
      // A damaged block is kept with whatever was read, and `ended` stays false.
      out_.cuts.push_back(std::move(block));
      return true;
    }
    while (Ensure(1)) {
      if (Take(kCutTrailer)) {
        block.ended = true;
        break;
      }
      StreamCutPoint p;
      p.offset = pos_;
      // "PU;PA10,20;" gives a move to x 10, y 20; "PD10,20;" gives the same point with `move` left
      // unset.
      if (Take("PU;PA"sv)) {
        p.move = true;
      } else if (!Take("PD"sv)) {
        Problem(pos_, "unknown cut command");
        Resync();
        // Leaves the block unfinished; Run carries on at the place Resync found.
        break;
      }
      if (!(Number(p.x) && Take(","sv) && Number(p.y) && Take(";"sv))) {
        Problem(p.offset, "damaged cut point");
        Resync();
        break;
      }
      block.points.push_back(p);
    }
    // Bytes still left mean that the loop stopped at a damaged command, which has been reported
    // already.
    if (!block.ended && !Ensure(1)) Problem(pos_, "the cut trailer is missing");
    out_.cuts.push_back(std::move(block));
    return true;
  }

  ByteSource &source_;
  // buf_[0] is the stream's byte at base_.
  std::string buf_;
  std::size_t base_ = 0;
  bool eof_ = false;
  std::size_t pos_ = 0;
  std::size_t mismatch_ = 0;
  // Decoded row bytes so far, over all passes.
  std::size_t decoded_ = 0;
  // Set when a size limit ends the reading, whatever the number of problems.
  bool stop_ = false;
  DecodedStream out_;
};

}  // namespace

DecodedStream ReadDeviceStream(ByteSource &source) {
  return Reader(source).Run();
}

DecodedStream ReadDeviceStream(std::span<const std::uint8_t> stream) {
  class SpanSource final : public ByteSource {
   public:
    explicit SpanSource(std::span<const std::uint8_t> s) : rest_(s) {}
    std::size_t Read(std::uint8_t *data, std::size_t size) override {
      // Once the span is used up n is 0, which Ensure takes as the end of the stream.
      const std::size_t n = std::min(size, rest_.size());
      std::copy_n(rest_.begin(), n, data);
      rest_ = rest_.subspan(n);
      return n;
    }

   private:
    std::span<const std::uint8_t> rest_;
  } source(stream);
  return Reader(source).Run();
}

}  // namespace kv::device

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

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> s)
      : data_(reinterpret_cast<const char *>(s.data()), s.size()) {}

  DecodedStream Run() {
    ReadHeader();
    while (pos_ < data_.size() && !GaveUp()) {
      if (Take(kDocumentTrailer)) {
        out_.trailerOffset = pos_ - kDocumentTrailer.size();
        out_.footer = std::string(data_.substr(pos_));
        pos_ = data_.size();
        break;
      }
      if (ReadRibbon() || ReadRow() || ReadEndOfPass() || ReadCutBlock()) continue;
      Problem(pos_, "unknown bytes");
      Resync();
    }
    if (!out_.trailerOffset && !GaveUp()) Problem(data_.size(), "the document trailer is missing");
    return std::move(out_);
  }

 private:
  bool GaveUp() const { return out_.problems.size() >= kMaxStreamProblems || stop_; }

  void Problem(std::size_t at, std::string what) {
    if (out_.problems.size() >= kMaxStreamProblems) return;
    out_.problems.push_back({at, std::move(what)});
    if (out_.problems.size() == kMaxStreamProblems) {
      out_.problems.back().what += " (too many problems; reading stopped)";
    }
  }

  // Skips to the next escape or form feed after the current byte.
  void Resync() {
    std::size_t next = data_.find_first_of("\x1B\x0C"sv, pos_ + 1);
    pos_ = next == std::string_view::npos ? data_.size() : next;
  }

  bool At(std::string_view s) const { return data_.substr(pos_, s.size()) == s; }
  // On a mismatch, remembers where the first differing byte is.
  bool Take(std::string_view s) {
    if (At(s)) {
      pos_ += s.size();
      return true;
    }
    std::size_t i = 0;
    while (pos_ + i < data_.size() && i < s.size() && data_[pos_ + i] == s[i]) ++i;
    mismatch_ = pos_ + i;
    return false;
  }
  bool Byte(std::uint8_t &b) {
    if (pos_ >= data_.size()) return false;
    b = static_cast<std::uint8_t>(data_[pos_++]);
    return true;
  }
  bool Param16(std::uint16_t &v) {
    if (data_.size() - pos_ < 2) return false;
    v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(data_[pos_]) |
                                   (static_cast<std::uint8_t>(data_[pos_ + 1]) << 8));
    pos_ += 2;
    return true;
  }

  void ReadHeader() {
    const std::size_t start = pos_;
    StreamJobHeader h;
    h.offset = start;
    std::uint8_t media = 0;
    mismatch_ = data_.size();
    bool ok = Take(kHeaderStart);
    if (ok && !(Byte(media) && (media == 0x1A || media == 0x19))) {
      mismatch_ = pos_ - 1;
      ok = false;
    }
    ok = ok && Take(kHeaderMediaEnd) && Param16(h.widthParam) && Take("\x4F\x1B\x26\x6C"sv) &&
         Param16(h.lengthParam) && Take("\x50"sv) && Take(kHeaderEnd);
    if (!ok) {
      Problem(std::min(mismatch_, data_.size()), "the job header is missing or damaged");
      pos_ = start;
      return;
    }
    h.useWax = media == 0x1A;
    out_.header = h;
  }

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
    if (!At(kRowStart) || data_.size() - pos_ < kRowHeaderSize ||
        data_.substr(pos_ + 5, kRowEnd.size()) != kRowEnd) {
      return false;
    }
    const std::size_t start = pos_;
    pos_ += kRowStart.size();
    std::uint16_t n = 0;
    Param16(n);
    pos_ += kRowEnd.size();
    if (data_.size() - pos_ < n) {
      Problem(start, "row of " + std::to_string(n) + " bytes runs past the end of the stream");
      pos_ = data_.size();
      return true;
    }
    StreamRow row;
    row.offset = start;
    row.compressedSize = n;
    std::size_t errorAt = 0;
    const auto body = std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t *>(data_.data() + pos_), n);
    if (!PackBitsDecode(body, kMaxPackedRowBytes, row.packed, errorAt)) {
      Problem(pos_ + errorAt, "damaged compressed row");
      row.packed.clear();
    } else if (row.packed.empty()) {
      Problem(start, "empty row");
    }
    pos_ += n;
    decoded_ += row.packed.size();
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
    OpenPass(start).ended = true;
    return true;
  }

  // Reads an optionally signed decimal integer.
  bool Number(std::int64_t &v) {
    const std::size_t start = pos_;
    bool negative = false;
    if (pos_ < data_.size() && data_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9') {
      if (++digits > kMaxNumberDigits) {
        pos_ = start;
        return false;
      }
      value = value * 10 + (data_[pos_] - '0');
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
    if (Take("ST0;"sv)) {
      block.penMode = true;
      settingsOk = true;
    } else if (Take("ST1;"sv)) {
      settingsOk = true;
    }
    if (settingsOk && Take("VS"sv)) {
      const std::size_t end = data_.find(';', pos_);
      settingsOk = end != std::string_view::npos && end - pos_ <= 400;
      if (settingsOk) {
        block.velocity = std::string(data_.substr(pos_, end - pos_));
        pos_ = end + 1;
      }
    } else {
      settingsOk = false;
    }
    settingsOk =
        settingsOk && Take("!FS"sv) && Number(block.force) && Take(";"sv) && Take("PU0,0;"sv);
    if (!settingsOk) {
      Problem(pos_, "damaged cut settings");
      Resync();
      out_.cuts.push_back(std::move(block));
      return true;
    }
    while (pos_ < data_.size()) {
      if (Take(kCutTrailer)) {
        block.ended = true;
        break;
      }
      StreamCutPoint p;
      p.offset = pos_;
      if (Take("PU;PA"sv)) {
        p.move = true;
      } else if (!Take("PD"sv)) {
        Problem(pos_, "unknown cut command");
        Resync();
        break;
      }
      if (!(Number(p.x) && Take(","sv) && Number(p.y) && Take(";"sv))) {
        Problem(p.offset, "damaged cut point");
        Resync();
        break;
      }
      block.points.push_back(p);
    }
    if (!block.ended && pos_ >= data_.size()) Problem(pos_, "the cut trailer is missing");
    out_.cuts.push_back(std::move(block));
    return true;
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  std::size_t mismatch_ = 0;
  std::size_t decoded_ = 0;
  bool stop_ = false;
  DecodedStream out_;
};

}  // namespace

DecodedStream ReadDeviceStream(std::span<const std::uint8_t> stream) {
  return Reader(stream).Run();
}

}  // namespace kv::device

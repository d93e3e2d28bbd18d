/*
 * Plays a print destination in memory with three flags: open, in document and in page. StartDoc
 * needs Open, StartPage needs StartDoc and Write needs StartPage; a call out of turn is refused
 * through Fail, as the planted faults are.
 */
#include "Drivers/print_core/device/memory_channel.h"

#include <algorithm>
#include <utility>

namespace kv {

// Returns false so callers can record the error and return in one statement; a later failure
// replaces the text.
bool MemoryChannel::Fail(std::string text) {
  failed_ = true;
  errorCode_ = kPlantedError;
  errorText_ = std::move(text);
  return false;
}

bool MemoryChannel::Open(std::int32_t printerIndex, std::string_view outputFile) {
  printerIndex_ = printerIndex;
  outputFile_ = std::string(outputFile);
  if (faults_.failOpen) return Fail("Access is denied.");
  open_ = true;
  return true;
}

bool MemoryChannel::StartDoc(std::string_view documentName, std::string_view dataType) {
  if (!open_) return Fail("The handle is invalid.");
  documentName_ = std::string(documentName);
  dataType_ = std::string(dataType);
  if (faults_.failStartDoc) return Fail("The printer is out of paper.");
  inDoc_ = true;
  return true;
}

bool MemoryChannel::StartPage() {
  if (!inDoc_) return Fail("The handle is invalid.");
  if (faults_.failStartPage) return Fail("The printer is not ready.");
  inPage_ = true;
  return true;
}

std::size_t MemoryChannel::Write(std::span<const std::uint8_t> bytes) {
  // Recorded before any check, so the list holds the sizes requested, including those of refused
  // or shortened writes.
  writeSizes_.push_back(bytes.size());
  if (!inPage_) {
    Fail("The handle is invalid.");
    return 0;
  }
  // Compared first because the unsigned subtraction would wrap. With a limit of 10, 8 bytes stored
  // and 5 offered, room is 2: two bytes are kept and the write fails.
  std::size_t room = faults_.writeLimit > bytes_.size() ? faults_.writeLimit - bytes_.size() : 0;
  std::size_t n = std::min(room, bytes.size());
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  if (n < bytes.size()) Fail("The printer is out of paper.");
  return n;
}

bool MemoryChannel::EndPage() {
  if (!inPage_) return Fail("The handle is invalid.");
  inPage_ = false;
  return true;
}

bool MemoryChannel::EndDoc() {
  if (!inDoc_) return Fail("The handle is invalid.");
  inDoc_ = false;
  return true;
}

bool MemoryChannel::Close() {
  if (!open_) return Fail("The handle is invalid.");
  // The flags are cleared before the planted failure, so a failing Close still leaves the channel
  // closed.
  open_ = false;
  inDoc_ = false;
  inPage_ = false;
  if (faults_.failClose) return Fail("The printer is not ready.");
  return true;
}

}  // namespace kv

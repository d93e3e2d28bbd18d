/*
 * Routes one print job to a queue or a file, expecting the calls in the order Open, StartDoc,
 * StartPage, Write, EndPage, EndDoc, Close. Open picks the target and the later calls branch on
 * it. Check copies a failing channel's code and text into this object, where failed_ stays set
 * until the next Open. A queue job is normally settled in EndDoc, a file in Close, and both
 * consult failed_ and abandoned_ to choose between keeping the output and taking it back.
 */
#include "Drivers/platform/spooler/spooler_channel.h"

#include <cerrno>

namespace kv::platform {

bool SpoolerChannel::Fail(int code, std::string text) {
  failed_ = true;
  errorCode_ = code != 0 ? code : EIO;
  errorText_ = std::move(text);
  return false;
}

template <typename Channel>
bool SpoolerChannel::Check(bool ok, const Channel &channel) {
  return ok || Fail(channel.ErrorCode(), channel.ErrorText());
}

bool SpoolerChannel::Open(std::int32_t printerIndex, std::string_view outputFile) {
  // Comes before the resets: closing an earlier job reads its failed_ and abandoned_ and may
  // record an error of its own, which the new job must not inherit.
  Close();
  failed_ = false;
  abandoned_ = false;
  errorCode_ = 0;
  errorText_.clear();
  if (!outputFile.empty()) {
    target_ = Target::File;
    return Check(file_.Open(std::string(outputFile)), file_);
  }
  target_ = Target::Queue;
  return Check(queue_.Open(printerIndex), queue_);
}

bool SpoolerChannel::StartDoc(std::string_view documentName, std::string_view dataType) {
  if (target_ == Target::None) return Fail(EBADF, "No print queue or output file is open.");
  // Only the device's own stream is ever sent: nothing may translate it.
  if (dataType != "RAW")
    return Fail(EINVAL, "Documents of type \"" + std::string(dataType) + "\" cannot be printed.");
  if (target_ == Target::Queue) queue_.SetTitle(documentName);
  inDoc_ = true;
  return true;
}

bool SpoolerChannel::StartPage() {
  if (!inDoc_) return Fail(EBADF, "No document has been started.");
  inPage_ = true;
  return true;
}

std::size_t SpoolerChannel::Write(std::span<const std::uint8_t> bytes) {
  if (!inPage_) {
    Fail(EBADF, "No page has been started.");
    return 0;
  }
  std::size_t written = 0;
  if (target_ == Target::File)
    Check(file_.Write(bytes.data(), bytes.size(), &written), file_);
  else
    Check(queue_.Write(bytes.data(), bytes.size(), &written), queue_);
  return written;
}

bool SpoolerChannel::EndPage() {
  if (!inPage_) return Fail(EBADF, "No page has been started.");
  inPage_ = false;
  return true;
}

bool SpoolerChannel::EndDoc() {
  if (!inDoc_) return Fail(EBADF, "No document has been started.");
  inDoc_ = false;
  inPage_ = false;
  if (target_ != Target::Queue) return true;
  if (abandoned_ || failed_) {
    // Whatever reached the server must not print as if it were the job.
    const bool cancelled = queue_.Cancel();
    // A job that failed earlier returns false even when the cancel succeeds; one that was only
    // abandoned then returns true.
    return Check(cancelled, queue_) && !failed_;
  }
  return Check(queue_.FinishDocument(), queue_);
}

bool SpoolerChannel::Close() {
  Target was = target_;
  target_ = Target::None;
  inDoc_ = false;
  inPage_ = false;
  switch (was) {
    // After a failed Open there is nothing to close; the open's error stays.
    case Target::None:
      return false;
    case Target::File:
      // failed_ is tested again at the end because discarding a failed job's file succeeds, yet
      // the call must still return false.
      return file_.IsOpen() && Check(file_.Close(!abandoned_ && !failed_), file_) && !failed_;
    case Target::Queue:
      return queue_.IsOpen() && Check(queue_.Close(), queue_);
  }
  return false;
}

std::unique_ptr<OutputChannel> MakeSpoolerChannel() {
  return std::make_unique<SpoolerChannel>();
}

}  // namespace kv::platform

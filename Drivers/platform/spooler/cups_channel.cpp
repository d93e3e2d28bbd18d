#include "Drivers/platform/spooler/cups_channel.h"

#include <cerrno>

namespace kv::platform {

namespace {

// Cancelling is the last thing a stopped job does: a server that does not
// answer within this is left to drop the unfinished request itself.
constexpr double kCancelTimeoutSeconds = 5.0;

}  // namespace

CupsQueueChannel::~CupsQueueChannel() {
  if (http_) Abandon();
}

bool CupsQueueChannel::Fail(std::string text) {
  errorCode_ = static_cast<int>(cupsLastError());
  if (errorCode_ == 0 || wait_.stopped || wait_.timedOut) errorCode_ = wait_.stopped ? EINTR : EIO;
  errorText_ = std::move(text);
  return false;
}

bool CupsQueueChannel::Open(int queueIndex) {
  Close();
  errorCode_ = 0;
  errorText_.clear();
  QueueListing listing = ListPrintQueues();
  std::string error;
  if (!ResolvePrintQueue(listing, queueIndex, &queue_, &error)) return Fail(error);
  if (!queue_.acceptingJobs)
    return Fail("The print queue \"" + queue_.name + "\" on the print server " + PrintServerName() +
                " is not accepting jobs.");
  http_ = cups::Connect(&error, &wait_);
  if (!http_) return Fail(error);
  jobId_ = 0;
  documentOpen_ = false;
  broken_ = false;
  return true;
}

bool CupsQueueChannel::StartJob() {
  cups::ServerCall call(wait_);
  // The job is held while its document travels and released only once the
  // document is complete: a job cut off midway (the server stopped, the
  // process killed) must never print, and a server takes the end of a
  // broken connection for the end of the document.
  cups_option_t *options = nullptr;
  const int count = cupsAddOption("job-hold-until", "indefinite", 0, &options);
  jobId_ = cupsCreateJob(http_.get(), queue_.name.c_str(), title_.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (jobId_ <= 0) {
    jobId_ = 0;
    return Fail("The print server " + PrintServerName() + " refused a job for \"" + queue_.name +
                "\": " + cups::CallFailure(wait_, http_.get()));
  }
  if (cupsStartDocument(http_.get(), queue_.name.c_str(), jobId_, title_.c_str(), CUPS_FORMAT_RAW,
                        1) != HTTP_STATUS_CONTINUE)
    return Fail("The print server " + PrintServerName() + " refused the document for \"" +
                queue_.name + "\": " + cups::CallFailure(wait_, http_.get()));
  documentOpen_ = true;
  return true;
}

bool CupsQueueChannel::Write(const std::uint8_t *data, std::size_t length, std::size_t *written) {
  if (written) *written = 0;
  if (!http_) return Fail("The print queue is not open.");
  if (broken_) return false;  // the document is lost; keep the first error's text
  if (length == 0) return true;
  if (!documentOpen_ && !StartJob()) {
    broken_ = true;
    return false;
  }
  cups::ServerCall call(wait_);
  http_status_t status =
      cupsWriteRequestData(http_.get(), reinterpret_cast<const char *>(data), length);
  // libcups drops a buffered block whose flush failed and still answers
  // "continue": a wait that was given up (or stopped) fails the write here.
  if (status != HTTP_STATUS_CONTINUE || wait_.timedOut || wait_.stopped) {
    broken_ = true;
    return Fail("Sending to \"" + queue_.name + "\" on the print server " + PrintServerName() +
                " failed: " + cups::CallFailure(wait_, http_.get()));
  }
  if (written) *written = length;
  return true;
}

bool CupsQueueChannel::Abandon() {
  // A created job whose document never completed would stay pending on the
  // server, and finishing its document would print what was sent so far.
  // The job is cancelled over a connection of its own (this one is in the
  // middle of the document), then this one is dropped, which discards the
  // unfinished document.
  bool ok = true;
  if (jobId_ > 0) {
    cups::WaitPolicy wait;
    cups::ServerCall call(wait, kCancelTimeoutSeconds);
    std::string error;
    cups::Connection other = cups::Connect(&error, &wait);
    // cupsCancelJob2 answers with the request's IPP status.
    if (!other || cupsCancelJob2(other.get(), queue_.name.c_str(), jobId_, 0) >
                      IPP_STATUS_OK_EVENTS_COMPLETE) {
      ok = false;
      const std::string why = other ? cups::CallFailure(wait) : error;
      if (errorText_.empty() || !broken_)
        errorText_ = "The print server " + PrintServerName() + " could not cancel job " +
                     std::to_string(jobId_) + " on \"" + queue_.name + "\": " + why;
      else
        errorText_ += " The print server " + PrintServerName() + " could not cancel job " +
                      std::to_string(jobId_) + ": " + why;
      if (errorCode_ == 0) errorCode_ = EIO;
    }
  }
  documentOpen_ = false;
  jobId_ = 0;
  broken_ = false;
  http_.reset();
  return ok;
}

bool CupsQueueChannel::Release() {
  cups::ServerCall call(wait_);
  ipp_t *request = ippNewRequest(IPP_OP_RELEASE_JOB);
  const std::string uri = "ipp://localhost/printers/" + queue_.name;
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.c_str());
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId_);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippDelete(cupsDoRequest(http_.get(), request, "/jobs/"));
  return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

bool CupsQueueChannel::Cancel() {
  if (!http_) return true;
  return Abandon();
}

bool CupsQueueChannel::FinishDocument() {
  if (!http_) return Fail("The print queue is not open.");
  if (broken_) {
    Abandon();
    return false;
  }
  bool ok = true;
  if (documentOpen_) {
    documentOpen_ = false;
    cups::ServerCall call(wait_);
    if (cupsFinishDocument(http_.get(), queue_.name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      ok = Fail("The print server " + PrintServerName() + " did not accept the job for \"" +
                queue_.name + "\": " + cups::CallFailure(wait_, http_.get()));
      // The document may be half there: never leave it to print.
      Abandon();
      return false;
    }
    if (!Release()) {
      ok = Fail("The print server " + PrintServerName() + " did not release job " +
                std::to_string(jobId_) + " on \"" + queue_.name +
                "\": " + cups::CallFailure(wait_, http_.get()));
      Abandon();
      return false;
    }
  }
  jobId_ = 0;
  return ok;
}

bool CupsQueueChannel::Close() {
  if (!http_) return true;
  bool ok = !broken_;
  ok = Abandon() && ok;
  return ok;
}

}  // namespace kv::platform

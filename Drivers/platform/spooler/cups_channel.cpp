#include "Drivers/platform/spooler/cups_channel.h"

#include <cerrno>

namespace kv::platform {

CupsQueueChannel::~CupsQueueChannel() {
  if (http_) Abandon();
}

bool CupsQueueChannel::Fail(std::string text) {
  errorCode_ = static_cast<int>(cupsLastError());
  if (errorCode_ == 0) errorCode_ = EIO;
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
  http_ = cups::Connect(&error);
  if (!http_) return Fail(error);
  jobId_ = 0;
  documentOpen_ = false;
  broken_ = false;
  return true;
}

bool CupsQueueChannel::StartJob() {
  jobId_ = cupsCreateJob(http_.get(), queue_.name.c_str(), title_.c_str(), 0, nullptr);
  if (jobId_ <= 0) {
    jobId_ = 0;
    return Fail("The print server " + PrintServerName() + " refused a job for \"" + queue_.name +
                "\": " + cups::LastErrorText());
  }
  if (cupsStartDocument(http_.get(), queue_.name.c_str(), jobId_, title_.c_str(), CUPS_FORMAT_RAW,
                        1) != HTTP_STATUS_CONTINUE)
    return Fail("The print server " + PrintServerName() + " refused the document for \"" +
                queue_.name + "\": " + cups::LastErrorText());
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
  http_status_t status =
      cupsWriteRequestData(http_.get(), reinterpret_cast<const char *>(data), length);
  if (status != HTTP_STATUS_CONTINUE) {
    broken_ = true;
    return Fail("Sending to \"" + queue_.name + "\" on the print server " + PrintServerName() +
                " failed: " + cups::LastErrorText());
  }
  if (written) *written = length;
  return true;
}

void CupsQueueChannel::Abandon() {
  // A created job whose document never completed would stay pending on the
  // server; take it back (the server may be gone, so errors are ignored).
  if (documentOpen_) cupsFinishDocument(http_.get(), queue_.name.c_str());
  if (jobId_ > 0) cupsCancelJob2(http_.get(), queue_.name.c_str(), jobId_, 0);
  documentOpen_ = false;
  jobId_ = 0;
  broken_ = false;
  http_.reset();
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
    if (cupsFinishDocument(http_.get(), queue_.name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE) {
      ok = Fail("The print server " + PrintServerName() + " did not accept the job for \"" +
                queue_.name + "\": " + cups::LastErrorText());
      if (jobId_ > 0) cupsCancelJob2(http_.get(), queue_.name.c_str(), jobId_, 0);
    }
  }
  jobId_ = 0;
  return ok;
}

bool CupsQueueChannel::Close() {
  if (!http_) return true;
  bool ok = !broken_;
  Abandon();
  return ok;
}

}  // namespace kv::platform

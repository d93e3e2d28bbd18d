#pragma once
// A raw print job on a CUPS queue: the bytes reach the device unchanged
// (CUPS_FORMAT_RAW, so no filter runs).
//
// The job itself is created with the first bytes, not at Open: the scheduler
// answers an empty raw document with an error and leaves a job pending, so a
// document that never writes anything creates no job at all.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Drivers/platform/spooler/cups_handles.h"
#include "Drivers/platform/spooler/print_queues.h"

namespace kv::platform {

class CupsQueueChannel {
 public:
  CupsQueueChannel() = default;
  ~CupsQueueChannel();  // cancels a job whose document was never finished
  // The job's stop flag (non-zero: stop); a wait for the server ends when it
  // is set. Null: only signals end a wait.
  void SetStopFlag(const volatile std::int32_t *flag) { wait_.stopFlag = flag; }
  CupsQueueChannel(const CupsQueueChannel &) = delete;
  CupsQueueChannel &operator=(const CupsQueueChannel &) = delete;

  // Connects and checks that queue `queueIndex` (-1: the default) exists and
  // accepts jobs. False with ErrorText() on failure.
  bool Open(int queueIndex);
  // The job's title on the server; set before the first Write.
  void SetTitle(std::string_view documentName) { title_ = std::string(documentName); }
  // Sends the bytes; *written receives the count the server took (all or 0).
  bool Write(const std::uint8_t *data, std::size_t length, std::size_t *written);
  // Ends the document: the job is complete on the server. False when the
  // server did not take it; a document with no bytes creates no job and
  // succeeds. A job whose sending failed is cancelled.
  bool FinishDocument();
  // Takes back a job that must not print (interrupted, failed): it is
  // cancelled on the server, never finished as a document. False when the
  // server could not be told.
  bool Cancel();
  // Ends the connection (cancelling an unfinished job). Safe when not open.
  bool Close();

  bool IsOpen() const { return http_ != nullptr; }
  const std::string &QueueName() const { return queue_.name; }
  int ErrorCode() const { return errorCode_; }
  const std::string &ErrorText() const { return errorText_; }

 private:
  bool Fail(std::string text);
  bool StartJob();
  bool Release();
  bool Abandon();

  cups::WaitPolicy wait_;
  cups::Connection http_;
  PrintQueue queue_;
  std::string title_;
  int jobId_ = 0;
  bool documentOpen_ = false;  // a document request is running
  bool broken_ = false;        // a write failed: the document cannot finish
  int errorCode_ = 0;
  std::string errorText_;
};

}  // namespace kv::platform

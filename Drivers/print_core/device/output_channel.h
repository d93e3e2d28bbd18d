#pragma once
// Where the device stream goes. The engine sees one raw print job on a queue
// (or a file standing in for it) through this interface only; the platform
// layer implements it over the system's print service and plain files, and
// memory_channel.h keeps the bytes in memory for tests.
//
// Call order for one job, as the engine makes it:
//   Open -> StartDoc -> StartPage -> Write ... -> EndPage -> EndDoc -> Close
// The whole job is one document with one page; the device's own pages and
// ribbon passes are commands inside the byte stream.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv {

class OutputChannel {
 public:
  virtual ~OutputChannel() = default;

  // Selects the destination. A non-empty outputFile sends the job's bytes into
  // that file instead of a queue; otherwise printerIndex names a queue in the
  // same list the settings dialog shows, -1 the system's default queue.
  // Returns false when the destination cannot be opened.
  virtual bool Open(std::int32_t printerIndex, std::string_view outputFile) = 0;

  // Starts the one document of the job. dataType is "RAW" for the device
  // stream: no filter may touch the bytes.
  virtual bool StartDoc(std::string_view documentName, std::string_view dataType) = 0;
  virtual bool StartPage() = 0;

  // Writes the bytes and returns how many were written. A channel either
  // writes everything or reports failure: a short count means the write
  // failed (Failed() is then true and the error is recorded).
  virtual std::size_t Write(std::span<const std::uint8_t> bytes) = 0;

  virtual bool EndPage() = 0;
  virtual bool EndDoc() = 0;
  // Ends the use of the destination; returns whether closing succeeded.
  // Safe to call after a failed Open (it then only fails).
  virtual bool Close() = 0;

  // The job will not be completed (interrupted, or its printing failed): its
  // document must not reach the device. EndDoc and Close then take it back
  // (a queue's job is cancelled, a file keeps its previous content) instead
  // of finishing it. Channels that cannot take bytes back ignore it.
  virtual void Abandon() {}
  // The job's stop flag (non-zero: stop). A channel that waits on another
  // process ends the wait when it is set. Null: nothing to watch.
  virtual void SetStopFlag(const volatile std::int32_t *flag) { (void)flag; }

  // True once any operation has failed; never cleared by a later success.
  virtual bool Failed() const = 0;
  // The system's (or print service's) code and message for the last failure;
  // 0 and empty when nothing failed.
  virtual std::int32_t LastErrorCode() const = 0;
  virtual std::string LastErrorText() const = 0;
};

}  // namespace kv

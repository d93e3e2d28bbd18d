#pragma once
// "Rip to file": the device stream written into a file, byte for byte what a
// queue would receive. The bytes go through the one file writer: a job that
// does not complete (a failed write, a full disk, an interrupted job) leaves
// the previous file, or none, never a partial one under the file's name; a
// device node or a pipe is written in place.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Drivers/print_core/common/atomic_file.h"

namespace kv::platform {

class FileChannel {
 public:
  // Prepares the file. False with ErrorText() on failure.
  bool Open(const std::string &path);
  bool Write(const std::uint8_t *data, std::size_t length, std::size_t *written);
  // complete: the job's bytes are all there and become the file's content;
  // otherwise they are dropped. False when the bytes could not be stored.
  bool Close(bool complete);

  bool IsOpen() const { return writer_.IsOpen(); }
  int ErrorCode() const { return errorCode_; }
  const std::string &ErrorText() const { return errorText_; }

 private:
  bool Fail(const std::string &what);

  FileWriter writer_;
  std::string path_;
  int errorCode_ = 0;
  std::string errorText_;
};

}  // namespace kv::platform

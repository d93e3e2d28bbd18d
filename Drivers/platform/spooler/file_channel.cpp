/*
 * Hands a job's bytes to a FileWriter and lets Close decide their fate, commit or discard; a
 * writer failure becomes a stored code and a message that names the path.
 */
#include "Drivers/platform/spooler/file_channel.h"

#include <cerrno>

#include "Drivers/platform/spooler/system_error.h"

namespace kv::platform {

bool FileChannel::Fail(const std::string &what) {
  // EIO stands in when the writer reports no code, so a failure never leaves errorCode_ at 0.
  errorCode_ = writer_.ErrorCode() != 0 ? writer_.ErrorCode() : EIO;
  errorText_ = what + " \"" + path_ + "\": " + writer_.ErrorText();
  return false;
}

bool FileChannel::Open(const std::string &path) {
  writer_.Discard();
  path_ = path;
  errorCode_ = 0;
  errorText_.clear();
  if (!writer_.Open(path)) return Fail("Cannot create the output file");
  return true;
}

bool FileChannel::Write(const std::uint8_t *data, std::size_t length, std::size_t *written) {
  if (written) *written = 0;
  // An empty write skips the writer and only tells whether the file is open.
  if (length == 0) return writer_.IsOpen() || Fail("The output file is not open:");
  if (!writer_.Write({reinterpret_cast<const char *>(data), length}))
    return Fail("Cannot write the output file");
  if (written) *written = length;
  return true;
}

bool FileChannel::Close(bool complete) {
  if (!writer_.IsOpen()) return true;
  if (!complete) {
    writer_.Discard();
    return true;
  }
  if (!writer_.Commit()) return Fail("Cannot finish the output file");
  return true;
}

}  // namespace kv::platform

#include "Drivers/platform/spooler/file_channel.h"

#include <cerrno>

#include "Drivers/platform/spooler/system_error.h"

namespace kv::platform {

bool FileChannel::Fail(int code, const std::string &what) {
  errorCode_ = code != 0 ? code : EIO;
  errorText_ = what + " \"" + path_ + "\": " + SystemErrorText(errorCode_);
  return false;
}

bool FileChannel::Open(const std::string &path) {
  Close();
  path_ = path;
  errorCode_ = 0;
  errorText_.clear();
  errno = 0;
  file_.reset(std::fopen(path.c_str(), "wb"));
  if (!file_) return Fail(errno, "Cannot create the output file");
  // Unbuffered: a full disk must fail the row that hit it, not the close.
  std::setvbuf(file_.get(), nullptr, _IONBF, 0);
  return true;
}

bool FileChannel::Write(const std::uint8_t *data, std::size_t length, std::size_t *written) {
  if (written) *written = 0;
  if (!file_) return Fail(EBADF, "The output file is not open:");
  if (length == 0) return true;
  errno = 0;
  std::size_t n = std::fwrite(data, 1, length, file_.get());
  if (written) *written = n;
  if (n != length) return Fail(errno, "Cannot write the output file");
  return true;
}

bool FileChannel::Close() {
  if (!file_) return true;
  errno = 0;
  int flushed = std::fflush(file_.get());
  int code = errno;
  int closed = std::fclose(file_.release());
  if (code == 0) code = errno;
  if (flushed != 0 || closed != 0) return Fail(code, "Cannot finish the output file");
  return true;
}

}  // namespace kv::platform

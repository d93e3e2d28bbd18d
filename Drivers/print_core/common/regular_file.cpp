/*
 * Opens a path, finds out through the open descriptor what it is, and reads it up to a limit only
 * when it is a regular file. Because the descriptor and not the name is examined, a file swapped
 * in under the same name after the open changes nothing.
 */
#include "Drivers/print_core/common/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace kv {

FileRead ReadRegularFile(const std::filesystem::path &path, std::size_t maxBytes) {
  FileRead r;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    r.status =
        errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed;
    r.why = std::error_code(errno, std::generic_category()).message();
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    r.status = FileReadStatus::Failed;
    r.why = std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    return r;
  }
  r.mode = static_cast<unsigned>(st.st_mode & 07777);
  if (!S_ISREG(st.st_mode)) {
    r.status = FileReadStatus::NotRegular;
    r.why = S_ISDIR(st.st_mode)    ? "it is a folder"
            : S_ISFIFO(st.st_mode) ? "it is a pipe"
                                   : "it is not a regular file";
    ::close(fd);
    return r;
  }
  r.size = static_cast<std::uintmax_t>(st.st_size);
  // For a 10-byte file and a maxBytes of 4, size stays 10 while bytes gets 4.
  r.bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(r.size, maxBytes)));
  std::size_t got = 0;
  while (got < r.bytes.size()) {
    const ssize_t n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    // A signal interrupted the call before it read anything, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.status = FileReadStatus::Failed;
      r.why = std::error_code(errno, std::generic_category()).message();
      ::close(fd);
      return r;
    }
    if (n == 0) break;  // the file shrank meanwhile
    got += static_cast<std::size_t>(n);
  }
  r.bytes.resize(got);
  ::close(fd);
  r.status = FileReadStatus::Read;
  return r;
}

}  // namespace kv

/*
 * Creates a uniquely named folder for a job, makes empty files and pipes inside it, and deletes
 * the whole tree on destruction. Creation failures throw with the system's reason, and returned
 * paths are good only while the object lives.
 */
#include "tools/tx40-app/work_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace tx40app {

WorkFolder::WorkFolder(const std::filesystem::path &base) {
  std::string pattern = (base / "tx40-job-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  // mkdtemp makes the folder 0700 whatever the umask.
  if (::mkdtemp(buf.data()) == nullptr)
    throw std::runtime_error("cannot make a private folder in \"" + base.string() +
                             "\": " + std::strerror(errno));
  path_ = buf.data();
}

WorkFolder::~WorkFolder() {
  // The error code overload keeps a failed removal from throwing out of the destructor, which
  // would terminate the process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path WorkFolder::NewFile(const std::string &name) const {
  const std::filesystem::path p = path_ / name;
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    throw std::runtime_error("cannot make \"" + p.string() + "\": " + std::strerror(errno));
  ::close(fd);
  return p;
}

std::filesystem::path WorkFolder::NewPipe(const std::string &name) const {
  const std::filesystem::path p = path_ / name;
  if (::mkfifo(p.c_str(), 0600) != 0)
    throw std::runtime_error("cannot make \"" + p.string() + "\": " + std::strerror(errno));
  return p;
}

}  // namespace tx40app

/*
 * Gives a file new content in one step by writing a temporary file in the same folder and renaming
 * it over the target. A FileWriter goes through Open, any number of Write calls and Commit; Open
 * picks between the temporary file and writing in place, and the later steps follow that choice.
 * Failures go through Fail, which latches failed_ so that a broken output cannot be committed. A
 * non-empty temp_ marks a file still to be removed, which Discard does, also from the destructor.
 */
#include "Drivers/print_core/common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace kv {
namespace {

std::string Reason(int code) {
  return std::error_code(code, std::generic_category()).message();
}

std::string Quoted(const std::filesystem::path &p) {
  return "\"" + p.string() + "\"";
}

// A plain name such as "job.prn" has an empty parent path, which the system calls would reject, so
// "." stands in.
std::filesystem::path FolderOf(const std::filesystem::path &target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Syncing the folder makes the rename itself durable. Errors are ignored because the target
// already has its new content by then.
void SyncFolder(const std::filesystem::path &folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

// Whether a process with this id still runs (or may: another user's).
bool ProcessRuns(long pid) {
  // For kill, zero and negative ids mean process groups, so they are never passed on; reporting
  // them as running keeps their files.
  if (pid <= 0) return true;
  // Signal 0 delivers nothing and only tests existence. EPERM means the process exists under
  // another user, so only ESRCH counts as gone.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TemporaryPrefix(const std::filesystem::path &target) {
  return "." + target.filename().string() + ".kvtmp.";
}

int RemoveStaleTemporaries(const std::filesystem::path &target) {
  const std::filesystem::path folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR *dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent *entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    // For "job.prn" the file ".job.prn.kvtmp.4711.0a1b2c3d" leaves "4711.0a1b2c3d": dot is 4 and
    // the id is 4711. Names without an id or without the second dot are left alone.
    const std::string_view rest = name.substr(prefix.size());
    const std::size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos) continue;
    long pid = 0;
    bool digits = true;
    for (char c : rest.substr(0, dot)) {
      // The limit is tested before the next digit is added, so pid stays at or below 1000000009
      // and fits a 32-bit pid_t.
      if (c < '0' || c > '9' || pid > 100000000) {
        digits = false;
        break;
      }
      pid = pid * 10 + (c - '0');
    }
    // Our own id is skipped because another FileWriter in this process may still be writing its
    // file.
    if (!digits || pid == ::getpid() || ProcessRuns(pid)) continue;
    const std::filesystem::path file = folder / std::string(name);
    struct stat st {};
    // lstat looks at the entry itself, so a link with a matching name is not taken for a regular
    // file.
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    if (::unlink(file.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

FileWriter::~FileWriter() {
  Discard();
}

bool FileWriter::Fail(int code, std::string what) {
  failed_ = true;
  // A zero code becomes EIO, so a failure never reports "no error". The false return lets callers
  // write "return Fail(...)".
  errorCode_ = code != 0 ? code : EIO;
  errorText_ = std::move(what) + ": " + Reason(errorCode_);
  return false;
}

void FileWriter::CloseFd() {
  if (fd_ >= 0) ::close(fd_);
  // Resetting fd_ makes a second call harmless; the number might by then belong to another open
  // file.
  fd_ = -1;
}

bool FileWriter::Open(const std::filesystem::path &target, NewFileAccess access) {
  // A writer can be reused: whatever was not committed is dropped and the error state starts
  // afresh.
  Discard();
  failed_ = false;
  direct_ = false;
  errorCode_ = 0;
  errorText_.clear();
  permissions_ = 0;
  target_ = target;
  temp_.clear();
  if (target.empty() || !target.has_filename()) return Fail(EISDIR, "no file name given");

  struct stat st {};
  bool exists = ::lstat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return Fail(errno, "cannot examine " + Quoted(target));
  if (exists && S_ISLNK(st.st_mode)) {
    // A link planted by another user in a shared folder must not redirect
    // our output; our own links (and the system's, /dev/stdout) are followed.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
      return Fail(EPERM, Quoted(target) + " is a link that belongs to another user; not written");
    exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Fail(errno, "cannot examine " + Quoted(target));
    // A link to a regular file (or to nothing yet) is replaced where it
    // points, so the link stays; a link to a device or a pipe (/dev/stdout)
    // is written through as it is.
    if (!exists || S_ISREG(st.st_mode)) {
      std::error_code ec;
      // The weak form also resolves a link whose destination does not exist yet. The temporary
      // file then goes beside the real file, as the rename needs.
      const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
      if (ec) return Fail(ec.value(), "cannot follow the link " + Quoted(target));
      target_ = resolved;
    }
  }
  if (exists && S_ISDIR(st.st_mode)) return Fail(EISDIR, Quoted(target_) + " is a folder");

  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: written in place. Non-blocking open, so a pipe
    // nobody reads fails at once instead of hanging the job.
    direct_ = true;
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return Fail(errno, "cannot open " + Quoted(target_));
    const int flags = ::fcntl(fd_, F_GETFL);
    // Only the open should be non-blocking; with the flag left on, a slow reader would make writes
    // fail with EAGAIN.
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    return true;
  }
  // A file that is replaced keeps its owner's choice of permissions; a new
  // one is created owner-only, or with the umask's bits when it is shared.
  if (exists) permissions_ = st.st_mode & 07777;
  // A new shared file under umask 022 ends up as 0644. A replacement starts as 0600 and gets its
  // old bits only in Commit.
  const mode_t createMode = !exists && access == NewFileAccess::Shared ? 0666 : 0600;

  RemoveStaleTemporaries(target_);
  const std::filesystem::path folder = FolderOf(target_);
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(rd()));
    temp_ = folder / (TemporaryPrefix(target_) + std::to_string(::getpid()) + "." + suffix);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, createMode);
    if (fd_ >= 0) return true;
    // Only a name collision is worth another random suffix; any other error would come back with
    // every name.
    if (errno != EEXIST) break;
  }
  // errno is saved before other calls can change it, and temp_ is emptied so that Discard does not
  // unlink a file this writer did not create.
  const int code = errno;
  temp_.clear();
  return Fail(code, "cannot create a file in " + Quoted(folder));
}

bool FileWriter::Write(std::string_view bytes) {
  // After a failed Open the first error text is kept instead of being replaced by "nothing is
  // open".
  if (fd_ < 0) return failed_ ? false : Fail(EBADF, "nothing is open to write to");
  if (failed_) return false;
  // write may take only part: of 10000 bytes, 4096 taken leave 5904 for the next round. An
  // interrupted call is simply repeated.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(errno, "cannot write " + Quoted(target_));
    }
    // Zero progress on a non-empty request would loop forever, so it is treated as a full disk.
    if (n == 0) return Fail(ENOSPC, "cannot write " + Quoted(target_));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool FileWriter::Commit() {
  if (fd_ < 0) return failed_ ? false : Fail(EBADF, "nothing is open to finish");
  if (failed_) {
    Discard();
    return false;
  }
  if (direct_) {
    // Devices and pipes may not support fsync; their close still reports.
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
      const int code = errno;
      CloseFd();
      return Fail(code, "cannot finish " + Quoted(target_));
    }
    const int closed = ::close(fd_);
    // Cleared whatever close returned, since the descriptor must not be closed a second time.
    fd_ = -1;
    if (closed != 0) return Fail(errno, "cannot finish " + Quoted(target_));
    return true;
  }
  // The bits are set before fsync so that it covers them too, and the data is flushed before the
  // rename can make it visible.
  if ((permissions_ != 0 && ::fchmod(fd_, permissions_) != 0) || ::fsync(fd_) != 0) {
    const int code = errno;
    Discard();
    return Fail(code, "cannot finish " + Quoted(target_));
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    const int code = errno;
    Discard();
    return Fail(code, "cannot finish " + Quoted(target_));
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    const int code = errno;
    Discard();
    return Fail(code, "cannot replace " + Quoted(target_));
  }
  // The temporary name no longer exists after the rename, so Discard must have nothing left to
  // unlink.
  temp_.clear();
  SyncFolder(FolderOf(target_));
  return true;
}

// Leaves the error fields alone, so the reason for a failure can still be read afterwards. For a
// direct target temp_ is empty and only the descriptor is closed.
void FileWriter::Discard() {
  CloseFd();
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool ReplaceFileAtomically(const std::filesystem::path &path,
                           std::initializer_list<std::string_view> parts, std::string *error,
                           NewFileAccess access) {
  FileWriter writer;
  bool ok = writer.Open(path, access);
  // The first failure skips all later steps; the writer's destructor then removes the temporary
  // file.
  for (std::string_view p : parts) ok = ok && writer.Write(p);
  ok = ok && writer.Commit();
  if (!ok && error) *error = writer.ErrorText();
  return ok;
}

}  // namespace kv

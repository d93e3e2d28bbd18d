/*
 * Stores separation tables on disk under a 32-bit key and reads them back. CacheFolder finds and
 * checks the folder; loading and storing do not check its owner or mode again, so callers should
 * pass the path it returned. A cache file is the channels' tables back to back, kNodeCount bytes
 * each, with no header, which leaves its exact size as the one test of its layout.
 */
#include "Drivers/platform/cache/table_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Drivers/platform/common/unique_fd.h"
#include "Drivers/print_core/common/atomic_file.h"

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

// Creates dir (mode 0700) when missing and checks that it is a real folder
// of ours that nobody else can write.
bool PrivateFolder(const fs::path &dir, std::string *why) {
  // An existing entry is no error here, because the checks below judge whatever already has that
  // name.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    if (why) *why = "cannot create " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  // lstat looks at the entry itself; stat would follow a link and report the folder it points to.
  if (::lstat(dir.c_str(), &st) != 0) {
    if (why) *why = "cannot examine " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode)) {
    if (why) *why = dir.string() + " is not a folder";
    return false;
  }
  if (st.st_uid != ::geteuid()) {
    if (why) *why = dir.string() + " belongs to another user";
    return false;
  }
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    if (why) *why = dir.string() + " can be written by other users";
    return false;
  }
  return true;
}

// A read may deliver fewer bytes than asked for, so this loops until n is used up. An interrupted
// read is tried again, while an early end of file counts as failure.
bool ReadAll(int fd, std::uint8_t *p, std::size_t n) {
  while (n > 0) {
    ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

}  // namespace

// Key 0x1A2B gives "~KV#00001A2B.tmp", 16 characters, well within the buffer.
std::string CacheFileName(std::uint32_t key) {
  char name[32];
  std::snprintf(name, sizeof name, "~KV#%08X.tmp", key);
  return name;
}

std::optional<fs::path> CacheFolder(const fs::path &tempDir, std::string *why) {
  if (tempDir.empty()) {
    if (why) *why = "no temporary folder";
    return std::nullopt;
  }
  // For user id 1000 the result is kelvastor-1000/Kelvastor under tempDir. The outer folder is
  // checked first, since whoever can write there could replace the inner one.
  const fs::path mine = tempDir / ("kelvastor-" + std::to_string(::geteuid()));
  if (!PrivateFolder(mine, why)) return std::nullopt;
  const fs::path folder = mine / "Kelvastor";
  if (!PrivateFolder(folder, why)) return std::nullopt;
  return folder;
}

bool LoadCachedTables(const fs::path &folder, std::uint32_t key, raster::SeparationTables &tables) {
  if (!tables.Exists()) return false;
  const fs::path file = folder / CacheFileName(key);
  // Non-blocking: a FIFO in place of a cache file must not hang the job.
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  const auto expected = static_cast<off_t>(raster::kNodeCount) * tables.Channels();
  // Asking the open descriptor rather than the path means the checks describe the very file that
  // is read, even if the name is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "Vantor_TX40: the cached table \"%s\" is not a regular file; not used\n",
                 file.c_str());
    return false;
  }
  if (st.st_size != expected) return false;
  // Read into scratch first so a read error leaves the tables as they were.
  raster::SeparationTables scratch;
  scratch.Allocate(tables.Channels());
  for (int c = 0; c < tables.Channels(); ++c)
    if (!ReadAll(fd.get(), scratch.Table(c), raster::kNodeCount)) return false;
  for (int c = 0; c < tables.Channels(); ++c)
    std::memcpy(tables.Table(c), scratch.Table(c), raster::kNodeCount);
  return true;
}

bool StoreCachedTables(const fs::path &folder, std::uint32_t key,
                       const raster::SeparationTables &tables) {
  if (!tables.Exists()) return false;
  struct statvfs vfs {};
  if (::statvfs(folder.c_str(), &vfs) != 0) return false;
  // Widened to 64 bits before multiplying. 128000 free blocks of 4096 bytes are exactly the 500
  // MiB limit, and that is still too little.
  if (static_cast<std::uint64_t>(vfs.f_bavail) * vfs.f_frsize <= kCacheMinFreeBytes) return false;
  FileWriter writer;
  if (!writer.Open(folder / CacheFileName(key))) return false;
  // Something that is not a file in place of a cache file is left alone.
  if (writer.Direct()) {
    writer.Discard();
    return false;
  }
  bool ok = true;
  for (int c = 0; ok && c < tables.Channels(); ++c)
    ok = writer.Write({reinterpret_cast<const char *>(tables.Table(c)), raster::kNodeCount});
  // Commit is reached only when every channel was written, so a partial table never gets the cache
  // name.
  return ok && writer.Commit();
}

}  // namespace kv::platform

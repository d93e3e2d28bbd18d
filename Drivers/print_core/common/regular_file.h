#pragma once
// Reading a small file that outside input names (a screen file, a footer, a
// cached table) without being stalled or misled by what the name really is:
// the file is opened without blocking, so a FIFO or a device in its place
// cannot hang the job, and it is read only when it is a regular file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace kv {

enum class FileReadStatus {
  Read,        // bytes hold the start of the file (up to the limit asked for)
  Missing,     // no such file
  NotRegular,  // a folder, FIFO, device or socket: not read
  Failed,      // it could not be opened or read
};

struct FileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::string bytes;
  std::uintmax_t size = 0;  // the file's size
  unsigned mode = 0;        // its permission bits
  std::string why;          // for NotRegular and Failed: what the system said
};

// Reads at most maxBytes from the start of path.
FileRead ReadRegularFile(const std::filesystem::path &path, std::size_t maxBytes);

}  // namespace kv

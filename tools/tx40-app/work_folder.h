#pragma once
// A job's private working folder: made 0700 under a base folder, holding
// only files this process made 0600, and removed with everything in it when
// the object goes. Spooled raster and the driver's output never sit where
// another user could read or replace them.
#include <filesystem>
#include <string>

namespace tx40app {

class WorkFolder {
 public:
  // Throws std::runtime_error naming the base folder when it cannot be made.
  explicit WorkFolder(const std::filesystem::path &base);
  ~WorkFolder();
  WorkFolder(const WorkFolder &) = delete;
  WorkFolder &operator=(const WorkFolder &) = delete;

  const std::filesystem::path &Path() const { return path_; }
  // A new, empty file of that name inside the folder, created exclusively
  // with mode 0600 and closed again; returns its path.
  std::filesystem::path NewFile(const std::string &name) const;
  // A new named pipe (mode 0600) of that name inside the folder.
  std::filesystem::path NewPipe(const std::string &name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tx40app

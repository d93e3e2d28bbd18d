#pragma once
// Small helpers shared by the tests: scratch folders and file fixtures.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kvtest {

// A fresh folder under the system temporary folder, removed on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::filesystem::path &path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path &path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path &path);
// The bundled folder of deliberately damaged inputs.
std::filesystem::path BadInput(std::string_view name);
std::filesystem::path SourceDir();

}  // namespace kvtest

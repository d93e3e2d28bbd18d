/*
 * Makes and removes scratch folders and moves whole files in and out of strings, as bytes in
 * binary mode, so that line ends such as CR LF survive. A file that cannot be read throws, which
 * stops the test at its fixture.
 */
#include "support/test_support.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace kvtest {

TempDir::TempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("kvtest-" + std::to_string(rd()));
    // False means that the name is already taken, so another number is drawn; path_ is set only to
    // a folder made here, because the destructor deletes it.
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a scratch folder");
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void WriteFile(const std::filesystem::path &path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open also sets the fail state, so it is caught here.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::filesystem::path BadInput(std::string_view name) {
  return std::filesystem::path(KV_TEST_DATA_DIR) / "bad_inputs" / name;
}

std::filesystem::path SourceDir() {
  return KV_SOURCE_DIR;
}

}  // namespace kvtest

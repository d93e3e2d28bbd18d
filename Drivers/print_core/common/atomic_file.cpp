#include "Drivers/print_core/common/atomic_file.h"

#include <fstream>
#include <random>
#include <string>

namespace kv {

bool ReplaceFileAtomically(const std::filesystem::path &path,
                           std::initializer_list<std::string_view> parts) {
  // A name of its own, so two writers never share a temporary file.
  std::random_device rd;
  std::filesystem::path tmp = path;
  tmp += ".tmp" + std::to_string(rd());
  std::error_code ec;
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (std::string_view p : parts) out.write(p.data(), static_cast<std::streamsize>(p.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace kv

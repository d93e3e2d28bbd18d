#include "Drivers/print_core/device/footer_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace kv::device {

FooterFile ReadFooterFile(std::string_view path) {
  FooterFile result;
  if (path.empty()) return result;
  const std::filesystem::path p{std::string(path)};
  std::error_code ec;
  if (!std::filesystem::exists(p, ec)) return result;  // missing: skipped silently
  result.status = FooterStatus::Unreadable;
  if (!std::filesystem::is_regular_file(p, ec)) return result;
  const std::uintmax_t size = std::filesystem::file_size(p, ec);
  if (ec || size > kMaxFooterBytes) return result;
  std::ifstream in(p, std::ios::binary);
  if (!in) return result;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  if (in.gcount() != static_cast<std::streamsize>(size) || in.bad()) return result;
  result.status = FooterStatus::Loaded;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace kv::device

/*
 * Picks the path of a user screen file by trying names from the most specific to the most general
 * in one folder. Each name is tried in its exact spelling and then, by scanning the folder,
 * without regard to case. The result may name a file that does not exist, so callers must still
 * handle a failed read.
 */
#include "Drivers/print_core/halftone/screen_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>

namespace kv {
namespace {

constexpr const char *kPrefix = "VANTOR_TX";

bool SameIgnoringCase(const std::string &a, const std::string &b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast is needed because tolower is undefined for negative char values, which bytes
           // above 127 can be.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The existing file of that name in dir, exact spelling first; empty if none.
std::filesystem::path FindFile(const std::filesystem::path &dir, const std::string &name) {
  std::error_code ec;
  const auto exact = dir / name;
  // The error_code overloads report failures through ec instead of throwing, so an unreadable
  // folder counts as no match.
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return {};
  for (const auto end = std::filesystem::directory_iterator(); it != end; it.increment(ec)) {
    if (ec) return {};
    const auto candidate = it->path().filename().string();
    // Directory order is unspecified, so if two files differ from name only in case, either may be
    // returned. A folder with a matching name is passed over.
    if (SameIgnoringCase(candidate, name) && it->is_regular_file(ec)) return it->path();
  }
  return {};
}

template <std::size_t N>
std::filesystem::path FirstExisting(const std::filesystem::path &dir,
                                    const std::array<std::string, N> &names) {
  // Without a folder there is nothing to find, not even in the working folder.
  if (dir.empty()) return {};
  // Order is priority: a match of an earlier name in another case beats an exact match of a later
  // one.
  for (const auto &name : names) {
    auto found = FindFile(dir, name);
    if (!found.empty()) return found;
  }
  return dir / names.back();
}

std::string Resolution(const ScreenSearch &search) {
  return std::to_string(search.ResolutionX) + "x" + std::to_string(search.ResolutionY);
}

}  // namespace

std::filesystem::path CustomScreenPath(const ScreenSearch &search) {
  const std::string prefix = kPrefix;
  const std::array<std::string, 3> names = {prefix + Resolution(search) + ".dmx", prefix + ".dmx",
                                            std::string("CustomScreen") + ".dmx"};
  return FirstExisting(search.DataDir, names);
}

std::filesystem::path MultiScreenPath(const ScreenSearch &search, std::int32_t channel) {
  const std::string prefix = kPrefix;
  // Channel 3 at 600 x 300 looks for "VANTOR_TX600x300_3.dmx", then "VANTOR_TX_3.dmx", then
  // "MultiScreen_3.dmx".
  const std::string c = "_" + std::to_string(channel) + ".dmx";
  const std::array<std::string, 3> names = {prefix + Resolution(search) + c, prefix + c,
                                            std::string("MultiScreen") + c};
  return FirstExisting(search.DataDir, names);
}

}  // namespace kv

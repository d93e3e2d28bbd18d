/*
 * Keeps named text and binary values in one file that is parsed whole into a StoreDocument and
 * written back whole. Reads take no lock: they parse the file afresh and copy the answer out of
 * that temporary document. Changes go through Store::Modify, which takes the lock, clears
 * leftovers, reads, lets a callback edit the document and replaces the file if the callback
 * returns true. Unquote undoes the escaping of Quote, so a change to one needs the matching change
 * to the other.
 */
#include "Drivers/platform/store/store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

#include "Drivers/platform/common/unique_fd.h"
#include "Drivers/print_core/common/atomic_file.h"

namespace kv::platform {
namespace {

// The leading semicolon matters: Parse skips lines that begin with one, so the header is dropped
// on reading and Text writes it afresh.
constexpr std::string_view kHeader =
    "; Kelvastor store: keys in brackets, \"name\"=\"text\" or \"name\"=hex:bytes";

// Folds ASCII letters only, whatever the locale; the bytes of a multi-byte character must match
// exactly.
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// An exclusive advisory lock on the store's lock file, held for one
// read-modify-write. Separate open() calls conflict, so threads of one
// process serialise as well as processes do.
class StoreLock {
 public:
  explicit StoreLock(const std::filesystem::path &file)
      : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (!fd_.ok()) return;
    // A wait interrupted by a signal is resumed. Any other failure closes the descriptor, so that
    // held() reports false although the open succeeded.
    while (::flock(fd_.get(), LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd_.release());
        return;
      }
    }
  }
  bool held() const { return fd_.ok(); }

 private:
  UniqueFd fd_;  // closing the descriptor releases the lock
};

// "\\" "\"" and "\xHH" for control characters; everything else as is.
std::string Quote(std::string_view text) {
  static const char *hex = "0123456789abcdef";
  std::string out = "\"";
  for (char ch : text) {
    // As a signed char, a byte from 0x80 up would be negative, pass the < 0x20 test and index hex
    // below its start.
    auto c = static_cast<unsigned char>(ch);
    if (c == '\\' || c == '"') {
      out.push_back('\\');
      out.push_back(ch);
    } else if (c < 0x20 || c == 0x7f) {
      // A newline (10) becomes \x0a: 10 >> 4 is 0 and 10 & 15 is 10, the digit 'a'. Escaping it
      // keeps each entry on one line, as Parse requires.
      out += "\\x";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    } else {
      out.push_back(ch);
    }
  }
  out.push_back('"');
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at the start of s; advances s past it.
std::optional<std::string> Unquote(std::string_view &s) {
  if (s.empty() || s.front() != '"') return std::nullopt;
  std::string out;
  std::size_t i = 1;
  while (i < s.size()) {
    char c = s[i];
    if (c == '"') {
      // i stands on the closing quote, so both quotes and the text between them go; the caller
      // checks what follows. On failure s stays as it was.
      s.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\') {
      if (i + 1 >= s.size()) return std::nullopt;
      char e = s[i + 1];
      if (e == '\\' || e == '"') {
        out.push_back(e);
        i += 2;
      } else if (e == 'x' && i + 3 < s.size() && HexDigit(s[i + 2]) >= 0 &&
                 HexDigit(s[i + 3]) >= 0) {
        out.push_back(static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3])));
        i += 4;
      } else {
        return std::nullopt;
      }
    } else {
      out.push_back(c);
      ++i;
    }
    if (out.size() > kMaxStoreValueBytes) return std::nullopt;
  }
  return std::nullopt;
}

// Takes two digits of either case for each byte: "4aFF" gives 4 * 16 + 10 = 74 and 15 * 16 + 15 =
// 255. Empty input is a valid empty value, distinct from the nullopt for bad input.
std::optional<std::string> DecodeHex(std::string_view s) {
  if (s.size() % 2 != 0 || s.size() / 2 > kMaxStoreValueBytes) return std::nullopt;
  std::string out;
  out.reserve(s.size() / 2);
  for (std::size_t i = 0; i < s.size(); i += 2) {
    int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

std::optional<StoreValue> ParseValueLine(std::string_view line) {
  StoreValue v;
  auto name = Unquote(line);
  if (!name || line.empty() || line.front() != '=') return std::nullopt;
  line.remove_prefix(1);
  v.name = std::move(*name);
  if (line.substr(0, 4) == "hex:") {
    auto bytes = DecodeHex(line.substr(4));
    if (!bytes) return std::nullopt;
    v.binary = true;
    v.data = std::move(*bytes);
    return v;
  }
  auto text = Unquote(line);
  if (!text || !line.empty()) return std::nullopt;
  v.data = std::move(*text);
  return v;
}

// Replaces file with text so that a crash at any point leaves the old file
// or the complete new one.
bool ReplaceFile(const std::filesystem::path &file, std::string_view text) {
  return ReplaceFileAtomically(file, {text});
}

// Creates the store folder and any missing parent owner-only, whatever the
// umask: the store holds the user's settings and nobody else's business.
bool CreatePrivateFolders(const std::filesystem::path &folder) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  const std::filesystem::path parent = folder.parent_path();
  // Parents come first, since mkdir makes one level only. The recursion ends at an existing
  // folder, at the empty parent of a relative name, or at the root, whose parent is itself.
  if (!parent.empty() && parent != folder && !CreatePrivateFolders(parent)) return false;
  // Another process may have made the folder since the check above, hence EEXIST is accepted; the
  // final check then refuses a plain file of that name.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(folder, ec);
}

// Temporary files beside the store file that no writer owns any more. Every
// writer holds the lock while its temporary file exists, so under the lock
// any left over belongs to a writer that was killed: the current form
// (".store.reg.kvtmp.*") and the older one ("store.reg." and six letters).
void RemoveLeftoverTemporaries(const std::filesystem::path &file) {
  const std::filesystem::path folder = file.parent_path();
  const std::string current = TemporaryPrefix(file);
  // The dot keeps store.reg itself from matching. This prefix has 10 characters, so an older
  // temporary has 16 in all, and store.reg.old, with 13, is left alone.
  const std::string older = file.filename().string() + ".";
  DIR *dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent *entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    const bool ours =
        name.starts_with(current) || (name.starts_with(older) && name.size() == older.size() + 6);
    if (!ours) continue;
    const std::filesystem::path leftover = folder / std::string(name);
    struct stat st {};
    // lstat looks at a link itself, not its target, so links are skipped, as are folders and other
    // users' files.
    if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
      ::unlink(leftover.c_str());
  }
  ::closedir(dir);
}

StoreValue *FindValue(StoreKey &k, std::string_view name) {
  for (auto &v : k.values)
    if (SameName(v.name, name)) return &v;
  return nullptr;
}

}  // namespace

StoreKey *StoreDocument::FindKey(std::string_view key) {
  for (auto &k : keys)
    if (SameName(k.name, key)) return &k;
  return nullptr;
}

const StoreKey *StoreDocument::FindKey(std::string_view key) const {
  return const_cast<StoreDocument *>(this)->FindKey(key);
}

// A name that differs only in case finds the existing key, which keeps its spelling. The reference
// lasts until another key is added, since the vector may then move its elements.
StoreKey &StoreDocument::CreateKey(std::string_view key) {
  if (StoreKey *k = FindKey(key)) return *k;
  keys.push_back(StoreKey{std::string(key), {}});
  return keys.back();
}

StoreDocument StoreDocument::Parse(std::string_view text) {
  StoreDocument doc;
  StoreKey *current = nullptr;
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      std::string_view rest = line.substr(1);
      auto name = Unquote(rest);
      // Adding a key may move the others, but current is set anew in the same step and so never
      // points at an old place.
      current = (name && rest == "]") ? &doc.CreateKey(*name) : nullptr;
      continue;
    }
    if (current == nullptr) continue;  // values of a damaged key header are lost
    if (auto v = ParseValueLine(line)) {
      // A repeated name replaces the earlier value in its place, so the last line wins, including
      // its spelling of the name.
      if (StoreValue *old = FindValue(*current, v->name))
        *old = std::move(*v);
      else
        current->values.push_back(std::move(*v));
    }
  }
  return doc;
}

std::string StoreDocument::Text() const {
  static const char *hex = "0123456789abcdef";
  std::string out(kHeader);
  out.push_back('\n');
  for (const auto &k : keys) {
    out.append("[").append(Quote(k.name)).append("]\n");
    for (const auto &v : k.values) {
      out += Quote(v.name);
      out.push_back('=');
      if (v.binary) {
        out += "hex:";
        for (char ch : v.data) {
          auto c = static_cast<unsigned char>(ch);
          out.push_back(hex[c >> 4]);
          out.push_back(hex[c & 15]);
        }
      } else {
        out += Quote(v.data);
      }
      out.push_back('\n');
    }
  }
  return out;
}

Store::Store(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path Store::DefaultFolder() {
  const char *xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "Kelvastor";
  const char *home = std::getenv("HOME");
  std::filesystem::path base = home != nullptr && home[0] != '\0' ? home : "/tmp";
  return base / ".config" / "Kelvastor";
}

StoreDocument Store::Read() const {
  std::error_code ec;
  const auto file = File();
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxStoreFileBytes) return {};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // Keeps only the bytes really read, so a short read leaves no zero bytes at the end.
  text.resize(static_cast<std::size_t>(in.gcount()));
  return StoreDocument::Parse(text);
}

bool Store::CreateFolder() const {
  return CreatePrivateFolders(folder_);
}

bool Store::Modify(const std::function<bool(StoreDocument &)> &change) {
  CreateFolder();
  // The lock has its own file because a save puts a new file in the store file's place, and a lock
  // on the old one would no longer keep others out. It must be taken before Read, or another
  // process's save in between would be overwritten.
  StoreLock lock(folder_ / kStoreLockName);
  if (!lock.held()) return false;
  RemoveLeftoverTemporaries(File());
  StoreDocument doc = Read();
  // Declining the change counts as success, so true does not mean that anything was written.
  if (!change(doc)) return true;
  return ReplaceFile(File(), doc.Text());
}

bool Store::HasKey(std::string_view key) const {
  return Read().FindKey(key) != nullptr;
}

bool Store::CreateKey(std::string_view key) {
  // Spares the lock when the key exists. The callback looks again because another process may add
  // the key before the lock is taken.
  if (HasKey(key)) return true;
  return Modify([&](StoreDocument &doc) {
    if (doc.FindKey(key)) return false;
    doc.CreateKey(key);
    return true;
  });
}

std::optional<std::vector<std::uint8_t>> Store::ReadBinary(std::string_view key,
                                                           std::string_view name) const {
  StoreDocument doc = Read();
  StoreKey *k = doc.FindKey(key);
  StoreValue *v = k ? FindValue(*k, name) : nullptr;
  if (v == nullptr || !v->binary) return std::nullopt;
  return std::vector<std::uint8_t>(v->data.begin(), v->data.end());
}

std::optional<std::string> Store::ReadString(std::string_view key, std::string_view name) const {
  StoreDocument doc = Read();
  StoreKey *k = doc.FindKey(key);
  StoreValue *v = k ? FindValue(*k, name) : nullptr;
  if (v == nullptr || v->binary) return std::nullopt;
  return v->data;
}

bool Store::WriteBinary(std::string_view key, std::string_view name,
                        std::span<const std::uint8_t> bytes) {
  // Refused before the file is touched: DecodeHex rejects a longer value, so it would be lost at
  // the next read.
  if (bytes.size() > kMaxStoreValueBytes) return false;
  return Modify([&](StoreDocument &doc) {
    StoreKey &k = doc.CreateKey(key);
    std::string data(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    if (StoreValue *v = FindValue(k, name)) {
      v->binary = true;
      v->data = std::move(data);
    } else {
      k.values.push_back(StoreValue{std::string(name), true, std::move(data)});
    }
    return true;
  });
}

bool Store::WriteString(std::string_view key, std::string_view name, std::string_view text) {
  if (text.size() > kMaxStoreValueBytes) return false;
  return Modify([&](StoreDocument &doc) {
    StoreKey &k = doc.CreateKey(key);
    if (StoreValue *v = FindValue(k, name)) {
      v->binary = false;
      v->data = std::string(text);
    } else {
      k.values.push_back(StoreValue{std::string(name), false, std::string(text)});
    }
    return true;
  });
}

bool Store::DeleteValue(std::string_view key, std::string_view name) {
  // Modify also returns true when the callback declines, so found is what tells a deletion from a
  // missing value.
  bool found = false;
  bool ok = Modify([&](StoreDocument &doc) {
    StoreKey *k = doc.FindKey(key);
    if (k == nullptr) return false;
    for (auto it = k->values.begin(); it != k->values.end(); ++it) {
      if (SameName(it->name, name)) {
        k->values.erase(it);
        found = true;
        return true;
      }
    }
    return false;
  });
  return ok && found;
}

std::vector<std::string> Store::ValueNames(std::string_view key) const {
  std::vector<std::string> names;
  StoreDocument doc = Read();
  // Names come in file order; an unknown key gives the same empty list as a key without values.
  if (const StoreKey *k = doc.FindKey(key))
    for (const auto &v : k->values) names.push_back(v.name);
  return names;
}

}  // namespace kv::platform

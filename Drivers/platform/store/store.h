#pragma once
// The store: where the driver keeps what the host system's registry kept.
// Keys ("\software\Kelvastor", its subkey "\software\Kelvastor\Vantor_TX40")
// hold named string and binary values; key and value names compare without
// regard to case. Everything lives in one text file in the store folder
// ($XDG_CONFIG_HOME/Kelvastor/, default ~/.config/Kelvastor/).
//
// Every change is a locked read-modify-write of the whole file followed by an
// atomic replace (temporary file, fsync, rename), so a process killed midway
// leaves the old or the new file, and two processes saving at once both keep
// their values. A damaged file, or a damaged line in it, reads as missing
// values.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

inline constexpr std::string_view kKelvastorKey = "\\software\\Kelvastor";
inline constexpr std::string_view kPresetsKey = "\\software\\Kelvastor\\Vantor_TX40";
inline constexpr std::string_view kSettingsValueName = "Vantor_TX40";

// Limits on what the store reads and keeps: a file beyond them is not ours.
inline constexpr std::uintmax_t kMaxStoreFileBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxStoreValueBytes = 1024u * 1024u;

inline constexpr std::string_view kStoreFileName = "store.reg";
inline constexpr std::string_view kStoreLockName = "store.lock";

struct StoreValue {
  std::string name;
  bool binary = false;
  std::string data;  // bytes of a binary value, or the string's text
};

struct StoreKey {
  std::string name;
  std::vector<StoreValue> values;
};

// The parsed store file. Unreadable lines are dropped.
struct StoreDocument {
  std::vector<StoreKey> keys;

  StoreKey *FindKey(std::string_view key);
  const StoreKey *FindKey(std::string_view key) const;
  StoreKey &CreateKey(std::string_view key);
  static StoreDocument Parse(std::string_view text);
  std::string Text() const;
};

class Store {
 public:
  explicit Store(std::filesystem::path folder);
  // $XDG_CONFIG_HOME/Kelvastor/ when XDG_CONFIG_HOME is set and absolute,
  // else $HOME/.config/Kelvastor/; read anew on every call.
  static std::filesystem::path DefaultFolder();
  static Store Default() { return Store(DefaultFolder()); }

  const std::filesystem::path &Folder() const { return folder_; }
  std::filesystem::path File() const { return folder_ / kStoreFileName; }

  bool HasKey(std::string_view key) const;
  // Creates the key (and the store folder) when missing, as opening a
  // registry key with creation allowed does.
  bool CreateKey(std::string_view key);
  std::optional<std::vector<std::uint8_t>> ReadBinary(std::string_view key,
                                                      std::string_view name) const;
  // Missing, or not a string value: nullopt.
  std::optional<std::string> ReadString(std::string_view key, std::string_view name) const;
  bool WriteBinary(std::string_view key, std::string_view name,
                   std::span<const std::uint8_t> bytes);
  bool WriteString(std::string_view key, std::string_view name, std::string_view text);
  bool DeleteValue(std::string_view key, std::string_view name);
  std::vector<std::string> ValueNames(std::string_view key) const;

  // Creates the store folder (and missing parents) owner-only, whatever the
  // umask. False when it cannot be made.
  bool CreateFolder() const;

  // Locked read-modify-write; the change returns false to leave the file alone.
  bool Modify(const std::function<bool(StoreDocument &)> &change);
  StoreDocument Read() const;

 private:
  std::filesystem::path folder_;
};

}  // namespace kv::platform

// The INI layer on arbitrary text: parsing, the lookups and conversions every
// profile reader uses, and in-place writes parsed again.
#include <string>

#include "Drivers/print_core/ini/ini_file.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  auto doc = kv::ini::IniFile::Parse(text);
  for (const auto &section : doc.Sections()) {
    for (const auto &key : doc.Keys(section)) {
      (void)doc.ReadInteger(section, key, 0);
      (void)doc.ReadFloat(section, key, 0.0);
      (void)doc.ReadBool(section, key, false);
    }
  }
  const auto sections = doc.Sections();
  const std::string section = sections.empty() ? std::string("S") : sections.front();
  doc.WriteString(section, "FUZZ_KEY", "value");
  doc.WriteFloat(section, "FUZZ_FLOAT", 0.85);
  const auto again = kv::ini::IniFile::Parse(doc.Text());
  (void)again.ReadString(section, "FUZZ_KEY", "");
  return 0;
}

// The separation table reader and the lookup on whatever it accepted.
#include <algorithm>
#include <cstring>
#include <string>

#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "fuzz/support.h"

using namespace kv::gamut;

namespace {

// A file of a table's size (and a little more) with a fixed pattern in its
// nodes; only its header is rewritten per run.
std::string &PatternFile() {
  static std::string file = [] {
    std::string f(kLutFileBytes + 128, '\0');
    for (std::size_t i = 4; i < f.size(); ++i) f[i] = static_cast<char>(i * 131 % 251);
    return f;
  }();
  return file;
}

// That file read once: the table the lookups run on, its nodes rewritten
// from the input per run and put back afterwards. Reading a table-sized file
// allocates and copies two megabytes, a thousand times the cost of anything
// else here; once is enough to cover it, and the runs stay fast.
TSeparationLut &PatternTable() {
  static std::unique_ptr<TSeparationLut> table = [] {
    std::string &file = PatternFile();
    const std::int32_t magic = kLutMagic;
    std::memcpy(file.data(), &magic, sizeof magic);
    return ParseSeparationLut(std::string_view(file).substr(0, kLutFileBytes));
  }();
  return *table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  kvfuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  if (mode & 1) {
    // The input itself as a file: the refusals of short and odd files.
    std::unique_ptr<TSeparationLut> lut = ParseSeparationLut(in.Rest());
    if (lut) (void)LutLookup(*lut, 0, 0, 0);
    return 0;
  }
  // A file of about a table's size: header from the input's first bytes
  // (magic kept or not) and a length a little below or above the exact size.
  TSeparationLut &table = PatternTable();
  const int lengthDelta = static_cast<int>(in.Byte()) - 128;
  const std::int32_t magic = (mode & 2) ? kLutMagic : static_cast<std::int32_t>(in.Byte());
  double coords[9];
  for (double &c : coords) c = in.Double();
  const std::string_view rest = in.Rest();
  if (magic != kLutMagic || lengthDelta < 0) {
    // Refused before anything is allocated, whatever the nodes hold.
    std::string &file = PatternFile();
    std::memcpy(file.data(), &magic, sizeof magic);
    if (ParseSeparationLut(std::string_view(file).substr(0, kLutFileBytes + lengthDelta)))
      __builtin_trap();
    return 0;
  }
  if ((mode & 0xF0) == 0xF0) {
    // Now and then the whole reading of an accepted file, larger ones included.
    std::string &file = PatternFile();
    std::memcpy(file.data(), &magic, sizeof magic);
    std::unique_ptr<TSeparationLut> lut =
        ParseSeparationLut(std::string_view(file).substr(0, kLutFileBytes + lengthDelta));
    if (!lut) __builtin_trap();
    (void)LutLookup(*lut, coords[0], coords[1], coords[2]);
    return 0;
  }
  // Accepted: the lookups, on nodes that start with the input's bytes.
  const std::size_t written = std::min(rest.size(), kLutDataBytes);
  const std::string saved(reinterpret_cast<const char *>(table.nodes.get()), written);
  std::memcpy(table.nodes.get(), rest.data(), written);
  for (int i = 0; i < 9; i += 3) (void)LutLookup(table, coords[i], coords[i + 1], coords[i + 2]);
  (void)LutLookup(table, 1, 1, 1);
  (void)LutLookup(table, -1, -1, -1);
  table.valid = false;
  (void)LutLookup(table, 0, 0, 0);
  table.valid = true;
  std::memcpy(table.nodes.get(), saved.data(), written);
  return 0;
}

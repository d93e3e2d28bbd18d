// The separation table reader and the lookup on whatever it accepted.
#include <algorithm>
#include <cstring>
#include <string>

#include "Drivers/Gamut/colour/profile/lut_file.h"
#include "fuzz/support.h"

using namespace kv::gamut;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  kvfuzz::Input in(data, size);
  const std::uint8_t mode = in.Byte();
  std::unique_ptr<TSeparationLut> lut;
  if (mode & 1) {
    // The input itself as a file: the refusals of short and odd files.
    lut = ParseSeparationLut(in.Rest());
  } else {
    // A file of about a table's size built from the input: header from its
    // first bytes (magic kept or not), nodes tiled from the rest, and a length
    // a little below or above the exact size.
    const int lengthDelta = static_cast<int>(in.Byte()) - 128;
    std::string file(kLutFileBytes + lengthDelta, '\0');
    const std::int32_t magic = (mode & 2) ? kLutMagic : static_cast<std::int32_t>(in.Byte());
    std::memcpy(file.data(), &magic, sizeof magic);
    double coords[9];
    for (double &c : coords) c = in.Double();
    std::string_view rest = in.Rest();
    if (!rest.empty()) {
      // Tile by doubling: cheap enough to keep the run rate up.
      std::size_t filled = std::min(rest.size(), file.size() - 4);
      std::memcpy(file.data() + 4, rest.data(), filled);
      while (4 + filled < file.size()) {
        const std::size_t n = std::min(filled, file.size() - 4 - filled);
        std::memcpy(file.data() + 4 + filled, file.data() + 4, n);
        filled += n;
      }
    }
    lut = ParseSeparationLut(file);
    if (lut) {
      for (int i = 0; i < 9; i += 3) (void)LutLookup(*lut, coords[i], coords[i + 1], coords[i + 2]);
      (void)LutLookup(*lut, 1, 1, 1);
      (void)LutLookup(*lut, -1, -1, -1);
    }
  }
  if (lut) {
    lut->valid = false;
    (void)LutLookup(*lut, 0, 0, 0);
  }
  return 0;
}

// Picture files that ship beside profiles ("NotFound.PrvBMP") are outside
// input: whatever the bytes, the decoder either refuses them or gives a
// picture within its limits that its own encoder writes back unchanged.
#include <cstdlib>
#include <vector>

#include "Drivers/Gamut/colour/preview/bmp_file.h"

using namespace kv::gamut;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const auto picture = DecodeBmp(bytes);
  if (!picture) return 0;
  if (picture->Width < 1 || picture->Height < 1 || picture->Width > kMaxPictureSide ||
      picture->Height > kMaxPictureSide ||
      picture->Bgr.size() != static_cast<std::size_t>(picture->Width) * picture->Height * 3)
    std::abort();
  const auto again = DecodeBmp(EncodeBmp(*picture));
  if (!again || again->Width != picture->Width || again->Height != picture->Height ||
      again->Bgr != picture->Bgr)
    std::abort();
  return 0;
}

// A header picture the user loads or edits is outside input: whatever the
// bytes, the PNG reader either refuses them or gives a picture within its
// limits that its own writer writes back unchanged.
#include <cstdlib>
#include <vector>

#include "Drivers/dialogs/samples/png_picture.h"

using namespace kv::dialogs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const auto picture = DecodePng(bytes);
  if (!picture) return 0;
  if (picture->width < 1 || picture->height < 1 || picture->width > kMaxPictureFileSide ||
      picture->height > kMaxPictureFileSide ||
      picture->rgb.size() != static_cast<std::size_t>(picture->width) * picture->height * 3)
    std::abort();
  const auto again = DecodePng(EncodePng(*picture));
  if (!again || again->width != picture->width || again->height != picture->height ||
      again->rgb != picture->rgb)
    std::abort();
  return 0;
}

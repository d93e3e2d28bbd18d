// The device stream reader, as `kvhost explain` runs it on a spool file of
// unknown origin, and the unpacking of every row it accepted.
#include <algorithm>
#include <vector>

#include "Drivers/print_core/device/device_language.h"
#include "Drivers/print_core/device/stream_reader.h"
#include "fuzz/support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  kvfuzz::InitialiseOnce();
  const auto stream = kv::device::ReadDeviceStream({data, size});
  const std::size_t dots =
      stream.header && stream.header->widthParam >= 9 ? stream.header->widthParam - 9u : 1u;
  std::vector<std::uint8_t> levels(dots + 8);
  for (const auto &pass : stream.passes)
    for (const auto &row : pass.rows)
      for (int bits : {1, 2})
        kv::device::UnpackRow(
            {reinterpret_cast<const std::uint8_t *>(row.packed.data()), row.packed.size()}, bits,
            dots, levels.data());
  return 0;
}

#include "Drivers/job/preview_rows.h"

#include <memory>

#include "Drivers/Gamut/colour/blackgen/curves.h"
#include "Drivers/job/status_display.h"

namespace kv {

InverseCurves BuildInverseCurves() {
  InverseCurves inv{};
  for (auto &table : inv)
    for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(v);
  for (std::int32_t i = 0; i < 256; ++i) {
    // The curves take cyan, magenta, yellow, black, orange, green, red, blue.
    std::int32_t c = i, m = i, y = i, k = i, o = i, g = i, r = i, b = i;
    gamut::ApplyCurves(c, m, y, k, o, g, r, b);
    const std::array<std::int32_t, kMaxPlanes> byPlane = {k, c, m, y, o, g, r, b};
    for (std::size_t p = 0; p < kMaxPlanes; ++p)
      inv[p][static_cast<std::size_t>(byPlane[p] & 0xFF)] = static_cast<std::uint8_t>(i);
  }
  return inv;
}

void DrawPreviewRow(JobState &job, std::int32_t p) {
  const std::int64_t width = job.PreviewWidth;
  if (p < 0 || width <= 0 || std::int64_t{p} * width + width > width * job.PreviewHeight) return;
  // Built per preview row, at most PreviewHeight times a pass; kept off the
  // stack of the host's thread.
  auto inv = std::make_unique<InverseCurves>(BuildInverseCurves());
  for (std::int64_t d = 0; d < width; ++d) {
    // A one-column preview shows the first pixel.
    const std::int64_t s = width > 1 ? d * (job.SepWidth - 1) / (width - 1) : 0;
    for (std::int32_t c = 0; c < job.SepChannels; ++c) {
      const auto ch = static_cast<std::size_t>(c);
      job.PreviewRows[ch][static_cast<std::size_t>(d + std::int64_t{p} * width)] =
          (*inv)[ch][job.SepRows[ch][static_cast<std::size_t>(s)]];
    }
  }
  job.LastPreviewRow = p;
  Status().DrawPreviewRow(p);
}

}  // namespace kv

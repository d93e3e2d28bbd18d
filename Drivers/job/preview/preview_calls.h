#pragma once
// What the preview exports do, behind their guards.
#include <cstdint>

#include "vantor_tx40.h"

namespace kv::preview {

// Inside the preview's limits: the host's picture is fitted to this.
inline constexpr int kHostPreviewSide = 320;

// Drops the old preview and builds one from a copy of the host's picture
// (nothing is kept of the bitmap itself), with the monitor settings applied,
// then refreshes it. A bitmap that fails the checks leaves no preview.
void SetPluginPreview(const KvBitmap *bitmap);

// Kind 1: the gamut top view while a profile is loaded; kind 2: the preview
// mapped with the settings' gamut-mapping set (a side of 0 is the preview's
// own). Null for other kinds, a side below 1 (below 0 for kind 2), or when
// there is nothing to show. The host frees the result with free().
KvBitmap *GetGmaData(std::int32_t kind, std::int32_t width, std::int32_t height);

}  // namespace kv::preview

#pragma once
// Part of the colour engine's state: the soft-proof preview. The host's
// picture is reduced once to a small index picture over a palette, so a
// refresh after a gamut-mapping change costs one mapping per palette entry,
// whatever the picture's size.
#include <cstdint>
#include <vector>

#include "Drivers/Gamut/colour/cam/colour_types.h"
#include "Drivers/Gamut/colour/preview/monitor_settings.h"

namespace kv::gamut {

// The palette size setting: quantised colours besides the two fixed entries.
inline constexpr int kMinPreviewColours = 500;
inline constexpr int kMaxPreviewColours = 2000;
inline constexpr int kDefaultPreviewColours = 1000;
// Entry 0 is pure red, entry 1 black; the quantised colours follow.
inline constexpr int kFixedPreviewEntries = 2;
// The host's picture is fitted within this size.
inline constexpr int kPreviewMaxSide = 320;

struct TPreviewColour {
  std::uint8_t SourceR = 0, SourceG = 0, SourceB = 0;  // colour in the source picture
  std::uint8_t ShowR = 0, ShowG = 0, ShowB = 0;        // shown after the last refresh
  double SourceJ = 0, SourceA = 0, SourceBj = 0;       // Jab of the source colour
  double MappedJ = 0, MappedA = 0, MappedB = 0;        // Jab after the last mapping
  std::int32_t Index = 0;
  std::int32_t Distance = 0;
};

struct PreviewState {
  std::vector<TPreviewColour> Palette;  // empty: no preview
  // Palette indices, Width * Height, rows top down. Up to 2,002 entries need
  // more than a byte.
  std::vector<std::uint16_t> Pixels;
  int Width = 0;
  int Height = 0;
  int PaletteColours = kDefaultPreviewColours;  // N, set by the monitor settings
  // The monitor settings in use (applied through ApplyMonitorSettings).
  TMonitorSettings Monitor;
  // The host's page in micrometres, as the soft-proof window was opened
  // with it (the sample sheets' roll width); 0: not reported.
  std::int64_t PageWidthMicrons = 0;
  std::int64_t PageHeightMicrons = 0;

  bool Exists() const { return !Palette.empty() && Width > 0 && Height > 0; }
};

}  // namespace kv::gamut

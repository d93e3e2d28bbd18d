#pragma once
// The layout of a sheet of gamut-mapping samples: one tile a window, each
// a thumbnail of the preview image under its mapping, placed in rows across
// the page at the chosen tile size.
#include <cstdint>
#include <optional>
#include <vector>

namespace kv::dialogs::gamut_tools {

inline constexpr double kTileSmallMm = 25.4, kTileMediumMm = 50.8, kTileLargeMm = 76.2;
inline constexpr double kDefaultGapMm = 12.7;
inline constexpr double kLetterPageWidthMm = 200;
// The media the printer takes when the host reports no roll width.
inline constexpr double kDefaultMediaWidthMm = 323;
inline constexpr int kMinTileWidth = 240;  // pixels
inline constexpr int kCaptionHeight = 40;
inline constexpr int kHeaderWidth = 240, kHeaderHeight = 120;
// Tiles in one layout; a window list holds far fewer.
inline constexpr int kMaxSampleTiles = 4096;

enum class SamplePage { Letter, Roll };

// Millimetres across the page: "Letter" 200; "Roll" the host's roll width
// (in thousandths of a millimetre) or, when it reports none, the media width.
double SamplePageWidthMm(SamplePage page, std::optional<std::int64_t> reportedRollMicrons,
                         double mediaWidthMm = kDefaultMediaWidthMm);

struct SampleLayoutInput {
  int previewWidth = 0, previewHeight = 0;
  bool includeHeader = false;
  double tileMm = kTileSmallMm;
  double gapMm = kDefaultGapMm;
  double pageWidthMm = kLetterPageWidthMm;
  int tiles = 0;  // windows to place
};

struct TilePlace {
  int x = 0, y = 0;
};

struct SampleLayout {
  int tileWidth = 0, tileHeight = 0;  // w, t in pixels
  double mmPerPixel = 0;              // s = tile size / w
  int gap = 0, pageWidth = 0;         // pixels
  std::vector<TilePlace> places;      // top left of each tile, in order
  int totalWidth = 0, totalHeight = 0;
  int columns = 0, rows = 0;
  double totalWidthMm = 0, totalHeightMm = 0;
  std::int32_t pixelsPerInch = 0;  // so that a tile prints at the tile size
};

// nullopt for sizes that give no layout (a tile or page of 0 mm or less, a
// gap below 0, more than kMaxSampleTiles tiles).
std::optional<SampleLayout> LayOutSamples(const SampleLayoutInput &in);

}  // namespace kv::dialogs::gamut_tools

/*
 * Keeps the preview in ColourEngine().preview and renders it from there. SetPreviewFromBitmap
 * shrinks the picture, builds the palette and stores one index per pixel. The refresh functions
 * then rewrite only the palette's mapped and shown colours, and PreviewBitmap looks those up
 * through the indices. A changed mapping therefore shows only after a refresh, while the source
 * colours stay fixed until the next picture.
 */
#include "Drivers/Gamut/colour/preview/preview_transform.h"

#include <algorithm>
#include <cstdint>

#include "Drivers/Gamut/colour/cam/conversions.h"
#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/preview/fit_resample.h"
#include "Drivers/Gamut/colour/preview/octree_quantiser.h"
#include "Drivers/Gamut/colour/preview/palette_index.h"

namespace kv::gamut {
namespace {

// Writes the mapped and shown fields only. The source fields must stay untouched, as each refresh
// starts from them.
void ShowJab(TPreviewColour &e, const Jab &jab) {
  e.MappedJ = jab.J;
  e.MappedA = jab.a;
  e.MappedB = jab.b;
  const Rgb8 c = JabToMonitorRGB(jab);
  e.ShowR = static_cast<std::uint8_t>(c.r);
  e.ShowG = static_cast<std::uint8_t>(c.g);
  e.ShowB = static_cast<std::uint8_t>(c.b);
}

}  // namespace

// Drops the picture but keeps the palette size setting, the monitor settings and the page size,
// which outlive it.
void FreePreview() {
  PreviewState &p = ColourEngine().preview;
  p.Palette.clear();
  p.Palette.shrink_to_fit();
  p.Pixels.clear();
  p.Pixels.shrink_to_fit();
  p.Width = p.Height = 0;
}

bool PreviewExists() {
  return ColourEngine().preview.Exists();
}

void SetPreviewColours(int n) {
  ColourEngine().preview.PaletteColours = std::clamp(n, kMinPreviewColours, kMaxPreviewColours);
}

void SetPreviewFromBitmap(const Bitmap24 &picture, int maxW, int maxH) {
  FreePreview();
  if (picture.Empty() || maxW <= 0 || maxH <= 0) return;
  const PictureSize fit = FitPreviewSize(picture.Width, picture.Height, maxW, maxH);
  const Bitmap24 small = fit.Width == picture.Width && fit.Height == picture.Height
                             ? picture
                             : AreaAverageResample(picture, fit.Width, fit.Height);

  PreviewState &p = ColourEngine().preview;
  // The fixed entries come first, so the quantised colour q gets index q + 2. They are added on
  // top of PaletteColours: a setting of 1000 gives up to 1002 entries.
  std::vector<Rgb8> colours{{255, 0, 0}, {0, 0, 0}};
  const std::vector<Rgb8> quantised = OctreeQuantise(small, p.PaletteColours);
  colours.insert(colours.end(), quantised.begin(), quantised.end());

  p.Palette.resize(colours.size());
  for (std::size_t i = 0; i < colours.size(); ++i) {
    TPreviewColour &e = p.Palette[i];
    const Rgb8 &c = colours[i];
    // Until the first refresh the preview shows the source colours as they are, and the mapped Jab
    // equals the source Jab.
    e.SourceR = e.ShowR = static_cast<std::uint8_t>(c.r);
    e.SourceG = e.ShowG = static_cast<std::uint8_t>(c.g);
    e.SourceB = e.ShowB = static_cast<std::uint8_t>(c.b);
    const Jab jab = NeutraliseDisplayBlack(RGBToJab(c.r, c.g, c.b));
    e.SourceJ = e.MappedJ = jab.J;
    e.SourceA = e.MappedA = jab.a;
    e.SourceBj = e.MappedB = jab.b;
    e.Index = static_cast<std::int32_t>(i);
    e.Distance = 0;
  }
  // Must get the same list, in the same order, that filled Palette, since the stored indices point
  // into both.
  p.Pixels = IndexPicture(small, colours);
  p.Width = small.Width;
  p.Height = small.Height;
}

void RefreshPreview() {
  ColourEngineState &engine = ColourEngine();
  // Runs before the check for a preview, so the mapped gamut is updated even when there is no
  // picture.
  GmaMapSourceGamut();
  PreviewState &p = engine.preview;
  if (!p.Exists()) return;
  const TGmaRecord &gma = engine.gma.CurrentGma;
  // Method 2 and the "Original" window's -1 show the display's colours as
  // they are, wherever the preview is rendered or printed from.
  const bool map = GmaRecordMaps(gma);
  const GmaContext ctx = CurrentGmaContext();
  for (TPreviewColour &e : p.Palette) {
    // Starts from the source Jab, not from the last mapped one, so repeated refreshes do not pile
    // up mappings.
    double J = e.SourceJ, a = e.SourceA, b = e.SourceBj;
    if (map) GmaMapColour(ctx, J, a, b);
    ShowJab(e, {J, a, b});
  }
}

// Leaves the mapped gamut alone, unlike RefreshPreview, and does nothing on an empty palette.
void RefreshPreviewUnmapped() {
  for (TPreviewColour &e : ColourEngine().preview.Palette)
    ShowJab(e, {e.SourceJ, e.SourceA, e.SourceBj});
}

Bitmap24 PreviewBitmap(int w, int h) {
  const PreviewState &p = ColourEngine().preview;
  if (!p.Exists() || w < 0 || h < 0) return {};
  // Exists() guarantees positive sides, so after this neither target is zero and the division in
  // source is defined.
  if (w == 0) w = p.Width;
  if (h == 0) h = p.Height;
  if (w > kMaxPictureSide || h > kMaxPictureSide) return {};
  // Row r samples row (H - 1) * 2r / (2h - 1), and likewise for columns; at
  // the picture's own size that would repeat row 0 and drop the last row, so
  // there every pixel is its own.
  auto source = [](int t, int target, int own) {
    if (target == own) return t;
    // The quotient never exceeds own - 1, so the lookup stays inside Pixels. With own 4 and target
    // 8, t = 7 gives 3 * 14 / 15 = 2. The product is formed in 64 bits.
    return static_cast<int>(std::int64_t(own - 1) * 2 * t / (2 * std::int64_t(target) - 1));
  };
  Bitmap24 out(w, h);
  for (int r = 0; r < h; ++r) {
    const int sy = source(r, h, p.Height);
    for (int c = 0; c < w; ++c) {
      const int sx = source(c, w, p.Width);
      const TPreviewColour &e = p.Palette[p.Pixels[static_cast<std::size_t>(sy) * p.Width + sx]];
      out.Set(c, r, {e.ShowR, e.ShowG, e.ShowB});
    }
  }
  return out;
}

Bitmap24 DefaultPreviewPicture() {
  Bitmap24 pic(80, 320);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) {
        const Rgb8 c{i * 255 / 3, j * 255 / 3, k * 255 / 3};
        // Four green steps of four blue steps make 16 rows of 20 pixels, the full 320. For j = 2
        // and k = 3 the row is 11, covering y 220 to 239.
        const int row = j * 4 + k;
        for (int y = row * 20; y < row * 20 + 20; ++y)
          for (int x = i * 20; x < i * 20 + 20; ++x) pic.Set(x, y, c);
      }
  return pic;
}

}  // namespace kv::gamut

// The soft-proof preview as the gamut tools use it: Set_Plugin_Preview on a
// 1,500 x 1,000 picture (fitted to 320 x 213), and RefreshPreview with gamut
// mapping for a palette of 2,000 colours, the step every slider move costs.
// Anchor, measured in the same run: LittleCMS converting the same fitted
// picture from sRGB to Lab pixel by pixel (a precalculated transform, as a
// soft proof would use it); "x_lcms" is our time over the anchor's. A refresh
// must stay well under 50 ms ("refresh_ms").
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "Drivers/Gamut/colour/engine/colour_engine.h"
#include "Drivers/Gamut/colour/gma/gma_map.h"
#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/preview/fit_resample.h"
#include "Drivers/Gamut/colour/preview/preview_transform.h"
#include "Drivers/Gamut/colour/profile/profile_loader.h"
#include "Drivers/job/preview/preview_calls.h"

namespace {

using namespace kv::gamut;
using Clock = std::chrono::steady_clock;

constexpr int kHostW = 1500, kHostH = 1000;

// A photograph-like host picture: smooth gradients with fine texture, so the
// quantiser has many more colours than it may keep.
std::vector<std::uint8_t> HostPixels() {
  std::vector<std::uint8_t> px(std::size_t(kHostW) * kHostH * 4);
  for (int y = 0; y < kHostH; ++y)
    for (int x = 0; x < kHostW; ++x) {
      std::uint8_t *p = px.data() + (std::size_t(y) * kHostW + x) * 4;
      p[0] = static_cast<std::uint8_t>((x * 255 / kHostW + (x * y) % 7) & 255);
      p[1] = static_cast<std::uint8_t>(y * 255 / kHostH);
      p[2] = static_cast<std::uint8_t>(((x + y) * 200 / (kHostW + kHostH) + (x ^ y) % 11) & 255);
      p[3] = 0;
    }
  return px;
}

// LittleCMS on the fitted picture, best of three (seconds).
double LcmsFittedSeconds() {
  static const double seconds = [] {
    const PictureSize fit = FitPreviewSize(kHostW, kHostH, 320, 320);
    const std::size_t n = std::size_t(fit.Width) * fit.Height;
    std::vector<std::uint8_t> rgb(n * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>(i * 31 % 251);
    std::vector<double> lab(n * 3);
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE labp = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t =
        cmsCreateTransform(srgb, TYPE_RGB_8, labp, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
    double best = 1e9;
    for (int k = 0; k < 3; ++k) {
      const auto start = Clock::now();
      cmsDoTransform(t, rgb.data(), lab.data(), static_cast<cmsUInt32Number>(n));
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
      benchmark::DoNotOptimize(lab.data());
    }
    cmsDeleteTransform(t);
    cmsCloseProfile(labp);
    cmsCloseProfile(srgb);
    return best;
  }();
  return seconds;
}

void Report(benchmark::State &state, Clock::time_point start, const char *name) {
  const double each =
      std::chrono::duration<double>(Clock::now() - start).count() / state.iterations();
  state.counters[name] = each * 1e3;
  state.counters["x_lcms"] = each / LcmsFittedSeconds();
}

void BM_SetPluginPreview_1500x1000(benchmark::State &state) {
  std::vector<std::uint8_t> px = HostPixels();
  const KvBitmap host{kHostW, kHostH, 32, kHostW * 4, px.data()};
  const TMonitorSettings saved = ColourEngine().preview.Monitor;
  ColourEngine().preview.Monitor.PaletteLevel = static_cast<int>(state.range(0));
  LcmsFittedSeconds();
  const auto start = Clock::now();
  for (auto _ : state) kv::preview::SetPluginPreview(&host);
  Report(state, start, "set_ms");
  state.counters["palette"] = static_cast<double>(ColourEngine().preview.Palette.size());
  FreePreview();
  ColourEngine().preview.Monitor = saved;
}

void BM_RefreshPreview_Mapped(benchmark::State &state) {
  const std::string profile =
      std::string(KV_SOURCE_DIR) + "/samples/profiles/TX40_CMYK_Resin_Paper_600.icc";
  LoadProfile(profile, false, 0);
  TGmaRecord gma = ColourEngine().gma.CurrentGma;
  GmaRead(gma, "GAM_0", profile);
  gma.Disabled = 0;
  SetCurrentGma(gma);
  std::vector<std::uint8_t> px = HostPixels();
  const KvBitmap host{kHostW, kHostH, 32, kHostW * 4, px.data()};
  const TMonitorSettings saved = ColourEngine().preview.Monitor;
  ColourEngine().preview.Monitor.PaletteLevel = static_cast<int>(state.range(0));
  kv::preview::SetPluginPreview(&host);
  LcmsFittedSeconds();
  const auto start = Clock::now();
  for (auto _ : state) {
    RefreshPreview();
    benchmark::DoNotOptimize(ColourEngine().preview.Palette.data());
  }
  Report(state, start, "refresh_ms");
  state.counters["palette"] = static_cast<double>(ColourEngine().preview.Palette.size());
  FreePreview();
  FreeProfile();
  ColourEngine().preview.Monitor = saved;
}

BENCHMARK(BM_SetPluginPreview_1500x1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshPreview_Mapped)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

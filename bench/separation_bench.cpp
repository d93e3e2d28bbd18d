// Job separation: building the job table from the bundled sample profile on
// one, two and all cores, and separating RGB rows
// through it against LittleCMS 2 transforming the same pixels RGB_8 -> CMYK_8
// through a precalculated device link.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/gma/gma_record.h"
#include "Drivers/Gamut/colour/profile/settings_profile.h"
#include "Drivers/job/driver_state.h"
#include "Drivers/job/separation_tables.h"
#include "Drivers/print_core/common/short_string.h"
#include "Drivers/print_core/settings/driver_settings.h"
#include "Drivers/raster/row_separation.h"
#include "support/lcms_cmyk_anchor.h"

namespace {

namespace fs = std::filesystem;

// The first bundled profile that has its compiled table beside it.
std::string SampleProfile() {
  const fs::path dir = fs::path(KV_SOURCE_DIR) / "samples" / "profiles";
  std::error_code ec;
  std::vector<fs::path> found;
  for (const auto &e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".icc") found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found.empty() ? std::string() : found.front().string();
}

// The fastest of a few runs: anchors are timed beside each benchmark so the
// ratio compares both under the same machine load.
template <typename F>
double SecondsOf(F &&f, int reps = 3) {
  double best = 1e30;
  for (int i = 0; i < reps; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void UseSettings(const std::string &profile) {
  auto &d = kv::Driver();
  d.Settings = TDriverSettings{};
  kv::SetFixedDefaults(d.Settings);
  // As a host sets a profile up: applied (black generation, ink limit,
  // printing condition), then its gamut-mapping set read into the settings.
  if (!profile.empty()) {
    kv::ApplyProfile(d.Settings, profile);
    kv::gamut::GmaRead(d.Settings.Gma, "GAM_0", std::filesystem::path(profile));
  }
  d.CachedLutDisabled = true;  // measure the build, not the cache
}

void BM_TableBuild(benchmark::State &state) {
  const std::string profile = SampleProfile();
  if (profile.empty()) {
    state.SkipWithError("no sample profile in samples/profiles");
    return;
  }
  UseSettings(profile);
  if (kvbench::LcmsCmykGridOnce() <= 0) {
    state.SkipWithError("no CMYK anchor profile (Debian libgs-common)");
    return;
  }
  kv::SetSeparationBuildThreads(static_cast<int>(state.range(0)));
  // Each round builds our table, then LittleCMS's transform right after it,
  // so a machine shared with other work loads both alike; the fastest round
  // of each is compared.
  double ours = 1e30, anchor = 1e30;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    kv::PrepareSeparationTables(kv::Driver().Job, 1, 4);
    ours = std::min(ours,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    benchmark::DoNotOptimize(kv::Driver().Job.SeparationTables.Table(0));
    state.PauseTiming();
    anchor = std::min(anchor, kvbench::LcmsCmykGridOnce());
    state.ResumeTiming();
  }
  kv::SetSeparationBuildThreads(0);
  // x_lcms_cmyk65: our build over LittleCMS building its sRGB -> CMYK
  // transform on a 65-point grid on one core (target with two cores: at most
  // 1.3); x_target_0.1s: our build over 0.1 s (target with two cores: at most
  // 1). Run under taskset -c 0,1 for the two-core figures; Arg 0 takes every
  // core the process may use.
  state.counters["table_ms"] = ours * 1e3;
  state.counters["lcms_cmyk65_ms"] = anchor * 1e3;
  state.counters["x_lcms_cmyk65"] = ours / anchor;
  state.counters["x_target_0.1s"] = ours / 0.1;
}
// 0 = one thread per core.
BENCHMARK(BM_TableBuild)
    ->Arg(1)
    ->Arg(2)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// A photographic-like test image: smooth gradients with some texture.
struct TestImage {
  int width = 4096, height = 64;
  std::vector<std::uint8_t> rgb;           // interleaved, for LittleCMS
  std::vector<std::uint8_t> b, g, r, pad;  // planes, as the host hands them over
  TestImage() {
    rgb.resize(static_cast<std::size_t>(width) * height * 3);
    b.resize(static_cast<std::size_t>(width) * height);
    g.resize(b.size());
    r.resize(b.size());
    pad.resize(b.size());
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const double u = x / double(width), v = y / double(height);
        const auto R = static_cast<std::uint8_t>(127.5 + 127.5 * std::sin(6.0 * u + 2 * v));
        const auto G = static_cast<std::uint8_t>(255 * u * (1 - v / 2) + ((x * 7 + y * 13) % 5));
        const auto B = static_cast<std::uint8_t>(127.5 + 127.5 * std::cos(9.0 * u * v + x % 3));
        const std::size_t i = static_cast<std::size_t>(y) * width + x;
        rgb[i * 3] = R, rgb[i * 3 + 1] = G, rgb[i * 3 + 2] = B;
        r[i] = R, g[i] = G, b[i] = B;
      }
  }
};

const TestImage &Image() {
  static const TestImage image;
  return image;
}

// The anchor: an RGB -> CMYK device link whose 33-point table samples the
// job table, transformed by LittleCMS with its default (precalculated,
// optimised 8-bit) path.
struct LcmsLink {
  cmsHTRANSFORM xform = nullptr;
  LcmsLink() {
    auto &tables = kv::Driver().Job.SeparationTables;
    cmsPipeline *pipe = cmsPipelineAlloc(nullptr, 3, 4);
    cmsStage *clut = cmsStageAllocCLut16bit(nullptr, 33, 3, 4, nullptr);
    struct Ctx {
      kv::raster::SeparationTables *t;
    } ctx{&tables};
    cmsStageSampleCLut16bit(
        clut,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo) -> cmsInt32Number {
          auto *t = static_cast<Ctx *>(cargo)->t;
          auto node = [](cmsUInt16Number v) { return std::min(64, (v * 255 / 65535 + 2) / 4); };
          const std::size_t n = kv::raster::NodeIndex(node(in[0]), node(in[1]), node(in[2]));
          for (int c = 0; c < 4; ++c)
            out[c] = static_cast<cmsUInt16Number>(
                t->Exists() ? (255 - t->Table((c + 1) % 4)[n]) * 257 : 0);
          return TRUE;
        },
        &ctx, 0);
    cmsPipelineInsertStage(pipe, cmsAT_BEGIN, clut);
    cmsHPROFILE link = cmsCreateProfilePlaceholder(nullptr);
    cmsSetDeviceClass(link, cmsSigLinkClass);
    cmsSetColorSpace(link, cmsSigRgbData);
    cmsSetPCS(link, cmsSigCmykData);
    cmsWriteTag(link, cmsSigAToB0Tag, pipe);
    cmsPipelineFree(pipe);
    xform = cmsCreateTransform(link, TYPE_RGB_8, nullptr, TYPE_CMYK_8, INTENT_PERCEPTUAL, 0);
    cmsCloseProfile(link);
  }
  void Run(const TestImage &img, std::vector<std::uint8_t> &cmyk) const {
    for (int y = 0; y < img.height; ++y)
      cmsDoTransform(xform, &img.rgb[static_cast<std::size_t>(y) * img.width * 3], cmyk.data(),
                     static_cast<cmsUInt32Number>(img.width));
    benchmark::DoNotOptimize(cmyk.data());
  }
  ~LcmsLink() {
    if (xform) cmsDeleteTransform(xform);
  }
};

void BM_SeparateRgbRows(benchmark::State &state) {
  const std::string profile = SampleProfile();
  UseSettings(profile);
  auto &job = kv::Driver().Job;
  kv::PrepareSeparationTables(job, 1, 4);
  const TestImage &img = Image();
  std::vector<std::vector<std::uint8_t>> rows(4, std::vector<std::uint8_t>(img.width + 8, 255));
  kv::raster::SeparatedRows out;
  for (int c = 0; c < 4; ++c) out.rows[c] = rows[c].data();
  out.width = img.width;
  out.channels = 4;
  auto separate = [&] {
    for (int y = 0; y < img.height; ++y) {
      const std::size_t at = static_cast<std::size_t>(y) * img.width;
      kv::raster::SeparateRow({&img.b[at], &img.g[at], &img.r[at], &img.pad[at], img.width}, 1,
                              job.SeparationTables, out);
    }
    benchmark::DoNotOptimize(rows[0].data());
  };
  double ours = 0, lcms = 0;
  {
    LcmsLink link;
    std::vector<std::uint8_t> cmyk(static_cast<std::size_t>(img.width) * 4);
    for (int round = 0; round < 5; ++round) {  // interleaved, so load hits both alike
      ours += SecondsOf(separate, 1);
      lcms += SecondsOf([&] { link.Run(img, cmyk); }, 1);
    }
  }
  for (auto _ : state) separate();
  state.SetItemsProcessed(state.iterations() * img.width * img.height);
  // Above 2 meets the target of twice LittleCMS's speed per pixel.
  state.counters["speedup_vs_lcms"] = lcms / ours;
}
BENCHMARK(BM_SeparateRgbRows)->Unit(benchmark::kMicrosecond);

void BM_LittleCmsRgbToCmykRows(benchmark::State &state) {
  UseSettings(SampleProfile());
  kv::PrepareSeparationTables(kv::Driver().Job, 1, 4);
  LcmsLink link;
  if (!link.xform) {
    state.SkipWithError("LittleCMS refused the device link");
    return;
  }
  const TestImage &img = Image();
  std::vector<std::uint8_t> out(static_cast<std::size_t>(img.width) * 4);
  for (auto _ : state) {
    for (int y = 0; y < img.height; ++y)
      cmsDoTransform(link.xform, &img.rgb[static_cast<std::size_t>(y) * img.width * 3], out.data(),
                     static_cast<cmsUInt32Number>(img.width));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * img.width * img.height);
}
BENCHMARK(BM_LittleCmsRgbToCmykRows)->Unit(benchmark::kMicrosecond);

}  // namespace

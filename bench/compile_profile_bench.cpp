// The profile compiler on the bundled sample profile: the whole separation
// table (274,625 inversions of the printer model) on one and two threads, and
// one column of it. Anchor: the compile-time target of one minute on two
// cores; the counter "x_minute" is the table's time over that minute.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "Drivers/Gamut/colour/blackgen/load_curves.h"
#include "Drivers/Gamut/colour/blackgen/table_list.h"
#include "Drivers/Gamut/colour/cam/models.h"
#include "Drivers/print_core/ini/ini_file.h"
#include "tools/CompileProfile/compiler/lut_builder.h"
#include "tools/CompileProfile/model/model_section.h"

namespace {

using namespace kv::compiler;

// The solver is built from *model. Both sit behind unique_ptr, so their addresses stay the same
// when the Sample is moved, and the solver, declared later, is destroyed first.
struct Sample {
  std::unique_ptr<SeparationModel> model;
  std::unique_ptr<SeparationSolver> solver;
  kv::gamut::ModelState media;
};

// The function-local static runs the load and the model fit once, on the first call. Both
// benchmarks call this before their timing loops, so that cost stays out of the results.
const Sample &TheSample() {
  static const Sample sample = [] {
    const std::filesystem::path folder = std::filesystem::path(KV_SOURCE_DIR) / "samples/profiles";
    auto profile = kv::ini::IniFile::Load(folder / "TX40_CMYK_Resin_Paper_600.icc");
    Sample s;
    ModelSectionResult section = ReadModelSection(profile, folder);
    FitReport fit = FitPrinterModel(section.section->measurements, section.section->fit);
    SeparationCurves curves{};
    for (int ink = 0; ink < kSeparationInks; ++ink)
      kv::gamut::ParseTableList(
          profile.ReadString(kv::gamut::kCurvesSection, kv::gamut::kCurveKeys[ink], ""),
          curves[ink]);
    s.model = std::make_unique<SeparationModel>(PrinterModel(*fit.data), curves);
    s.solver = std::make_unique<SeparationSolver>(*s.model, section.section->maxInk);
    // The media white is the fitted model's own paper colour. It has to be in s.media before
    // SetupModels runs on it.
    const Vec3 &paper = s.model->PaperXyz();
    kv::gamut::SetMediaWhite(s.media, {paper[0], paper[1], paper[2]});
    kv::gamut::SetupModels(s.media);
    return s;
  }();
  return sample;
}

void BM_CompileTable(benchmark::State &state) {
  const Sample &s = TheSample();
  const int threads = static_cast<int>(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto lut = BuildSeparationLut(*s.solver, s.media, threads, {});
    benchmark::DoNotOptimize(lut->nodes.get());
    // Overwritten rather than summed, so it holds the last pass only; with the single iteration
    // registered below that is the whole run. A table built in 30 s gives x_minute = 0.5.
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["x_minute"] = seconds / 60.0;
}
// One iteration, because a single table build is already long. Real time is used because CPU time
// of the main thread would miss work done on other threads.
BENCHMARK(BM_CompileTable)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_SeparateColumn(benchmark::State &state) {
  const Sample &s = TheSample();
  std::array<Separation, kv::gamut::kLutGridSize> nodes;
  for (auto _ : state) {
    // The same column, 36, 30, is solved each time into a reused array. Items are counted as
    // nodes, so the reported rate is nodes per second.
    SeparateLutColumn(*s.solver, s.media, 36, 30, nodes);
    benchmark::DoNotOptimize(nodes.data());
  }
  state.SetItemsProcessed(state.iterations() * kv::gamut::kLutGridSize);
}
BENCHMARK(BM_SeparateColumn)->Unit(benchmark::kMillisecond);

}  // namespace

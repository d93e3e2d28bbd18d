// The device engine's row halftoning in the form that works only for what
// the ribbon passes send. It walks the planes exactly as
// TPrintEngine_Generic::PrintRow does (matrix selection, phases, level
// pairs, the generator's draws) and halftones only the planes the pass
// needs; a skipped plane's draw is counted, and the generator jumps over the
// counted draws before the next row that is halftoned draws its own. The
// shared state after a row is what the plain form leaves.
#include <array>
#include <cstdint>

#include "Drivers/print_core/device/plane_split.h"
#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/print_core/device/sent_planes.h"
#include "Drivers/print_core/halftone/diffuse_planes.h"
#include "Drivers/print_core/halftone/halftone.h"
#include "Drivers/print_core/halftone/screen_row_fast.h"

namespace kv {

namespace {

HalftoneRoutine Diffusion() {
  return static_cast<HalftoneRoutine>(&DiffuseRow);
}
HalftoneRoutine Screen() {
  return static_cast<HalftoneRoutine>(&ScreenRow);
}

std::uint8_t *PlaneRow(TRasterBuffers &b, int i) {
  if (i >= b.PlaneCount) return nullptr;
  auto &row = b.PlaneRows[i];
  return row.size() >= static_cast<std::size_t>(b.Width) ? row.data() : nullptr;
}

// Runs the light-ink split whose planes include `plane`, as the plain form
// splits every one of them.
void SplitFor(TRasterBuffers &b, std::int32_t inkSet, std::int32_t plane, std::int32_t bits) {
  const std::int32_t source = device::SplitSourceOf(inkSet, plane);
  if (source < 0) return;
  std::uint8_t *s = PlaneRow(b, source);
  if (inkSet == 4) {
    std::uint8_t *m = PlaneRow(b, source + 3);
    std::uint8_t *n = PlaneRow(b, source + 5);
    if (s != nullptr && m != nullptr && n != nullptr) {
      device::SplitThreeWay(s, m, n, b.Width, bits);
    }
    return;
  }
  std::uint8_t *d = PlaneRow(b, inkSet == 2 ? source + 3 : source + 5);
  if (s != nullptr && d != nullptr) device::SplitTwoWay(s, d, b.Width, bits);
}

}  // namespace

bool TPrintEngine_Multi::HalftonesOnlySentPlanes() const {
  return !HalftoneEveryPlane && (Halftone == Diffusion() || Halftone == Screen());
}

std::uint32_t TPrintEngine_Multi::PlanesToHalftone(const TRasterBuffers &buffers,
                                                   std::int32_t pass) const {
  device::PassPlanes p;
  p.inkSet = InkSet;
  p.planeCount = PlaneCount;
  p.printOrder = buffers.PrintOrder;
  p.pass = pass;
  p.sentPlane = PlaneForPass(buffers, pass);
  p.singleRibbon = SingleRibbon;
  p.diffusion = Halftone == Diffusion();
  return device::PlanesToHalftone(p);
}

std::uint32_t TPrintEngine_Multi::PlanesRead(const TRasterBuffers &buffers) const {
  if (!HalftonesOnlySentPlanes()) return (1u << kMaxPlanes) - 1u;
  return PlanesToHalftone(buffers, PassCounter);
}

std::uint32_t TPrintEngine_Multi::PlanesReadThisOrNextPass(const TRasterBuffers &buffers) const {
  if (!HalftonesOnlySentPlanes()) return (1u << kMaxPlanes) - 1u;
  return PlanesToHalftone(buffers, PassCounter) | PlanesToHalftone(buffers, PassCounter + 1);
}

bool TPrintEngine_Multi::SentSplit(const TRasterBuffers &buffers, device::SentRow &row) const {
  const std::int32_t sent = PlaneForPass(buffers);
  auto has = [&](std::int32_t plane) {
    return plane >= 0 && plane < buffers.PlaneCount &&
           buffers.PlaneRows[static_cast<std::size_t>(plane)].size() >=
               static_cast<std::size_t>(buffers.Width);
  };
  if (!has(sent)) return false;
  const std::int32_t source = device::SplitSourceOf(InkSet, sent);
  if (source < 0) {
    row.split = 0;
    row.sent = 0;
    return true;
  }
  if (InkSet == 4) {
    if (!has(source) || !has(source + 3) || !has(source + 5)) return false;
    row.split = 3;
    row.sent = sent == source ? 0 : sent == source + 3 ? 1 : 2;
    return true;
  }
  const std::int32_t derived = InkSet == 2 ? source + 3 : source + 5;
  if (!has(source) || !has(derived)) return false;
  row.split = 2;
  row.sent = sent == source ? 0 : 1;
  return true;
}

bool TPrintEngine_Multi::HalftoneSentPlanes(TRasterBuffers &buffers) {
  if (buffers.Width < 1) return false;
  HalftoneState &state = kv::Halftone();
  const bool diffusion = Halftone == Diffusion();
  const std::uint32_t wanted = PlanesToHalftone(buffers, PassCounter);
  // The row a pass sends goes to the sent-row workers when there are any
  // and every plane of its split has a row.
  device::SentRow piped;
  const bool pipeline = sentRows_.Workers() > 0 && SentSplit(buffers, piped);
  const std::uint8_t *pipedSource = nullptr;
  // A row given with a filler: each plane is filled by the thread that
  // halftones it (a diffused one through the fill stages); a row that stays
  // on this thread is filled here first.
  const bool fillOnWorkers = pipeline && filler_ && (!diffusion || fills_[0].Running());
  if (!fillOnWorkers) FillPlanesHere(buffers);
  bool pipedFill = false;
  std::uint64_t skippedDraws = 0;
  std::array<DiffusionInput, kMaxPlanes> diffused{};
  std::array<std::uint8_t, kMaxPlanes> diffusedPlane{};
  std::size_t diffusedCount = 0;

  auto walk = [&](std::int32_t classBit, bool selectMatrix) {
    for (int i = 0; i < buffers.PlaneCount; ++i) {
      if ((buffers.PlaneFlags[i] & classBit) == 0) continue;
      std::uint8_t *row = PlaneRow(buffers, i);
      if (row == nullptr) continue;
      if (selectMatrix && HalftoneMethod == kMultiCustomScreen) SelectMultiScreen(state, i);
      TScreenStep &s = buffers.ScreenSteps[i];
      s.PhaseA = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.PhaseA) +
                                           static_cast<std::uint32_t>(s.SineStep));
      s.PhaseB = static_cast<std::int32_t>(static_cast<std::uint32_t>(s.PhaseB) +
                                           static_cast<std::uint32_t>(s.CosineStep));
      SetScreenPhases(state, s.PhaseA, s.PhaseB);
      const bool needed = (wanted >> i & 1u) != 0;
      if (diffusion) {
        // DiffuseRow draws only when the plane has its error row.
        if (buffers.ErrorRows[i].empty()) continue;
        if (!needed) {
          ++skippedDraws;
          continue;
        }
        state.Rng.Skip(skippedDraws);
        skippedDraws = 0;
        diffusedPlane[diffusedCount] = static_cast<std::uint8_t>(i);
        DiffusionInput &in = diffused[diffusedCount++];
        in.levels = &state.Levels();
        in.noise = state.NoiseTable.data();
        in.noiseStart = static_cast<std::uint8_t>(state.Rng.Next(256));
        in.source = row;
        in.destination = row;
        in.errorRow = buffers.ErrorRows[i].data();
      } else {
        // ScreenRow draws, and moves PhaseY on, only with a usable matrix.
        if (!ScreenMatrixUsable(state)) continue;
        if (!needed) {
          ++skippedDraws;
          state.PhaseY = static_cast<std::int32_t>(static_cast<std::uint32_t>(state.PhaseY) +
                                                   static_cast<std::uint32_t>(buffers.Width) *
                                                       static_cast<std::uint32_t>(s.SineStep));
          continue;
        }
        state.Rng.Skip(skippedDraws);
        skippedDraws = 0;
        const ScreenInput in = StartScreenRow(state, buffers.Width, s.SineStep);
        if (pipeline) {
          // A screened pass halftones its one plane: the sent one or its
          // split source.
          piped.kind = device::SentRow::Kind::Screen;
          piped.screen = in;
          piped.sineStep = s.SineStep;
          piped.cosineStep = s.CosineStep;
          pipedSource = row;
          if (fillOnWorkers) {
            piped.fill = filler_.fill;
            piped.fillContext = filler_.context;
            piped.fillPlane = i;
            piped.fillSequence = filledRows_;
            pipedFill = true;
          }
        } else {
          ScreenRowFast(in, row, row, buffers.Width, s.SineStep, s.CosineStep);
        }
      }
    }
  };
  SelectLevelTables(state, LevelPair::Plain);
  walk(kPlanePlain, true);
  SelectLevelTables(state, LevelPair::Split);
  walk(kPlaneSplit, false);
  state.Rng.Skip(skippedDraws);
  // The planes' error rows are their own, so they diffuse together once
  // every draw is made: the one sent (or split into the one sent) here, the
  // ones only carried on the workers when there are any.
  const auto write = [this](std::span<const std::uint8_t> header,
                            std::span<const std::uint8_t> bytes) {
    TPrintEngine::Write(header);
    TPrintEngine::Write(bytes);
  };
  if (diffusedCount == 0) {
    if (pipedSource != nullptr) {
      sentRows_.Submit(piped, pipedFill ? nullptr : pipedSource, write);
      return true;
    }
    FillPlanesHere(buffers);
    SplitFor(buffers, InkSet, PlaneForPass(buffers), BitsPerDot);
    return false;
  }
  const std::int32_t sentSource = [&] {
    const std::int32_t sent = PlaneForPass(buffers);
    const std::int32_t source = device::SplitSourceOf(InkSet, sent);
    return source >= 0 ? source : sent;
  }();
  const int workers = carry_.Workers();
  std::array<std::int8_t, kMaxPlanes> carriedBy{};
  carriedBy.fill(-1);
  std::array<std::array<DiffusionInput, kMaxPlanes>, kMaxPlanes> perWorker{};
  std::array<std::array<std::int32_t, kMaxPlanes>, kMaxPlanes> perWorkerPlane{};
  std::array<std::size_t, kMaxPlanes> perWorkerCount{};
  std::size_t kept = 0;
  std::uint32_t keptPlanes = 0;
  int carried = 0;
  bool pipedDiffusion = false;
  for (std::size_t k = 0; k < diffusedCount; ++k) {
    const auto plane = static_cast<std::int32_t>(diffusedPlane[k]);
    if (pipeline && plane == sentSource) {
      piped.kind = device::SentRow::Kind::Diffuse;
      piped.diffusion = diffused[k];
      piped.direction = buffers.Direction;
      pipedSource = diffused[k].source;
      pipedDiffusion = true;
      continue;
    }
    if (workers == 0 || plane == sentSource) {
      keptPlanes |= 1u << plane;
      diffused[kept++] = diffused[k];
      continue;
    }
    const int w = carried++ % workers;
    const auto wi = static_cast<std::size_t>(w);
    carriedBy[static_cast<std::size_t>(plane)] = static_cast<std::int8_t>(w);
    perWorkerPlane[wi][perWorkerCount[wi]] = plane;
    perWorker[wi][perWorkerCount[wi]++] = diffused[k];
  }
  // With a filler, each worker fills the planes it diffuses: from the fill
  // stage's row when there is one (a row's planes separated together, off
  // the sent-row worker), else through the filler itself.
  PlaneFiller workerFill = filler_;
  device::FillStage &stage = fills_[filledRows_ % fills_.size()];
  if (fillOnWorkers && stage.Running()) {
    std::uint32_t planes = 0;
    if (pipedDiffusion) planes |= 1u << sentSource;
    for (int w = 0; w < workers; ++w)
      for (std::size_t k = 0; k < perWorkerCount[static_cast<std::size_t>(w)]; ++k)
        planes |= 1u << perWorkerPlane[static_cast<std::size_t>(w)][k];
    if (planes != 0) {
      // The place the stage reuses must be copied out by every worker.
      const std::uint64_t reused = stage.NextReused();
      if (!sentRows_.FillsDoneThrough(reused) || !carry_.FillsDoneThrough(reused)) {
        carry_.Drain();
        FlushSentRows();
      }
      workerFill = PlaneFiller{&device::FillStage::CopyFill,
                               stage.Submit(filler_.fill, filler_.context, planes, filledRows_)};
    }
  }
  if (pipedDiffusion && fillOnWorkers) {
    piped.fill = workerFill.fill;
    piped.fillContext = workerFill.context;
    piped.fillPlane = sentSource;
    piped.fillSequence = filledRows_;
    pipedSource = nullptr;
  }
  // A plane's rows must be diffused in order: when the planes move between
  // the workers and this thread, the workers finish first.
  if (workers > 0 && (carriedBy != carriedBy_ || carriedPass_ != PassCounter)) {
    carry_.Drain();
    carriedBy_ = carriedBy;
    carriedPass_ = PassCounter;
  }
  // The same for the plane on the sent-row workers, and for a plane that
  // leaves them for this thread or the carrying workers.
  const std::int32_t pipelinedNow = pipedDiffusion ? sentSource : -1;
  if (pipelinedNow != pipelinedPlane_) {
    FlushSentRows();
    pipelinedPlane_ = pipelinedNow;
  }
  for (int w = 0; w < workers; ++w) {
    const auto wi = static_cast<std::size_t>(w);
    const std::size_t n = perWorkerCount[wi];
    if (n == 0) continue;
    device::CarryFill fill;
    if (fillOnWorkers) {
      fill.fill = workerFill.fill;
      fill.context = workerFill.context;
      fill.planes = std::span<const std::int32_t>(perWorkerPlane[wi].data(), n);
      fill.sequence = filledRows_;
    }
    carry_.Submit(w, std::span<const DiffusionInput>(perWorker[wi].data(), n), buffers.Direction,
                  fill);
  }
  // The sent row goes first: its worker is the one every row waits for.
  // The planes diffused here have error rows of their own.
  if (pipedDiffusion) sentRows_.Submit(piped, pipedSource, write);
  // A row not sent from the workers is split and written from PlaneRows.
  FillPlanesHere(buffers, pipedDiffusion ? keptPlanes : ~0u);
  DiffusePlanes(std::span<const DiffusionInput>(diffused.data(), kept), buffers.Width,
                buffers.Direction);
  if (pipedDiffusion) return true;
  SplitFor(buffers, InkSet, PlaneForPass(buffers), BitsPerDot);
  return false;
}

}  // namespace kv

// The device engine halftones only what its passes send; these tests hold
// that form to the plain one (every plane of every row halftoned) on random
// jobs: the same stream, byte for byte, and the same shared state after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "Drivers/print_core/device/memory_channel.h"
#include "Drivers/print_core/device/print_engine.h"
#include "Drivers/print_core/device/sent_planes.h"
#include "Drivers/print_core/halftone/halftone.h"
#include "support/test_support.h"

namespace kv {
namespace {

// Multi-custom screen files of different sizes per channel, one of them 255
// wide (the masked lookup), so selecting the wrong plane's matrix shows.
void WriteMultiScreens(const std::filesystem::path &dir) {
  const std::array<std::int32_t, 8> widths = {7, 255, 16, 33, 5, 64, 120, 1};
  const std::array<std::int32_t, 8> heights = {9, 255, 16, 31, 256, 3, 120, 1};
  std::mt19937 g(7);
  for (int c = 0; c < 8; ++c) {
    std::vector<char> bytes(65596, 0);
    std::memcpy(bytes.data() + 52, &widths[c], 4);
    std::memcpy(bytes.data() + 56, &heights[c], 4);
    for (std::size_t i = 60; i < bytes.size(); ++i) bytes[i] = static_cast<char>(g());
    std::ofstream(dir / ("MultiScreen_" + std::to_string(c) + ".dmx"), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
}

struct JobShape {
  std::int32_t inkSet, method, dotStyle, width, rowsPerPass, passes, noise;
  std::array<double, 8> angles;
  int singleRibbonAt;  // row number (over the whole job) at which a single ribbon is forced, -1
                       // none
};

struct Outcome {
  std::vector<std::uint8_t> stream;
  std::uint32_t seed;
  std::int32_t phaseX, phaseY, matrixWidth, matrixHeight;
  int matrix;  // the multi-screen entry that is current, -1 the loaders' own block
  LevelPair pair;
};

// A row's planes held for the engine's fillers, as the job keeps the host's
// rows: reused in turn once the engine says the fills from it are done.
struct FillPlace {
  std::array<std::vector<std::uint8_t>, kMaxPlanes> planes;
  std::int32_t width = 0;
  std::uint64_t lastUse = 0;
  // Plane rows the engine still has to fill from this place; a fill from
  // a place that was handed on again shows here.
  mutable std::atomic<int> pending{0};
};

void FillFromPlace(const void *context, std::span<const device::PlaneTarget> targets,
                   std::vector<std::uint8_t> &) {
  const auto &place = *static_cast<const FillPlace *>(context);
  for (const device::PlaneTarget &t : targets) {
    std::copy_n(place.planes[static_cast<std::size_t>(t.plane)].data(), place.width, t.row);
    --place.pending;
  }
}

// Runs a job as the job code drives the engine. The plain form gets every
// plane; the sending form gets only the planes it says it reads, the others
// filled with bytes it must not look at. With `fillPlaces` the rows go
// through fillers from that many places instead (every plane row of the
// engine holds such bytes then).
Outcome RunJob(const JobShape &j, const ScreenSearch &search, bool everyPlane, std::uint32_t seed,
               int rowThreads = 1, int fillPlaces = 0) {
  HalftoneState &h = Halftone();
  LoadScreens(j.method, search);
  h.Rng.Seed = seed;
  SetNoise(j.noise);
  TPrintEngine_Multi engine;
  engine.HalftoneEveryPlane = everyPlane;
  engine.RowThreads = rowThreads;
  engine.DotStyle = j.dotStyle;
  engine.SetInkSet(j.inkSet);
  engine.SetHalftoneMethod(j.method);
  engine.ImageWidth = j.width;
  engine.ImageLength = j.rowsPerPass;
  engine.AllocateBuffers(engine.PlaneCount, engine.BitsPerDot, j.method == 0, j.width);
  engine.SetupPlanes();
  engine.SetScreenAngles(j.angles);
  auto channel = std::make_unique<MemoryChannel>(MemoryChannel::Faults{});
  MemoryChannel *bytes = channel.get();
  engine.SetOutputChannel(std::move(channel));
  EXPECT_TRUE(engine.OpenPrinter(-1, "job", ""));
  engine.StartDoc();
  std::mt19937 content(static_cast<std::uint32_t>(j.width * 31 + j.inkSet));
  std::mt19937 junk(99);
  TRasterBuffers &b = *engine.Buffers;
  std::vector<std::unique_ptr<FillPlace>> places;
  for (int i = 0; i < fillPlaces; ++i) {
    places.push_back(std::make_unique<FillPlace>());
    places.back()->width = j.width;
    for (auto &row : places.back()->planes) row.assign(static_cast<std::size_t>(j.width), 0);
  }
  int rowNumber = 0;
  for (int pass = 1; pass <= j.passes; ++pass) {
    engine.SetScreenAngles(j.angles);
    engine.StartPage();
    for (int y = 0; y < j.rowsPerPass; ++y, ++rowNumber) {
      if (rowNumber == j.singleRibbonAt) engine.ForceSingleRibbon(2);
      const std::uint32_t read = engine.PlanesRead(b);
      FillPlace *place = places.empty() ? nullptr : places[rowNumber % places.size()].get();
      if (place != nullptr) {
        if (!engine.FillsDoneThrough(place->lastUse)) engine.FinishRows();
        EXPECT_EQ(place->pending.load(), 0) << "a place handed on while filled, row " << rowNumber;
      }
      for (int p = 0; p < b.PlaneCount; ++p) {
        for (std::int32_t x = 0; x < j.width; ++x) {
          // Smooth tones with texture, so every level and many errors occur.
          const auto tone =
              static_cast<std::uint8_t>((x * 7 + p * 40 + y * 3) % 256 ^ (content() % 24));
          const auto noise = static_cast<std::uint8_t>(junk());
          if (place != nullptr) {
            place->planes[static_cast<std::size_t>(p)][static_cast<std::size_t>(x)] = tone;
            b.PlaneRows[p][x] = noise;
          } else {
            b.PlaneRows[p][x] = everyPlane || (read >> p & 1u) != 0 ? tone : noise;
          }
        }
      }
      b.Direction = -b.Direction;
      b.Row = y;
      if (place != nullptr) {
        const std::uint32_t planes = b.PlaneCount >= 32 ? ~0u : (1u << b.PlaneCount) - 1u;
        place->pending = std::popcount(read & planes);
        engine.PrintRow(b, TPrintEngine_Multi::PlaneFiller{&FillFromPlace, place});
        place->lastUse = engine.LastFilledRow();
      } else {
        engine.PrintRow(b);
      }
    }
    engine.EndPage();
  }
  engine.EndDoc();
  for (const auto &place : places) EXPECT_EQ(place->pending.load(), 0) << "fills lost";
  engine.ClosePrinter();
  int matrix = -1;
  for (int c = 0; c < kScreenChannels; ++c) {
    const auto &block = h.MultiScreens[static_cast<std::size_t>(c)].Block;
    if (block && block->data() == h.CurrentMatrix) matrix = c;
  }
  return {std::vector<std::uint8_t>(bytes->Bytes().begin(), bytes->Bytes().end()),
          h.Rng.Seed,
          h.PhaseX,
          h.PhaseY,
          h.MatrixWidth,
          h.MatrixHeight,
          matrix,
          h.ActivePair};
}

// The halftone state a job leaves (its noise table, level tables and pair,
// its screens), put back when a test ends however it ends: the tests of one
// binary share it, and a later test must not halftone with this noise.
class HalftoneScope {
 public:
  HalftoneScope()
      : noise_(Halftone().NoiseTable),
        noiseLevel_(Halftone().NoiseLevel),
        plain_(Halftone().PlainLevels),
        split_(Halftone().SplitLevels),
        pair_(Halftone().ActivePair) {}
  ~HalftoneScope() {
    HalftoneState &h = Halftone();
    h.NoiseTable = noise_;
    h.NoiseLevel = noiseLevel_;
    h.PlainLevels = plain_;
    h.SplitLevels = split_;
    h.ActivePair = pair_;
    ResetScreens();
  }
  HalftoneScope(const HalftoneScope &) = delete;
  HalftoneScope &operator=(const HalftoneScope &) = delete;

 private:
  std::array<std::int32_t, 256> noise_;
  std::int32_t noiseLevel_;
  LevelTables plain_, split_;
  LevelPair pair_;
};

TEST(PrintRowSent, RandomJobsGiveThePlainFormsStreamAndState) {
  const HalftoneScope halftone;
  kvtest::TempDir dir;
  WriteMultiScreens(dir.path());
  ScreenSearch search;
  search.DataDir = dir.path();
  std::mt19937 g(2024);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  for (int round = 0; round < 120; ++round) {
    JobShape j{};
    j.inkSet = pick(0, 5);
    j.method = pick(0, 5);
    j.dotStyle = pick(0, 1) != 0 ? 3 : 0;
    j.width = pick(0, 3) == 0 ? pick(1, 12) : pick(13, 400);
    j.rowsPerPass = pick(1, 9);
    // Sometimes more passes than the ink set has planes.
    j.passes = pick(1, 9);
    j.noise = pick(0, 3) == 0 ? 0 : pick(1, 40);
    for (double &a : j.angles) a = pick(0, 4) == 0 ? 0.0 : pick(-10, 100) * 1.0;
    j.singleRibbonAt = pick(0, 4) == 0 ? pick(0, j.passes * j.rowsPerPass) : -1;
    const auto seed = static_cast<std::uint32_t>(g());
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ": ink set " << j.inkSet << ", method " << j.method
                 << ", dot style " << j.dotStyle << ", width " << j.width << ", " << j.rowsPerPass
                 << " rows x " << j.passes << " passes, noise " << j.noise << ", single ribbon at "
                 << j.singleRibbonAt);
    const Outcome plain = RunJob(j, search, true, seed);
    // On this thread alone, and with the carried planes on 1 to 4 workers.
    const Outcome sent = RunJob(j, search, false, seed, 1 + round % 5);
    const auto mismatch = std::mismatch(sent.stream.begin(), sent.stream.end(),
                                        plain.stream.begin(), plain.stream.end());
    ASSERT_TRUE(sent.stream == plain.stream)
        << "streams of " << sent.stream.size() << " and " << plain.stream.size()
        << " bytes differ from byte " << (mismatch.first - sent.stream.begin());
    EXPECT_EQ(sent.seed, plain.seed);
    EXPECT_EQ(sent.phaseX, plain.phaseX);
    EXPECT_EQ(sent.phaseY, plain.phaseY);
    EXPECT_EQ(sent.matrixWidth, plain.matrixWidth);
    EXPECT_EQ(sent.matrixHeight, plain.matrixHeight);
    EXPECT_EQ(sent.matrix, plain.matrix);
    EXPECT_EQ(sent.pair, plain.pair);
  }
  ResetScreens();
}

// Passes long enough to fill every worker's rows many times over, so rows
// wait for a free place and are written while others are still being
// finished, on as many as eight row threads.
TEST(PrintRowSent, LongPassesOnManyRowThreadsGiveThePlainFormsStream) {
  const HalftoneScope halftone;
  kvtest::TempDir dir;
  WriteMultiScreens(dir.path());
  ScreenSearch search;
  search.DataDir = dir.path();
  std::mt19937 g(77);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  for (int round = 0; round < 24; ++round) {
    JobShape j{};
    j.inkSet = pick(0, 5);
    // Diffusion and the screens, with the masked and the wrapped lookups.
    j.method = round % 3 == 0 ? 0 : pick(1, 5);
    j.dotStyle = pick(0, 1) != 0 ? 3 : 0;
    j.width = pick(9, 300);
    j.rowsPerPass = pick(20, 70);
    j.passes = pick(1, 9);
    j.noise = pick(0, 40);
    for (double &a : j.angles) a = pick(0, 3) == 0 ? 0.0 : pick(-10, 100) * 1.0;
    j.singleRibbonAt = pick(0, 3) == 0 ? pick(0, j.passes * j.rowsPerPass) : -1;
    const int threads = 2 + round % 7;
    const auto seed = static_cast<std::uint32_t>(g());
    SCOPED_TRACE(testing::Message() << "round " << round << ": ink set " << j.inkSet << ", method "
                                    << j.method << ", width " << j.width << ", " << j.rowsPerPass
                                    << " rows x " << j.passes << " passes, single ribbon at "
                                    << j.singleRibbonAt << ", " << threads << " row threads");
    const Outcome plain = RunJob(j, search, true, seed);
    const Outcome sent = RunJob(j, search, false, seed, threads);
    ASSERT_TRUE(sent.stream == plain.stream)
        << "streams of " << sent.stream.size() << " and " << plain.stream.size() << " bytes";
    EXPECT_EQ(sent.seed, plain.seed);
    EXPECT_EQ(sent.phaseY, plain.phaseY);
  }
  ResetScreens();
}

// Rows given as fillers: each plane is filled by the thread that halftones
// it (for diffusion the sent plane's worker, the carrying workers and a fill
// stage ahead of them). From a ring of one to many places, so that a place
// comes round again while rows from it are still on the workers.
TEST(PrintRowSent, RowsGivenAsFillersGiveThePlainFormsStream) {
  const HalftoneScope halftone;
  kvtest::TempDir dir;
  WriteMultiScreens(dir.path());
  ScreenSearch search;
  search.DataDir = dir.path();
  std::mt19937 g(4711);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(g); };
  const int threadCounts[] = {1, 2, 3, 4, 8};
  const int placeCounts[] = {1, 2, 5, 64};
  for (int round = 0; round < 30; ++round) {
    JobShape j{};
    // Every ink set, light-ink splits among them; mostly diffusion.
    j.inkSet = round % 6;
    j.method = round % 5 == 4 ? pick(1, 5) : 0;
    j.dotStyle = pick(0, 1) != 0 ? 3 : 0;
    j.width = pick(0, 4) == 0 ? pick(1, 12) : pick(13, 300);
    j.rowsPerPass = pick(1, 3) == 1 ? pick(1, 5) : pick(20, 80);
    j.passes = pick(1, 9);
    j.noise = pick(0, 40);
    for (double &a : j.angles) a = pick(0, 3) == 0 ? 0.0 : pick(-10, 100) * 1.0;
    j.singleRibbonAt = pick(0, 4) == 0 ? pick(0, j.passes * j.rowsPerPass) : -1;
    const int threads = threadCounts[round % 5];
    const int places = placeCounts[pick(0, 3)];
    const auto seed = static_cast<std::uint32_t>(g());
    SCOPED_TRACE(testing::Message()
                 << "round " << round << ": ink set " << j.inkSet << ", method " << j.method
                 << ", width " << j.width << ", " << j.rowsPerPass << " rows x " << j.passes
                 << " passes, single ribbon at " << j.singleRibbonAt << ", " << threads
                 << " row threads, " << places << " places");
    const Outcome plain = RunJob(j, search, true, seed);
    const Outcome filled = RunJob(j, search, false, seed, threads, places);
    ASSERT_TRUE(filled.stream == plain.stream)
        << "streams of " << filled.stream.size() << " and " << plain.stream.size() << " bytes";
    EXPECT_EQ(filled.seed, plain.seed);
    EXPECT_EQ(filled.phaseY, plain.phaseY);
  }
  ResetScreens();
}

TEST(PrintRowSent, APassNeedsItsPlaneAndDiffusionEveryPlaneStillToCome) {
  const std::array<std::int32_t, 8> order = {3, 2, 1, 0, 4, 5, 6, 7};
  const std::array<std::int32_t, 8> order1 = {3, 4, 5, 2, 1, 0, 6, 7};
  struct Case {
    std::int32_t inkSet, planeCount;
    std::array<std::int32_t, 8> printOrder;
    std::int32_t pass, sent;
    bool single, diffusion;
    std::uint32_t planes;
  } cases[] = {
      // Screens: the sent plane alone, or the split plane its dots come from.
      {0, 4, order, 1, 3, false, false, 0b1000},
      {0, 4, order, 5, -1, false, false, 0},
      {2, 6, order, 5, 4, false, false, 0b10},
      {4, 8, order, 8, 7, false, false, 0b100},
      {3, 8, order, 2, 2, false, false, 0b100},
      // Diffusion: this pass's plane and every later one, and always plane 0.
      {0, 4, order, 1, 3, false, true, 0b1111},
      {0, 4, order, 3, 1, false, true, 0b0011},
      {0, 4, order, 4, 0, false, true, 0b0001},
      {0, 4, order, 5, -1, false, true, 0b0001},
      {0, 4, order, 0, -1, false, true, 0b1111},
      {1, 6, order1, 4, 2, false, true, 0b000111},
      {2, 6, order, 5, 4, false, true, 0b000111},
      {4, 8, order, 6, 5, false, true, 0b00000111},
      // A single ribbon sends plane 0 and needs nothing else.
      {0, 4, order, 1, 0, true, true, 0b0001},
      {5, 8, order, 1, 0, true, false, 0b0001},
  };
  for (const auto &c : cases) {
    device::PassPlanes p;
    p.inkSet = c.inkSet;
    p.planeCount = c.planeCount;
    p.printOrder = c.printOrder;
    p.pass = c.pass;
    p.sentPlane = c.sent;
    p.singleRibbon = c.single;
    p.diffusion = c.diffusion;
    EXPECT_EQ(device::PlanesToHalftone(p), c.planes)
        << "ink set " << c.inkSet << " pass " << c.pass << (c.diffusion ? " diffusion" : "");
  }
}

}  // namespace
}  // namespace kv

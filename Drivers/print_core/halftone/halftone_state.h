#pragma once
// Everything the halftoning routines share: the random generator, the noise
// table, the level tables, the threshold matrices and the screen phases. It
// is global because the job's engine and the settings dialog's preview engine
// both halftone through it (never at the same time: the dialog is modal).
// Routines take the state explicitly so tests can use a fresh one; the
// engine's calls go to the one instance behind Halftone().
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Drivers/print_core/halftone/random.h"

namespace kv {

// A threshold matrix is always a 256 x 256 block; element (u, v) is byte
// u * 256 + v, and only u below the width and v below the height is used.
inline constexpr int kMatrixSide = 256;
inline constexpr std::size_t kMatrixBytes = 65536;
inline constexpr int kScreenChannels = 8;
// Width and height an empty multi-screen entry reports.
inline constexpr std::int32_t kEmptyScreenSide = 255;

using ThresholdMatrix = std::array<std::uint8_t, kMatrixBytes>;

// One pair of level tables, indexed by a device value (255 = no ink).
struct LevelTables {
  std::array<std::int32_t, 256> LevelDots{};
  std::array<std::int32_t, 256> LevelValue{};
};

// Which pair the row routines read: plain planes or planes that are split
// into light and dark inks after halftoning.
enum class LevelPair { Plain, Split };

struct MultiScreen {
  std::unique_ptr<ThresholdMatrix> Block;  // none when empty
  std::int32_t Width = kEmptyScreenSide;
  std::int32_t Height = kEmptyScreenSide;
};

struct HalftoneState {
  // Builds the state the library has right after loading: noise 2, no
  // multi-screens, the Bayer matrix current, phases 0, the plain pair in its
  // one-level screen form and the split pair all zero.
  HalftoneState();
  // CurrentMatrix may point into this object, so it stays where it is.
  HalftoneState(const HalftoneState &) = delete;
  HalftoneState &operator=(const HalftoneState &) = delete;

  RandomGenerator Rng;  // the library's only generator, never reseeded

  std::array<std::int32_t, 256> NoiseTable{};
  std::int32_t NoiseLevel = 0;  // the amount the table was last filled for

  LevelTables PlainLevels;
  LevelTables SplitLevels;
  LevelPair ActivePair = LevelPair::Plain;

  // The block the loaders write; CurrentMatrix points at it or at the block
  // of a multi-screen entry the engine selected for the plane it prints.
  ThresholdMatrix MatrixBlock{};
  const std::uint8_t *CurrentMatrix = MatrixBlock.data();
  std::int32_t MatrixWidth = 0;
  std::int32_t MatrixHeight = 0;

  std::array<MultiScreen, kScreenChannels> MultiScreens;

  // The current plane's screen phases, 16.16 fixed point, published by the
  // engine before each plane row: PhaseX is the phase the sine step
  // advances, PhaseY the one the cosine step advances.
  std::int32_t PhaseX = 0;
  std::int32_t PhaseY = 0;

  const LevelTables &Levels() const {
    return ActivePair == LevelPair::Split ? SplitLevels : PlainLevels;
  }
};

// The process-wide halftoning state, created on first use.
HalftoneState &Halftone();

}  // namespace kv

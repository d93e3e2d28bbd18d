/*
 * Fills a halftone state with the threshold matrices of a method and switches between them.
 * LoadScreens resets first and then overwrites the state's own block, or for the multi-custom
 * method also fills one owned block per channel. CurrentMatrix is a plain pointer into one of
 * these blocks, so the choice made by SelectMultiScreen holds only until the next reset. The forms
 * without a state work on the one from Halftone().
 */
#include "Drivers/print_core/halftone/screens.h"

#include <memory>

#include "Drivers/print_core/halftone/bayer.h"
#include "Drivers/print_core/halftone/builtin_screens.h"
#include "Drivers/print_core/halftone/halftone_method.h"
#include "Drivers/print_core/halftone/halftone_state.h"
#include "Drivers/print_core/halftone/screen_file.h"

namespace kv {
namespace {

void ReadBuiltin(std::string_view resource, ThresholdMatrix &block, std::int32_t &width,
                 std::int32_t &height) {
  // The built-in images always parse; their tests hold them to that.
  ParseScreen(BuiltinScreen(resource), block, width, height);
}

void ReadUserScreen(const std::filesystem::path &path, ThresholdMatrix &block, std::int32_t &width,
                    std::int32_t &height) {
  // An empty path goes straight to the fallback without trying a file; the built-in screen then
  // sets the block and both sides.
  if (path.empty() || !ReadScreenFile(path, block, width, height)) {
    ReadBuiltin(kFineDither1Resource, block, width, height);
  }
}

}  // namespace

void ResetScreens(HalftoneState &state) {
  // Assigning an empty entry frees its block, so SelectMultiScreen returns false until LoadScreens
  // fills the channels again.
  for (auto &screen : state.MultiScreens) screen = MultiScreen{};
  // The engine may have pointed CurrentMatrix at a multi-screen block that
  // was just freed; the Bayer matrix goes into the state's own block.
  state.CurrentMatrix = state.MatrixBlock.data();
  WriteBayerMatrix(state.MatrixBlock);
  state.MatrixWidth = kBayerSide;
  state.MatrixHeight = kBayerSide;
  state.PhaseX = 0;
  state.PhaseY = 0;
}

void ResetScreens() {
  ResetScreens(Halftone());
}

void LoadScreens(HalftoneState &state, std::int32_t method, const ScreenSearch &search) {
  ResetScreens(state);
  // Methods that load nothing keep the Bayer matrix from the reset.
  switch (NormalizeDitherMethod(method)) {
    case kErrorDiffusion:
    case kBayerScreen:
      break;
    case kDispersedDotScreen:
      ReadBuiltin(kFineDitherResource, state.MatrixBlock, state.MatrixWidth, state.MatrixHeight);
      break;
    case kClusteredDotScreen:
      ReadBuiltin(kFineDither2Resource, state.MatrixBlock, state.MatrixWidth, state.MatrixHeight);
      break;
    case kCustomScreen:
      ReadUserScreen(CustomScreenPath(search), state.MatrixBlock, state.MatrixWidth,
                     state.MatrixHeight);
      break;
    case kMultiCustomScreen:
      for (std::int32_t c = 0; c < kScreenChannels; ++c) {
        auto &screen = state.MultiScreens[static_cast<std::size_t>(c)];
        screen.Block = std::make_unique<ThresholdMatrix>();
        ReadUserScreen(MultiScreenPath(search, c), *screen.Block, screen.Width, screen.Height);
      }
      // CurrentMatrix still points at MatrixBlock after the reset, so channel 0 is copied there;
      // the sides must follow, since the copy doesn't carry them.
      state.MatrixBlock = *state.MultiScreens[0].Block;
      state.MatrixWidth = state.MultiScreens[0].Width;
      state.MatrixHeight = state.MultiScreens[0].Height;
      break;
  }
}

void LoadScreens(std::int32_t method, const ScreenSearch &search) {
  LoadScreens(Halftone(), method, search);
}

// Only repoints CurrentMatrix and copies the sides; no matrix data moves and the phases stay.
bool SelectMultiScreen(HalftoneState &state, std::int32_t channel) {
  if (channel < 0 || channel >= kScreenChannels) return false;
  const auto &screen = state.MultiScreens[static_cast<std::size_t>(channel)];
  if (!screen.Block) return false;
  state.CurrentMatrix = screen.Block->data();
  state.MatrixWidth = screen.Width;
  state.MatrixHeight = screen.Height;
  return true;
}

bool SelectMultiScreen(std::int32_t channel) {
  return SelectMultiScreen(Halftone(), channel);
}

// Also replaces the advance that StartScreenRow left in PhaseY, so it belongs before the row it is
// meant for.
void SetScreenPhases(HalftoneState &state, std::int32_t phaseA, std::int32_t phaseB) {
  state.PhaseX = phaseA;
  state.PhaseY = phaseB;
}

void SetScreenPhases(std::int32_t phaseA, std::int32_t phaseB) {
  SetScreenPhases(Halftone(), phaseA, phaseB);
}

}  // namespace kv

#pragma once
// Pictures of a black generation setting: the editor's graph and the
// settings dialog's smaller preview. Both show the curve and, for every
// black level, the inks the conversion gives.
#include <array>

#include "Drivers/Gamut/colour/blackgen/blackgen_state.h"
#include "Drivers/platform/ui/window_model.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

using BlackGenTables = std::array<gamut::Table256, gamut::kBlackGenTableCount>;

// Identity tables: what a profile without its own "Black Generation" gives.
BlackGenTables IdentityBlackGenTables();
// The engine's loaded tables, or the identity while none are loaded.
BlackGenTables BlackGenTablesInUse();

struct InkAmounts {
  int cyan, magenta, yellow, black;  // 0..255, 255 = full ink
};

// The inks for the black channel's complement j (0..255): the curve's share
// of the black, a = round(curve(j / 255) x (255 - j)), goes through the
// neutral conversion; the rest of the black stays black.
InkAmounts ConvertedInks(const TBlackGenSettings &settings, const BlackGenTables &tables, int j);

inline constexpr int kGraphWidth = 255;
inline constexpr int kGraphHeight = 256;
// The editor's graph (255 x 256).
ui::Picture BlackGenGraph(const TBlackGenSettings &settings, const BlackGenTables &tables);

// The GCR page's preview at any size, of the given setting (the dialog
// passes CurrentBlackGen).
ui::Picture BlackGenPreviewBitmap(const TBlackGenSettings &settings, const BlackGenTables &tables,
                                  int width, int height);

}  // namespace kv::dialogs

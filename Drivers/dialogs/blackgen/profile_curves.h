#pragma once
// The 150 x 150 picture of a profile's ink curves for the profile pages.
#include <string_view>

#include "Drivers/platform/ui/window_model.h"

namespace kv::dialogs {

inline constexpr int kProfileCurvesSide = 150;

// Loads the profile without its table, draws its green, orange, yellow,
// magenta, cyan and black curves and the identity over a grid of tenths,
// and frees the profile again.
ui::Picture ProfileCurvesBitmap(std::string_view profilePath);

}  // namespace kv::dialogs

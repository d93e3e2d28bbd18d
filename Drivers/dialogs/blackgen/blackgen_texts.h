#pragma once
// The numbers of the black generation editor and the GCR page as text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vantor_tx40.h"

namespace kv::dialogs {

// The editor shows MaxInk (255 per 100 %) as a percentage 100..400 with one
// decimal: 1020 -> "400.0", 900 -> "352.9".
inline constexpr double kMaxInkPercentMin = 100.0;
inline constexpr double kMaxInkPercentMax = 400.0;
std::string MaxInkPercentText(std::int32_t maxInk);
// round(percent x 2.55): "352.9" -> 900. nullopt for text that is not a
// number or lies outside 100..400.
std::optional<std::int32_t> MaxInkFromPercent(std::string_view text);

// The GCR graph's hint: "Data: 0.00 , 0.00 , 1.00 ,1.00 Limit: 1020 Mode: 1".
std::string GcrHint(const TBlackGenSettings &settings);

// The editor's status bar while the mouse is over graph pixel (x, y):
// "Black Channel Value: 100.00%  Ink Value: 50.20%".
std::string GraphStatusText(int x, int y);
inline constexpr std::string_view kGraphIdleStatus = "Black Generation Module V1.0";

}  // namespace kv::dialogs

#pragma once
// Part of the colour engine's state: black generation parameters, ink limit and curves in use.
#include <array>
#include <cstdint>
#include <optional>

#include "vantor_tx40.h"

namespace kv::gamut {

// One 256-entry byte table (a curve or a black generation table).
using Table256 = std::array<std::uint8_t, 256>;

// Curve tables in ink order.
enum CurveIndex : int {
  kCurveBlack,
  kCurveCyan,
  kCurveMagenta,
  kCurveYellow,
  kCurveOrange,
  kCurveGreen,
  kCurveRed,
  kCurveBlue,
  kCurveCount
};

// Black generation tables: per ink, the table to the darkness scale and back.
enum BlackGenTableIndex : int {
  kKrToL,  // "KR_TO_L"
  kLToKr,  // "L_TO_KR"
  kCrToL,  // "CR_TO_L"
  kLToCr,  // "L_TO_CR"
  kMrToL,  // "MR_TO_L"
  kLToMr,  // "L_TO_MR"
  kYrToL,  // "YR_TO_L"
  kLToYr,  // "L_TO_YR"
  kBlackGenTableCount
};

struct BlackGenState {
  // The black generation and ink-limit record in use.
  TBlackGenSettings CurrentBlackGen{0.0, 0.5, 1.0, 1.0, 1020, 1};

  // Present between LoadCurves and FreeProfile. Held inline (no allocation),
  // so "free" empties the optional and readers check presence.
  std::optional<std::array<Table256, kCurveCount>> CurveTables;
  std::optional<std::array<Table256, kBlackGenTableCount>> BlackGenTables;
};

}  // namespace kv::gamut

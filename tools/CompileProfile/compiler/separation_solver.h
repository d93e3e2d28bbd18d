#pragma once
// Inverts the separation model: for a wanted media-relative L*a*b* colour,
// the ink amounts whose predicted colour is nearest to it.
//
// Four inks for three colour coordinates leave one degree of freedom. It is
// closed with a black rule: of all separations that print the colour, take
// the one with the most black (full grey-component replacement). The driver's
// black generation later turns as much of that black back into cyan, magenta
// and yellow as the profile's settings ask for, so the table itself carries
// the black-heaviest separation. Colours the printer cannot reach get the
// separation of the nearest printable colour (CIE 1976 distance).
#include <array>
#include <optional>
#include <vector>

#include "tools/CompileProfile/compiler/separation_model.h"

namespace kv::compiler {

// Below this distance a colour counts as printable.
inline constexpr double kInGamutDeltaE = 0.05;

struct InkLimits {
  InkAmounts lo{0.0, 0.0, 0.0, 0.0};
  InkAmounts hi{1.0, 1.0, 1.0, 1.0};
  double maxTotal = 4.0;  // sum of the four amounts (1 per 100 %)
};

struct Separation {
  InkAmounts inks{};
  Vec3 lab{};            // predicted colour of inks
  double deltaE = 1e30;  // to the wanted colour
};

class SeparationSolver {
 public:
  // maxTotal: total ink limit of the table, 1 per 100 % (1 ... 4).
  SeparationSolver(const SeparationModel &model, double maxTotal);

  const SeparationModel &Model() const { return model_; }
  double MaxTotal() const { return maxTotal_; }

  // The black-rule separation of target. hint (the separation of a
  // neighbouring colour) is tried as a further starting point.
  Separation Separate(const Vec3 &target, const InkAmounts *hint = nullptr) const;

  // Nearest printable colour within limits, by a bounded Levenberg-Marquardt
  // descent from start (a local search: the caller picks good starts).
  Separation Nearest(const Vec3 &target, const InkAmounts &start, const InkLimits &limits) const;

  // Nearest from the best coarse starting points (global within the limits).
  Separation NearestGlobal(const Vec3 &target, const InkLimits &limits,
                           const InkAmounts *hint = nullptr) const;

  InkLimits FullLimits() const;

 private:
  Separation MostBlack(const Vec3 &target, const Separation &found) const;

  const SeparationModel &model_;
  double maxTotal_;
  // Coarse samples of the ink space and their colours, for starting points.
  std::vector<InkAmounts> sampleInks_;
  std::vector<float> sampleL_, sampleA_, sampleB_;
};

// Puts x inside the box of limits and under its total (Euclidean projection).
InkAmounts ProjectToLimits(const InkAmounts &x, const InkLimits &limits);

}  // namespace kv::compiler

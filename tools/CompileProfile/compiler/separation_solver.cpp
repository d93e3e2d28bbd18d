/*
 * Finds ink amounts for a wanted Lab colour by descending on the error of the predicted colour.
 * The constructor runs a coarse grid of ink mixes through the model once, and later calls only
 * read it. Separate descends from the hint first, falls back to the grid search in NearestGlobal,
 * and hands a printable result to MostBlack, which raises black as far as the colour still prints.
 * They all descend through Nearest, which keeps its trials inside the limits with ProjectToLimits.
 * The model is held by reference and must outlive the solver.
 */
#include "tools/CompileProfile/compiler/separation_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::compiler {
namespace {

// Seven levels for each of four inks give 2401 mixes before the total limit removes some.
constexpr int kCoarseLevels = 7;  // per ink: 0, 1/6, ..., 1
constexpr int kMaxIterations = 80;
constexpr int kBlackBisections = 12;  // 1/4096 of full black: far below one table step
constexpr double kBoundEpsilon = 1e-12;

double SumOf(const InkAmounts &x) {
  return x[0] + x[1] + x[2] + x[3];
}

double Cost(const Vec3 &lab, const Vec3 &target) {
  double d0 = lab[0] - target[0], d1 = lab[1] - target[1], d2 = lab[2] - target[2];
  return d0 * d0 + d1 * d1 + d2 * d2;
}

// Solves the symmetric positive system a*x = b of size n in place (Gaussian
// elimination with partial pivoting); false when singular.
bool SolveSmall(std::array<std::array<double, 4>, 4> a, std::array<double, 4> b, int n,
                std::array<double, 4> &x) {
  for (int c = 0; c < n; ++c) {
    int p = c;
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    // The negated test makes a NaN pivot count as singular too.
    if (!(std::fabs(a[p][c]) > 1e-300)) return false;
    std::swap(a[p], a[c]);
    std::swap(b[p], b[c]);
    for (int r = c + 1; r < n; ++r) {
      double f = a[r][c] / a[c][c];
      for (int k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    double s = b[r];
    for (int k = r + 1; k < n; ++k) s -= a[r][k] * x[k];
    x[r] = s / a[r][r];
  }
  return true;
}

}  // namespace

// Amounts that are not finite start at their lower limit. With limits 0 to 1 and a total of 3,
// {0.5, 1, 1, 1} sums to 3.5, so tau becomes 0.125 and the result is {0.375, 0.875, 0.875, 0.875}.
InkAmounts ProjectToLimits(const InkAmounts &x, const InkLimits &limits) {
  InkAmounts y;
  for (int i = 0; i < kSeparationInks; ++i) {
    double v = std::isfinite(x[i]) ? x[i] : limits.lo[i];
    y[i] = std::clamp(v, limits.lo[i], limits.hi[i]);
  }
  if (SumOf(y) <= limits.maxTotal) return y;
  // Lower limits that already fill the total leave nothing to shift, and they take precedence over
  // it.
  if (SumOf(limits.lo) >= limits.maxTotal) return limits.lo;
  // Shift every amount down by the same tau (each stopping at its lower
  // limit) until the total fits: the Euclidean projection onto the face.
  double lo = 0.0, hi = 0.0;
  // At this shift every amount sits on its lower limit, and that sum is known to be below the
  // total, so hi begins on the side that fits.
  for (int i = 0; i < kSeparationInks; ++i) hi = std::max(hi, y[i] - limits.lo[i]);
  for (int it = 0; it < 60; ++it) {
    double tau = 0.5 * (lo + hi), s = 0.0;
    for (int i = 0; i < kSeparationInks; ++i) s += std::max(y[i] - tau, limits.lo[i]);
    (s > limits.maxTotal ? lo : hi) = tau;
  }
  InkAmounts z;
  // hi is the end of the interval whose sum fits; lo could leave the result just above the total.
  for (int i = 0; i < kSeparationInks; ++i) z[i] = std::max(y[i] - hi, limits.lo[i]);
  return z;
}

SeparationSolver::SeparationSolver(const SeparationModel &model, double maxTotal)
    : model_(model), maxTotal_(std::clamp(maxTotal, 1.0, 4.0)) {
  for (int k = 0; k < kCoarseLevels; ++k)
    for (int c = 0; c < kCoarseLevels; ++c)
      for (int m = 0; m < kCoarseLevels; ++m)
        for (int y = 0; y < kCoarseLevels; ++y) {
          constexpr double step = 1.0 / (kCoarseLevels - 1);
          InkAmounts x{k * step, c * step, m * step, y * step};
          // The slack keeps mixes whose sum equals the limit but rounds slightly above it.
          if (SumOf(x) > maxTotal_ + 1e-9) continue;
          Vec3 lab = model_.Lab(x);
          // The four vectors share one index. Single precision is enough because the samples only
          // rank starting points; Nearest computes the colour again.
          sampleInks_.push_back(x);
          sampleL_.push_back(static_cast<float>(lab[0]));
          sampleA_.push_back(static_cast<float>(lab[1]));
          sampleB_.push_back(static_cast<float>(lab[2]));
        }
}

InkLimits SeparationSolver::FullLimits() const {
  InkLimits l;
  l.maxTotal = maxTotal_;
  return l;
}

// A trial is taken only if it lowers the squared distance, so the result is no farther from target
// than the projected start. lambda carries over between iterations: it shrinks after a success,
// which brings the steps close to plain Gauss-Newton, and grows after a failure, which makes them
// shorter.
Separation SeparationSolver::Nearest(const Vec3 &target, const InkAmounts &start,
                                     const InkLimits &limits) const {
  InkAmounts x = ProjectToLimits(start, limits);
  std::array<Vec3, kSeparationInks> d{};
  Vec3 lab = model_.Lab(x, d);
  double cost = Cost(lab, target);
  double lambda = 1e-3;
  // cost is a squared distance, so 1e-12 stops the descent at a distance of 1e-6.
  for (int it = 0; it < kMaxIterations && cost > 1e-12; ++it) {
    Vec3 r{lab[0] - target[0], lab[1] - target[1], lab[2] - target[2]};
    std::array<double, 4> g{};
    std::array<std::array<double, 4>, 4> h{};
    // g is half the gradient of cost, and h is the Gauss-Newton approximation of half its Hessian.
    for (int i = 0; i < kSeparationInks; ++i) {
      g[i] = d[i][0] * r[0] + d[i][1] * r[1] + d[i][2] * r[2];
      for (int j = 0; j < kSeparationInks; ++j)
        h[i][j] = d[i][0] * d[j][0] + d[i][1] * d[j][1] + d[i][2] * d[j][2];
    }
    // Amounts held at a limit that the descent would push further out stay
    // there; the rest take a damped Gauss-Newton step.
    std::array<int, 4> freeIdx{};
    int n = 0;
    for (int i = 0; i < kSeparationInks; ++i) {
      // An ink whose limits coincide, such as the black fixed by MostBlack, must stay out of the
      // system.
      if (limits.hi[i] - limits.lo[i] <= kBoundEpsilon) continue;
      if (x[i] <= limits.lo[i] + kBoundEpsilon && g[i] > 0.0) continue;
      if (x[i] >= limits.hi[i] - kBoundEpsilon && g[i] < 0.0) continue;
      freeIdx[n++] = i;
    }
    if (n == 0) break;
    bool accepted = false;
    while (lambda < 1e10) {
      std::array<std::array<double, 4>, 4> a{};
      std::array<double, 4> b{}, step{};
      for (int p = 0; p < n; ++p) {
        for (int q = 0; q < n; ++q) a[p][q] = h[freeIdx[p]][freeIdx[q]];
        // Three colour coordinates give h a rank of at most 3, so with four free inks it is
        // singular without damping. The 1e-6 keeps the diagonal positive even for an ink with zero
        // slope.
        a[p][p] += lambda * (h[freeIdx[p]][freeIdx[p]] + 1e-6);
        b[p] = -g[freeIdx[p]];
      }
      if (!SolveSmall(a, b, n, step)) {
        lambda *= 10.0;
        continue;
      }
      InkAmounts trial = x;
      for (int p = 0; p < n; ++p) trial[freeIdx[p]] += step[p];
      trial = ProjectToLimits(trial, limits);
      std::array<Vec3, kSeparationInks> dt{};
      Vec3 labT = model_.Lab(trial, dt);
      double costT = Cost(labT, target);
      if (costT < cost) {
        // Measured after the projection, since a limit may have cut the step short.
        double moved = 0.0;
        for (int i = 0; i < kSeparationInks; ++i)
          moved = std::max(moved, std::fabs(trial[i] - x[i]));
        x = trial;
        lab = labT;
        d = dt;
        double gain = cost - costT;
        cost = costT;
        lambda = std::max(lambda * 0.3, 1e-9);
        // The better trial is kept in either case; a tiny move or gain only ends the descent.
        accepted = moved > 1e-11 && gain > 1e-14 * (1.0 + cost);
        break;
      }
      lambda *= 5.0;
    }
    if (!accepted) break;
  }
  Separation s;
  s.inks = x;
  s.lab = lab;
  s.deltaE = std::sqrt(cost);
  return s;
}

Separation SeparationSolver::NearestGlobal(const Vec3 &target, const InkLimits &limits,
                                           const InkAmounts *hint) const {
  // The two nearest coarse samples that respect the limits (all samples,
  // projected, when none does) serve as starting points.
  auto within = [&](const InkAmounts &x) {
    for (int i = 0; i < kSeparationInks; ++i)
      if (x[i] < limits.lo[i] - 1e-9 || x[i] > limits.hi[i] + 1e-9) return false;
    return SumOf(x) <= limits.maxTotal + 1e-9;
  };
  const float tl = static_cast<float>(target[0]), ta = static_cast<float>(target[1]),
              tb = static_cast<float>(target[2]);
  std::size_t best[2] = {std::size_t(-1), std::size_t(-1)};
  float bestD[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  // The second pass drops the limit test and runs only if the first found nothing. Black fixed at
  // 0.25, for example, matches no sample, because the levels are sixths.
  for (int pass = 0; pass < 2 && best[0] == std::size_t(-1); ++pass) {
    for (std::size_t s = 0; s < sampleInks_.size(); ++s) {
      float dl = sampleL_[s] - tl, da = sampleA_[s] - ta, db = sampleB_[s] - tb;
      float dist = dl * dl + da * da + db * db;
      if (dist >= bestD[1]) continue;
      if (pass == 0 && !within(sampleInks_[s])) continue;
      // Squared distances 9, 4, 6 in turn leave the pair at (9, none), (4, 9) and (4, 6), so
      // bestD[1] stays the larger one and can serve as the cut-off above.
      if (dist < bestD[0]) {
        best[1] = best[0];
        bestD[1] = bestD[0];
        best[0] = s;
        bestD[0] = dist;
      } else {
        best[1] = s;
        bestD[1] = dist;
      }
    }
  }
  Separation result;
  for (std::size_t b : best) {
    if (b == std::size_t(-1)) continue;
    Separation s = Nearest(target, sampleInks_[b], limits);
    if (s.deltaE < result.deltaE) result = s;
    if (result.deltaE < 1e-6) return result;
  }
  if (hint != nullptr) {
    Separation s = Nearest(target, *hint, limits);
    if (s.deltaE < result.deltaE) result = s;
  }
  return result;
}

Separation SeparationSolver::Separate(const Vec3 &target, const InkAmounts *hint) const {
  const InkLimits full = FullLimits();
  Separation found;
  // A neighbour's separation is usually right next to the answer; the coarse
  // search is only needed when it does not print the colour.
  if (hint != nullptr) found = Nearest(target, *hint, full);
  // Without a hint deltaE is still 1e30, so the coarse search runs.
  if (found.deltaE >= kInGamutDeltaE) {
    Separation global = NearestGlobal(target, full, nullptr);
    if (global.deltaE < found.deltaE) found = global;
  }
  if (found.deltaE >= kInGamutDeltaE) return found;
  return MostBlack(target, found);
}

// Bisects the black amount. lo holds a separation that prints the colour at black kLo, while kHi
// is an amount that failed, so lo can be returned at any point. From 0.2 and 1.0 the first try is
// 0.6; if that prints, the next is 0.8. This relies on a single boundary between printing and
// failing amounts.
Separation SeparationSolver::MostBlack(const Vec3 &target, const Separation &found) const {
  InkLimits limits = FullLimits();
  auto withBlack = [&](double k, const InkAmounts &start) {
    // Equal limits pin black, so Nearest can only move the other three inks.
    limits.lo[kInkK] = limits.hi[kInkK] = k;
    InkAmounts s = start;
    s[kInkK] = k;
    return Nearest(target, s, limits);
  };
  Separation lo = found;
  double kLo = found.inks[kInkK];
  double kHi = std::min(1.0, maxTotal_);
  if (kHi <= kLo) return lo;
  // Full black is tried first: if it prints, nothing heavier exists, and if not, the bisection has
  // its failing upper end.
  Separation top = withBlack(kHi, found.inks);
  if (top.deltaE < kInGamutDeltaE) return top;
  for (int it = 0; it < kBlackBisections; ++it) {
    double k = 0.5 * (kLo + kHi);
    Separation s = withBlack(k, lo.inks);
    if (s.deltaE < kInGamutDeltaE) {
      lo = s;
      kLo = k;
    } else {
      kHi = k;
    }
  }
  return lo;
}

}  // namespace kv::compiler

/*
 * Fits and evaluates a cubic curve that rises or stays level between its points. Fitting checks
 * the points, takes a slope at each from the neighbouring secants and then limits those slopes.
 * Evaluation and slope both look up the segment that holds x and use the same two points and
 * slopes, so points_ and slopes_ must stay equal in length with at least two entries.
 */
#include "tools/CompileProfile/model/monotone_curve.h"

#include <algorithm>
#include <cmath>

namespace kv::compiler {

MonotoneCurve::MonotoneCurve() : points_{{0.0, 0.0}, {1.0, 1.0}}, slopes_{1.0, 1.0} {}

// Works on locals and assigns the members only at the end, so a refused set of points leaves the
// curve as it was.
bool MonotoneCurve::Fit(std::vector<std::pair<double, double>> points) {
  if (points.size() < 2) return false;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (!std::isfinite(points[k].first) || !std::isfinite(points[k].second)) return false;
    if (k > 0 &&
        (points[k].first <= points[k - 1].first || points[k].second < points[k - 1].second))
      return false;
  }
  const std::size_t n = points.size();
  std::vector<double> delta(n - 1);
  for (std::size_t k = 0; k + 1 < n; ++k)
    delta[k] = (points[k + 1].second - points[k].second) / (points[k + 1].first - points[k].first);
  std::vector<double> m(n);
  m[0] = delta[0];
  m[n - 1] = delta[n - 2];
  // An inner point next to a flat segment gets slope 0; otherwise it gets the mean of the two
  // secants, so secants 1 and 3 give 2.
  for (std::size_t k = 1; k + 1 < n; ++k)
    m[k] = (delta[k - 1] * delta[k] <= 0.0) ? 0.0 : 0.5 * (delta[k - 1] + delta[k]);
  // Fritsch-Carlson: limit the slopes so each cubic stays monotone.
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (delta[k] == 0.0) {
      m[k] = m[k + 1] = 0.0;
      continue;
    }
    // The slopes, as multiples of the secant, are pulled back to a circle of radius 3. With a
    // secant of 1 and slopes 4 and 3, s = 25 and t = 0.6, which leaves 2.4 and 1.8.
    double a = m[k] / delta[k], b = m[k + 1] / delta[k];
    double s = a * a + b * b;
    if (s > 9.0) {
      double t = 3.0 / std::sqrt(s);
      m[k] = t * a * delta[k];
      m[k + 1] = t * b * delta[k];
    }
  }
  points_ = std::move(points);
  slopes_ = std::move(m);
  return true;
}

std::size_t MonotoneCurve::Segment(double x) const {
  auto it =
      std::upper_bound(points_.begin(), points_.end(), x,
                       [](double v, const std::pair<double, double> &p) { return v < p.first; });
  std::size_t k = static_cast<std::size_t>(it - points_.begin());
  if (k == 0) return 0;
  // At the last point upper_bound returns the end, so the index is held to the last segment, which
  // still has a point after it.
  return std::min(k - 1, points_.size() - 2);
}

double MonotoneCurve::operator()(double x) const {
  // The negated test also sends NaN to the first value and keeps it out of the segment search.
  if (!(x > points_.front().first)) return points_.front().second;
  if (x >= points_.back().first) return points_.back().second;
  std::size_t k = Segment(x);
  double x0 = points_[k].first, x1 = points_[k + 1].first;
  double h = x1 - x0, t = (x - x0) / h;
  double t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * points_[k].second + (t3 - 2 * t2 + t) * h * slopes_[k] +
         (-2 * t3 + 3 * t2) * points_[k + 1].second + (t3 - t2) * h * slopes_[k + 1];
}

double MonotoneCurve::Slope(double x) const {
  // The end points keep their one-sided slope: a solver starting at no ink
  // must still see which way the ink moves the colour.
  if (!(x >= points_.front().first) || x > points_.back().first) return 0.0;
  std::size_t k = Segment(x);
  double x0 = points_[k].first, x1 = points_[k + 1].first;
  // The cubic is written in t, so the sum in the return is a derivative by t, and dividing by h
  // turns it into one by x.
  double h = x1 - x0, t = (x - x0) / h;
  double t2 = t * t;
  return ((6 * t2 - 6 * t) * points_[k].second + (3 * t2 - 4 * t + 1) * h * slopes_[k] +
          (-6 * t2 + 6 * t) * points_[k + 1].second + (3 * t2 - 2 * t) * h * slopes_[k + 1]) /
         h;
}

}  // namespace kv::compiler

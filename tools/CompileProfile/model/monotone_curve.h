#pragma once
// A smooth, monotone curve through a few measured points: piecewise cubic
// Hermite with Fritsch-Carlson slopes, so a dot-gain curve through three or
// four tints never overshoots or turns back between them.
#include <utility>
#include <vector>

namespace kv::compiler {

class MonotoneCurve {
 public:
  // The identity y = x on 0..1.
  MonotoneCurve();
  // Points with strictly ascending x and non-decreasing y; at least two.
  // Returns false (and leaves the identity) when they are not.
  bool Fit(std::vector<std::pair<double, double>> points);

  // Outside the first and last point the curve is held at their values
  // (slope 0 there; at the end points themselves the one-sided slope).
  double operator()(double x) const;
  double Slope(double x) const;
  const std::vector<std::pair<double, double>> &Points() const { return points_; }

 private:
  std::size_t Segment(double x) const;
  std::vector<std::pair<double, double>> points_;
  std::vector<double> slopes_;
};

}  // namespace kv::compiler

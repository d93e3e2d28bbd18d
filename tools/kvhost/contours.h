#pragma once
// Cut contours for "kvhost job --cuts FILE", in millimetres. Two forms:
//   - SVG path data (a bare "d" string, or an SVG file whose d="..."
//     attributes are read): M/m, L/l, H/h, V/v and Z/z; curves are refused.
//   - A polyline list: one contour per line, "x,y x,y ..." or "x y x y ...";
//     blank lines and lines starting with '#' are skipped.
// A closed path (Z) repeats its first point at the end.
#include <string>
#include <vector>

namespace kvhost {

struct CutPoint {
  double x;
  double y;
};
using Contour = std::vector<CutPoint>;

// False with a reason in *error when the text is not one of the two forms.
bool ParseContours(const std::string &text, std::vector<Contour> *contours, std::string *error);

}  // namespace kvhost

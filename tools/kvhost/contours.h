#pragma once
// Cut contours from a file, in millimetres from the print's top left. Two
// forms:
//   - SVG: a file, or bare path data (a "d" string). Every painted shape is a
//     contour: full path syntax, the basic shapes, transforms and units, read
//     by the same reader as artwork, so a contour file and artwork agree. An
//     SVG without a width and height has its numbers in millimetres.
//   - A polyline list: one contour per line, "x,y x,y ..." or "x y x y ...";
//     blank lines and lines starting with '#' are skipped.
// A closed contour repeats its first point at the end.
#include <optional>
#include <string>
#include <vector>

namespace kvhost {

struct CutPoint {
  double x;
  double y;
};
using Contour = std::vector<CutPoint>;

// How the file's millimetres land on the print: x × sx + offset.x, and the
// same for y (curves are flattened after scaling).
struct ContourPlacement {
  double sx = 1, sy = 1;
  CutPoint offset{0, 0};
};

// False with a reason in *error when the text is not one of the two forms or
// holds no contour. `origins`, when given, gets where each contour came
// from: "line N" of a polyline list, "path N" of SVG.
bool ParseContours(const std::string &text, std::vector<Contour> *contours, std::string *error,
                   const ContourPlacement &placement = {},
                   std::vector<std::string> *origins = nullptr);

// The knife may cut a little past the end of the print (a bleed, a last
// line), never off the media.
inline constexpr double kCutLengthMarginMm = 10.0;
// Half a plotter unit: a point this close to an edge is on it.
inline constexpr double kCutEdgeSlackMm = 0.0125;

// The knife's coordinates are whole plotter units in 32 bits: a point
// further out than this cannot be sent at all.
inline constexpr double kMaxCutCoordinateMm = 2147483647.0 / 40;

// nullopt when every point is a number the knife can be sent to (whatever
// the media); else the first that is not, with its origin. For jobs that
// are not laid onto media (`kvhost job`).
std::optional<std::string> CheckContoursSendable(const std::vector<Contour> &contours,
                                                 const std::vector<std::string> &origins);

// nullopt when every point lies on the media: 0 .. mediaWidthMm across and
// 0 .. printLengthMm + kCutLengthMarginMm down. Else the first point that
// does not, with its origin.
std::optional<std::string> CheckContoursOnMedia(const std::vector<Contour> &contours,
                                                const std::vector<std::string> &origins,
                                                double mediaWidthMm, double printLengthMm);

}  // namespace kvhost

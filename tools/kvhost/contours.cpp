/*
 * Turns cut-contour text into placed points in millimetres and tests them against the knife's
 * range or the media. ParseContours picks the reader: markup or path letters go to ParseSvg, which
 * leaves the work to the artwork reader, and plain numbers go to ParsePolylines. Both apply the
 * same scale and offset and fill two parallel lists, so origins[i] says where contours[i] came
 * from. The two checks take those lists after parsing and return a message for the first bad
 * point, or nullopt.
 */
#include "tools/kvhost/contours.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/artwork/artwork.h"

namespace kvhost {
namespace {

// Reads a number at text[*pos] (after separators); false when there is none.
bool ReadNumber(const std::string &text, std::size_t *pos, double *value) {
  // Commas count as blanks, so "1,2", "1 2" and "1 , 2" read alike. On failure *pos rests on the
  // offending character, which lets ParsePolylines tell bad text from the end of a line.
  while (*pos < text.size() &&
         (std::isspace(static_cast<unsigned char>(text[*pos])) || text[*pos] == ','))
    ++*pos;
  if (*pos >= text.size()) return false;
  const char *start = text.c_str() + *pos;
  char *end = nullptr;
  double v = std::strtod(start, &end);
  if (end == start) return false;
  *value = v;
  *pos += static_cast<std::size_t>(end - start);
  return true;
}

bool ParsePolylines(const std::string &text, const ContourPlacement &at, std::vector<Contour> *out,
                    std::vector<std::string> *origins, std::string *error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    Contour contour;
    std::size_t pos = 0;
    double x = 0, y = 0;
    while (ReadNumber(line, &pos, &x)) {
      if (!ReadNumber(line, &pos, &y)) {
        *error = "line " + std::to_string(number) + " has an odd count of numbers";
        return false;
      }
      // With sx 2 and offset.x 5, an x of 10 lands at 25.
      contour.push_back({x * at.sx + at.offset.x, y * at.sy + at.offset.y});
    }
    if (line.find_first_not_of(" \t\r,", pos) != std::string::npos) {
      *error = "line " + std::to_string(number) + " holds something that is not a number";
      return false;
    }
    // A lone point makes no cut and is dropped; since number counts blank and comment lines too,
    // the origins still match the file.
    if (contour.size() > 1) {
      out->push_back(contour);
      origins->push_back("line " + std::to_string(number));
    }
  }
  return true;
}

// No '<' needs escaping: ParseContours sends text holding one straight to ParseSvg, so it never
// gets here.
std::string EscapeAttribute(const std::string &text) {
  std::string s;
  for (char c : text) {
    if (c == '&')
      s += "&amp;";
    else if (c == '"')
      s += "&quot;";
    else
      s += c;
  }
  return s;
}

bool ParseSvg(const std::string &svg, const ContourPlacement &at, std::vector<Contour> *out,
              std::vector<std::string> *origins, std::string *error) {
  kv::artwork::ArtworkOptions o;
  o.cutSpots.clear();
  o.everyPathCuts = true;
  o.strict = true;
  try {
    const auto art = kv::artwork::Artwork::OpenBytes(
        std::vector<std::uint8_t>(svg.begin(), svg.end()), kv::artwork::Format::Svg, "contours", o);
    // PlacedCuts takes the scale and offset, so the points come back placed and must not be scaled
    // again here.
    const auto cuts = art->PlacedCuts(at.sx, at.sy, {at.offset.x, at.offset.y});
    for (const kv::artwork::CutPath &c : cuts) {
      Contour contour;
      for (const kv::artwork::CutPoint &p : c.points) contour.push_back({p.x, p.y});
      if (c.closed) contour.push_back(contour.front());
      out->push_back(std::move(contour));
      origins->push_back("path " + std::to_string(out->size()));
    }
  } catch (const kv::artwork::ArtworkError &e) {
    *error = e.what();
    return false;
  }
  if (out->empty()) {
    *error = "the SVG text has no path that could be cut (a path's data may be incomplete)";
    return false;
  }
  return true;
}

}  // namespace

bool ParseContours(const std::string &text, std::vector<Contour> *contours, std::string *error,
                   const ContourPlacement &placement, std::vector<std::string> *origins) {
  // Both outputs are emptied first, so nothing of an earlier call survives; a caller who passes no
  // origins gets a throwaway list, which lets the readers write without null checks.
  contours->clear();
  std::vector<std::string> ignored;
  if (!origins) origins = &ignored;
  origins->clear();
  if (text.find('<') != std::string::npos)
    return ParseSvg(text, placement, contours, origins, error);
  // Path data when a command letter appears outside the '#' comment lines
  // (an exponent's 'e' is no command).
  std::istringstream lines(text);
  std::string line;
  // One letter on any line that is not a comment turns the whole text into path data: "M0 0L9 9"
  // does, "1e1,2" does not.
  while (std::getline(lines, line)) {
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    for (char c : line)
      if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
        return ParseSvg("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"" +
                            EscapeAttribute(text) + "\"/></svg>",
                        placement, contours, origins, error);
  }
  return ParsePolylines(text, placement, contours, origins, error);
}

std::optional<std::string> CheckContoursSendable(const std::vector<Contour> &contours,
                                                 const std::vector<std::string> &origins) {
  for (std::size_t i = 0; i < contours.size(); ++i)
    for (const CutPoint &p : contours[i]) {
      // The limit is 2147483647 / 40, about 53687091.2 mm: 53687091 mm is 2147483640 units and
      // fits, 53687092 mm is 2147483680 and does not.
      if (std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kMaxCutCoordinateMm &&
          std::fabs(p.y) <= kMaxCutCoordinateMm)
        continue;
      char text[200];
      std::snprintf(text, sizeof text,
                    "the cut point (%g, %g) mm of %s is beyond what the knife can be sent to "
                    "(at most %.0f mm either way)",
                    p.x, p.y, i < origins.size() ? origins[i].c_str() : "a contour",
                    kMaxCutCoordinateMm);
      return std::string(text);
    }
  return std::nullopt;
}

std::optional<std::string> CheckContoursOnMedia(const std::vector<Contour> &contours,
                                                const std::vector<std::string> &origins,
                                                double mediaWidthMm, double printLengthMm) {
  // For 100 mm media and a 50 mm print, maxY is 60: y = 60.01 passes within the 0.0125 slack,
  // 60.02 fails, and so does x = -0.02.
  const double maxY = printLengthMm + kCutLengthMarginMm;
  for (std::size_t i = 0; i < contours.size(); ++i) {
    for (const CutPoint &p : contours[i]) {
      const bool ok = std::isfinite(p.x) && std::isfinite(p.y) && p.x >= -kCutEdgeSlackMm &&
                      p.y >= -kCutEdgeSlackMm && p.x <= mediaWidthMm + kCutEdgeSlackMm &&
                      p.y <= maxY + kCutEdgeSlackMm;
      if (ok) continue;
      char text[256];
      std::snprintf(text, sizeof text,
                    "the cut point (%g, %g) mm of %s lies off the media: cut points must lie "
                    "within 0 .. %.1f mm across and 0 .. %.1f mm down (the print's %.1f mm and "
                    "%.0f mm more)",
                    p.x, p.y, i < origins.size() ? origins[i].c_str() : "a contour", mediaWidthMm,
                    maxY, printLengthMm, kCutLengthMarginMm);
      return std::string(text);
    }
  }
  return std::nullopt;
}

}  // namespace kvhost

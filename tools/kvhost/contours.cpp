#include "tools/kvhost/contours.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace kvhost {

namespace {

bool IsPathCommand(char c) {
  return std::string_view("MmLlHhVvZz").find(c) != std::string::npos;
}

// Reads a number at text[*pos] (after separators); false when there is none.
bool ReadNumber(const std::string &text, std::size_t *pos, double *value) {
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

bool ParsePathData(const std::string &d, std::vector<Contour> *out, std::string *error) {
  std::size_t pos = 0;
  char command = 0;
  CutPoint current{0, 0};
  CutPoint start{0, 0};
  Contour contour;
  auto flush = [&] {
    if (contour.size() > 1) out->push_back(contour);
    contour.clear();
  };
  while (true) {
    while (pos < d.size() && (std::isspace(static_cast<unsigned char>(d[pos])) || d[pos] == ','))
      ++pos;
    if (pos >= d.size()) break;
    const char c = d[pos];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      if (!IsPathCommand(c)) {
        *error = std::string("path command '") + c + "' is not supported (only M, L, H, V, Z)";
        return false;
      }
      command = c;
      ++pos;
      if (c == 'Z' || c == 'z') {
        if (!contour.empty()) contour.push_back(start);
        current = start;
        flush();
        command = 0;
      }
      continue;
    }
    if (command == 0) {
      *error = "path data has a number without a command";
      return false;
    }
    const bool relative = std::islower(static_cast<unsigned char>(command));
    double a = 0, b = 0;
    switch (std::toupper(static_cast<unsigned char>(command))) {
      case 'M':
      case 'L':
        if (!ReadNumber(d, &pos, &a) || !ReadNumber(d, &pos, &b)) {
          *error = "path data ends inside a point";
          return false;
        }
        current = relative ? CutPoint{current.x + a, current.y + b} : CutPoint{a, b};
        if (command == 'M' || command == 'm') {
          flush();
          start = current;
          // Further pairs after a move are lines.
          command = command == 'M' ? 'L' : 'l';
        }
        break;
      case 'H':
        if (!ReadNumber(d, &pos, &a)) {
          *error = "path data ends inside H";
          return false;
        }
        current.x = relative ? current.x + a : a;
        break;
      case 'V':
        if (!ReadNumber(d, &pos, &a)) {
          *error = "path data ends inside V";
          return false;
        }
        current.y = relative ? current.y + a : a;
        break;
    }
    contour.push_back(current);
  }
  flush();
  return true;
}

bool ParsePolylines(const std::string &text, std::vector<Contour> *out, std::string *error) {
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
      contour.push_back({x, y});
    }
    if (line.find_first_not_of(" \t\r,", pos) != std::string::npos) {
      *error = "line " + std::to_string(number) + " holds something that is not a number";
      return false;
    }
    if (contour.size() > 1) out->push_back(contour);
  }
  return true;
}

}  // namespace

bool ParseContours(const std::string &text, std::vector<Contour> *contours, std::string *error) {
  contours->clear();
  if (text.find('<') != std::string::npos) {
    // An SVG file: every d="..." (or d='...') attribute is a path.
    bool any = false;
    for (std::size_t at = 0; (at = text.find("d=", at)) != std::string::npos; at += 2) {
      if (at > 0 && !std::isspace(static_cast<unsigned char>(text[at - 1]))) continue;
      const char quote = at + 2 < text.size() ? text[at + 2] : 0;
      if (quote != '"' && quote != '\'') continue;
      const std::size_t end = text.find(quote, at + 3);
      if (end == std::string::npos) break;
      if (!ParsePathData(text.substr(at + 3, end - at - 3), contours, error)) return false;
      any = true;
    }
    if (!any) *error = "the SVG text has no path data";
    return any;
  }
  // Path data when a command letter appears outside the '#' comment lines
  // (an exponent's 'e' is no command).
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    for (char c : line)
      if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E')
        return ParsePathData(text, contours, error);
  }
  return ParsePolylines(text, contours, error);
}

}  // namespace kvhost

// Called inside fz_try: nothing here has a destructor.
#include "tools/artwork/svg_cut_split.h"

#include <strings.h>

#include <cstring>

#include "tools/artwork/cut_device.h"

namespace kv::artwork {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Compares whole class names: "CutContour2" does not match "CutContour", as their lengths differ.
// Trailing blanks leave an empty name, which n > 0 rules out.
bool ClassMatches(const char *cls, const std::vector<std::string> &names) {
  while (cls && *cls) {  // class="a b CutContour"
    while (IsSpace(*cls)) cls++;
    const char *e = cls;
    while (*e && !IsSpace(*e)) e++;
    const std::size_t n = static_cast<std::size_t>(e - cls);
    for (const std::string &s : names)
      if (n > 0 && n == s.size() && strncasecmp(cls, s.c_str(), n) == 0) return true;
    cls = e;
  }
  return false;
}

// Case matters here, as it does for SVG element names.
bool IsDefinition(const char *tag) {
  static const char *const kDefinitions[] = {
      "defs",     "symbol", "style",          "title",          "desc",    "metadata",
      "clipPath", "mask",   "linearGradient", "radialGradient", "pattern", "marker"};
  for (const char *d : kDefinitions)
    if (std::strcmp(tag, d) == 0) return true;
  return false;
}

}  // namespace

bool IsSvgCutElement(fz_xml *node, const std::vector<std::string> &names) {
  if (!fz_xml_tag(node)) return false;  // text
  return NameMatches(names, fz_xml_att(node, "id")) ||
         NameMatches(names, fz_xml_att(node, "inkscape:label")) ||
         ClassMatches(fz_xml_att(node, "class"), names);
}

void SvgRemoveCut(fz_context *ctx, fz_xml *node, const std::vector<std::string> &names) {
  for (fz_xml *c = fz_xml_down(node), *next = nullptr; c; c = next) {
    // Taken before c may be unlinked, since removal cuts c off from its siblings.
    next = fz_xml_next(c);
    if (IsSvgCutElement(c, names))
      fz_dom_remove(ctx, c);
    else
      SvgRemoveCut(ctx, c, names);
  }
}

// Works from the leaves up: a child is unlinked only after its own subtree has turned out to hold
// no cut element. The node passed in is not removed itself; that is left to the caller.
bool SvgKeepOnlyCut(fz_context *ctx, fz_xml *node, const std::vector<std::string> &names) {
  bool any = false;
  for (fz_xml *c = fz_xml_down(node), *next = nullptr; c; c = next) {
    next = fz_xml_next(c);
    const char *tag = fz_xml_tag(c);
    // Text nodes stay and do not count.
    if (!tag) continue;
    // A cut element is kept whole, without a look inside. A definition is kept too but does not
    // make the result true.
    if (IsSvgCutElement(c, names))
      any = true;
    else if (IsDefinition(tag))
      continue;
    else if (SvgKeepOnlyCut(ctx, c, names))
      any = true;
    else
      fz_dom_remove(ctx, c);
  }
  return any;
}

}  // namespace kv::artwork

#pragma once
// MuPDF paints SVG in DeviceRGB without ids, so an SVG's cut paths are found
// in its XML: an element whose id, inkscape:label or one of whose class
// names matches a cut name (without regard to case) is a cut element, with
// everything inside it.
#include <mupdf/fitz.h>

#include <string>
#include <vector>

namespace kv::artwork {

bool IsSvgCutElement(fz_xml *node, const std::vector<std::string> &names);

// Artwork: unlinks every cut element. May throw (fz_throw).
void SvgRemoveCut(fz_context *ctx, fz_xml *node, const std::vector<std::string> &names);

// Cut paths only: keeps cut elements, their ancestors (for their transforms)
// and definitions (for <use>), unlinks the rest. Returns whether `node`
// holds a cut element. May throw (fz_throw).
bool SvgKeepOnlyCut(fz_context *ctx, fz_xml *node, const std::vector<std::string> &names);

}  // namespace kv::artwork

#pragma once
// What an open page keeps: its context, its display list without the cut
// paths, and the cut paths as drawn. Shared by the artwork and its renders.
#include <mupdf/fitz.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artwork/artwork.h"
#include "tools/artwork/mupdf_handles.h"
#include "tools/artwork/outline.h"

namespace kv::artwork {

struct Artwork::State {
  // MuPDF's messages, collected instead of printed. First member but one:
  // the context points at it until the context is gone.
  struct Messages {
    std::vector<std::string> warnings;
    std::string lastError;
  } messages;
  // The file's bytes: the open document reads them as it draws.
  std::vector<std::uint8_t> bytes;
  ContextPtr ctx;  // before every MuPDF object: destroyed after them
  // Kept open while the page is drawn, as MuPDF's own tools do: the display
  // list's images and fonts may refer back to the document.
  DocumentPtr document;
  PagePtr page;
  DisplayListPtr list;             // null: nothing to print (a contour file)
  fz_rect bounds = fz_empty_rect;  // the page in the list's space
  std::string name;
  Format format = Format::Pdf;
  int pages = 0;
  double widthMm = 0, heightMm = 0;
  double toleranceMm = kPlotterUnitMm;
  std::vector<Outline> outlines;
  std::vector<CutPath> cuts;  // at the page's own size
  std::vector<std::string> notes;
};

}  // namespace kv::artwork

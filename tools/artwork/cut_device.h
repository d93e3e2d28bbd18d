#pragma once
// A MuPDF device that takes the paths painted in a cut colour (or inside the
// cut layer) out of what it passes on, and keeps them as outlines.
#include <mupdf/fitz.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tools/artwork/outline.h"

namespace kv::artwork {

// What the device collects. It lives outside every fz_try; the device's
// callbacks catch every C++ exception and set `failed`.
struct CutCapture {
  std::vector<std::string> names;  // cut colorants, matched without regard to case
  std::string layer;               // cut layer name, empty for none
  fz_matrix toMm = fz_identity;    // page space -> mm from the page's top left
  std::vector<Outline> outlines;
  std::vector<std::string> otherSpots;  // separations seen that are not cut colours
  std::size_t prevBegin = 0, prevEnd = 0;
  // A filled path is closed (artwork); a contour file closes only what its
  // path data closes.
  bool fillCloses = true;
  bool failed = false;
  int inMask = 0, inTile = 0, mixedDeviceN = 0, noOutline = 0, spotImages = 0;
  int layerNesting = 0, cutLayerAt = -1;
  bool layerSeen = false;  // something was painted in the cut layer
  // Only the cut layer's paths are taken (a second look at a page whose cut
  // layer is hidden when it prints).
  bool layerOnly = false;
};

bool NameMatches(const std::vector<std::string> &names, const char *name);

// target receives everything that is not cut; it is borrowed (null: capture
// only). captureAll: every painted path is a cut path.
fz_device *NewCutDevice(fz_context *ctx, fz_device *target, CutCapture *capture, bool captureAll);

}  // namespace kv::artwork

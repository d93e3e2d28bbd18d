#pragma once
// The sheet of gamut-mapping samples as it is printed: the list's name and
// the date along the top, then one tile a window (the header picture, the
// preview rendered with the window's mapping, its description), all in the
// L*a*b* print form.
#include <functional>
#include <string>
#include <vector>

#include "Drivers/Gamut/colour/preview/bitmap24.h"
#include "Drivers/dialogs/gamut_tools/picture24.h"
#include "Drivers/dialogs/gamut_tools/sample_layout.h"
#include "Drivers/platform/ui/window_model.h"
#include "Drivers/raster/sheets/text_renderer.h"
#include "vantor_tx40.h"

namespace kv::dialogs {

// The "Original" window's method: the preview as it is, never mapped.
inline constexpr std::int32_t kOriginalMethod = -1;

// A caption's label: 240 x 40 pixels of display white, the text black from
// (5, 15) at 10 points; placed 10 pixels above where it is drawn.
inline constexpr int kLabelWidth = 240, kLabelHeight = 40;
inline constexpr int kLabelTextX = 5, kLabelTextY = 15, kLabelTextHeight = 13;
inline constexpr int kLabelRaise = 10;

ui::Picture DrawLabel(const std::string &text, const raster::TextRenderer *font);

// A display picture in the print form (through the display's white).
gamut::Bitmap24 ToPrintForm(const ui::Picture &picture);

// The window's thumbnail in the print form: the preview under the record's
// mapping, and for the "Original" window the preview unmapped.
gamut::Bitmap24 SampleThumbnail(const TGmaRecord &record);

// "[GMW0001]  2026-12-24".
std::string SampleSheetCaption(const std::string &gmwName, const std::string &date);

struct SampleSheetInput {
  gamut_tools::SampleLayout layout;
  int previewHeight = 0;
  bool includeHeader = false;
  ui::Picture header;  // display RGB, 240 x 120
  std::string caption;
  std::vector<TGmaRecord> windows;
  std::function<gamut::Bitmap24(const TGmaRecord &)> thumbnail;  // print form
  const raster::TextRenderer *font = nullptr;
  // Before tile k (0-based) of count is drawn.
  std::function<void(int k, int count)> progress;
};

// Throws std::length_error when the sheet is larger than any sheet may be
// (before a thumbnail is rendered).
gamut_tools::Picture24 DrawSampleSheet(const SampleSheetInput &in);

}  // namespace kv::dialogs
